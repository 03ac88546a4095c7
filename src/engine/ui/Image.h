#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

#include <utility>

namespace engine {

// A rectangle of colour, or of a picture tinted by the colour, that can be drawn partly filled
// for bars and timers. Presses land on the whole rect whatever the fill.
class Image final : public Graphic {
public:
    enum class FillMethod {
        // From the left edge to the right.
        Horizontal,
        // From the bottom edge to the top.
        Vertical,
        // Clockwise about the centre, starting at the top.
        Radial,
    };

    Image() : Graphic(Colors::White, true) {}

    // Without a texture the image draws its colour alone.
    const Picture& GetPicture() const { return _picture; }
    void SetPicture(Picture picture) { _picture = std::move(picture); }

    // 1 draws the whole image.
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

private:
    Picture _picture;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
};

}  // namespace engine
