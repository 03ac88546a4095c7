#pragma once

#include "engine/util/Culture.h"

#include <string>
#include <string_view>

namespace engine {

// Numbers as the game shows them: rounded once, half away from zero, from the exact value the
// float or double holds. NaN and infinities print as "NaN", "Infinity" and "-Infinity" in every
// format. A rule that divides passes the double quotient, so that 1050 / 1000 shows as "1.1"
// and not as the float 1.04999995 would.
class Format final {
public:
    static constexpr int MaxDecimals = 9;

    // Fixed point without grouping; a result of zero has no minus sign. Throws
    // std::out_of_range for decimals outside 0..MaxDecimals.
    static std::string Fixed(double value, int decimals,
                             const Culture& culture = Culture::Current());
    static std::string F0(double value, const Culture& culture = Culture::Current());
    static std::string F1(double value, const Culture& culture = Culture::Current());

    // Up to 7 significant digits without trailing zeros; scientific ("1.234568E+07", "1E-05")
    // from a decimal exponent of 7 up or of -5 and below.
    static std::string General(float value, const Culture& culture = Culture::Current());

    // "F0" to "F9", "G" or "" (general); throws std::invalid_argument for any other format.
    static std::string WithFormat(float value, std::string_view format,
                                  const Culture& culture = Culture::Current());
};

}  // namespace engine
