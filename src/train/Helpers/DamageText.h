#pragma once

#include "train/Helpers/PoolElement.h"

#include <string>

namespace engine {
class WorldText;
}

namespace Scripts::Helpers {

// A pooled floating number: the zombie sets it right after taking it; it goes back after its
// lifetime. Its motion belongs to the template.
class DamageText final : public PoolElement {
public:
    DamageText(Settings settings, engine::WorldText& text)
        : PoolElement(std::move(settings)), _text(text) {}

    void SetText(std::string targetText);
    const std::string& Text() const;

private:
    engine::WorldText& _text;
};

}  // namespace Scripts::Helpers
