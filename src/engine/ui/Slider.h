#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/event/Event.h"

namespace engine {

class UiRect;

// A bar that shows a value between a minimum and a maximum (0 and 1 unless set). Its fill rect
// grows from the left edge of its parent to the value's place, and its handle rect sits there.
// It only shows the value: presses reach its images like any others.
class Slider final : public Component {
public:
    // Raised with the new value whenever the value changes, and only then.
    Event<Slider, float> ValueChanged;

    float Value() const { return _value; }
    // Clamped to the range; NaN is refused with an error in the log.
    void SetValue(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Keeps the value inside the new range, which tells the listeners if that moves it; a
    // range with min above max is refused with an error in the log.
    void SetRange(float min, float max);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    // The rects the slider moves: the fill's right anchor and the handle's anchors follow the
    // value along the parent's width. Either may be left unset.
    void SetFillRect(UiRect* fill);
    void SetHandleRect(UiRect* handle);

private:
    void Show();

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    Handle<UiRect> _fill;
    Handle<UiRect> _handle;
};

}  // namespace engine
