#pragma once

#include "train/Helpers/PoolElement.h"

#include <string>

namespace Scripts::Helpers {

// A pooled floating number: the zombie sets it right after taking it; it goes back after its
// lifetime. Its motion belongs to the template.
class DamageText final : public PoolElement {
public:
    using PoolElement::PoolElement;

    void SetText(std::string targetText) { _text = std::move(targetText); }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace Scripts::Helpers
