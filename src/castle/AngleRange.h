#pragma once

#include <optional>
#include <vector>

// A band of angles in degrees that holds its lower bound and not its upper one, as the prize
// arrow's zones and the wheel's sectors do.
struct AngleRange {
    float from = 0.0f;
    float below = 0.0f;

    bool Contains(float degrees) const { return degrees >= from && degrees < below; }

    // The index of the first band that holds the angle; none when it lies outside them all.
    template <typename Band>
    static std::optional<size_t> Find(const std::vector<Band>& bands, float degrees) {
        for (size_t i = 0; i < bands.size(); ++i)
            if (bands[i].range.Contains(degrees)) return i;
        return std::nullopt;
    }
};
