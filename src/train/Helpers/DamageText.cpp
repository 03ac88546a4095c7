/*
 * Passes a pooled number's text through to its world text, keeping no copy here.
 */
#include "train/Helpers/DamageText.h"

#include "engine/render/WorldText.h"

namespace Scripts::Helpers {

void DamageText::SetText(std::string targetText) {
    _text.SetText(std::move(targetText));
}

const std::string& DamageText::Text() const {
    return _text.GetText();
}

}  // namespace Scripts::Helpers
