/*
 * Keeps a value inside a range and moves the fill and handle anchors to match. Each change updates
 * the rects before ValueChanged is raised, so listeners see the slider already in its new place.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        Log::Error("slider '{}': value NaN refused", GetObject().Name());
        return;
    }
    const float clamped = std::clamp(value, _min, _max);
    if (clamped == _value) return;
    _value = clamped;
    Show();
    ValueChanged.Raise(_value);
}

void Slider::SetRange(float min, float max) {
    // Written as a negation so that a NaN bound, which fails every comparison, is refused too.
    if (!(min <= max)) {
        Log::Error("slider '{}': range {} to {} refused", GetObject().Name(), min, max);
        return;
    }
    _min = min;
    _max = max;
    const float before = _value;
    _value = std::clamp(_value, _min, _max);
    // Needed even if the value stays, because its place depends on the range: 0.5 moves from 0.5
    // to 0.25 when 0..1 becomes 0..2.
    Show();
    if (_value != before) ValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as 0.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(_min + (_max - _min) * fraction);
}

void Slider::SetFillRect(UiRect* fill) {
    _fill = fill;
    Show();
}

void Slider::SetHandleRect(UiRect* handle) {
    _handle = handle;
    Show();
}

void Slider::Show() {
    const float place = NormalizedValue();
    if (_fill) _fill->SetAnchorMax({place, _fill->AnchorMax().y});
    if (_handle) {
        _handle->SetAnchorMin({place, _handle->AnchorMin().y});
        _handle->SetAnchorMax({place, _handle->AnchorMax().y});
    }
}

}  // namespace engine
