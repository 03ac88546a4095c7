#pragma once

#include "engine/util/Culture.h"

#include <string>
#include <string_view>

namespace engine {

// Numbers as the game has always shown them: a float is first rounded to 7 significant digits,
// then to the format, half away from zero both times. NaN and infinities print as "NaN",
// "Infinity" and "-Infinity" in every format.
class Format final {
public:
    static constexpr int MaxDecimals = 9;

    // Fixed point without grouping; a result of zero has no minus sign. Throws
    // std::out_of_range for decimals outside 0..MaxDecimals.
    static std::string Fixed(float value, int decimals, const Culture& culture = Culture::Current());
    static std::string F0(float value, const Culture& culture = Culture::Current());
    static std::string F1(float value, const Culture& culture = Culture::Current());

    // Up to 7 significant digits without trailing zeros; scientific ("1.234568E+07", "1E-05")
    // from a decimal exponent of 7 up or of -5 and below.
    static std::string General(float value, const Culture& culture = Culture::Current());

    // "F0" to "F9", "G" or "" (general); throws std::invalid_argument for any other format.
    static std::string WithFormat(float value, std::string_view format,
                                  const Culture& culture = Culture::Current());
};

}  // namespace engine
