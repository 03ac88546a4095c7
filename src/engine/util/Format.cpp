#include "engine/util/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

constexpr int FloatDigits = 7;
constexpr int MinPlainExponent = -4;

// The value 0.digits × 10^point, digits without trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }

    void TrimZeros() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) point = 0;
    }

    // Keeps the first `count` digits, the next one rounding half away from zero.
    void RoundTo(int count) {
        if (count >= static_cast<int>(digits.size())) return;
        const bool up = count >= 0 && digits[count] >= '5';
        digits.resize(std::max(count, 0));
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        TrimZeros();
    }
};

// Every digit of the value: 767 significant digits hold the exact expansion of every double,
// so that the one rounding after this sees the true digits.
Decimal Exact(double value) {
    const std::string text = fmt::format("{:.767e}", std::fabs(value));
    const std::size_t e = text.find('e');
    Decimal decimal;
    decimal.negative = std::signbit(value);
    decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
    decimal.point = std::stoi(text.substr(e + 1)) + 1;
    decimal.TrimZeros();
    return decimal;
}

// A long double of at least 64 significant bits holds a double (53 bits) times 10^3 (10 bits)
// exactly, so up to three decimals the one rounding can be done on integers, without the full
// expansion. Elsewhere (a plain-double long double, more decimals, huge values) there is none.
constexpr int FastDecimals = 3;
constexpr std::array<std::uint64_t, FastDecimals + 1> PowersOfTen = {1, 10, 100, 1000};
constexpr long double FastLimit = 1e18L;

std::optional<std::string> FixedFast(double value, int decimals, char separator) {
    if (std::numeric_limits<long double>::digits < 64 || decimals > FastDecimals) return std::nullopt;
    const std::uint64_t scale = PowersOfTen[static_cast<size_t>(decimals)];
    const long double scaled = std::fabs(static_cast<long double>(value)) * scale;
    if (!(scaled < FastLimit)) return std::nullopt;
    const long double whole = std::floor(scaled);
    // Exact: whole and scaled are within a factor of two of each other, or whole is zero.
    const bool up = scaled - whole >= 0.5L;
    const std::uint64_t units = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
    std::string text = std::signbit(value) && units != 0 ? "-" : "";
    text += fmt::format_int(units / scale).str();
    if (decimals > 0) {
        text += separator;
        text += fmt::format("{:0{}}", units % scale, decimals);
    }
    return text;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

std::string Plain(const Decimal& decimal, int decimals, char separator) {
    std::string text = decimal.negative && !decimal.digits.empty() ? "-" : "";
    if (decimal.point <= 0) text += '0';
    for (int i = 0; i < decimal.point; ++i) text += decimal.DigitAt(i);
    if (decimals > 0) text += separator;
    for (int i = decimal.point; i < decimal.point + decimals; ++i) text += decimal.DigitAt(i);
    return text;
}

std::string Scientific(const Decimal& decimal, char separator) {
    Decimal mantissa = decimal;
    mantissa.point = 1;
    const int exponent = decimal.point - 1;
    return fmt::format("{}E{}{:02}",
                       Plain(mantissa, static_cast<int>(mantissa.digits.size()) - 1, separator),
                       exponent < 0 ? '-' : '+', std::abs(exponent));
}

}  // namespace

std::string Format::Fixed(double value, int decimals, const Culture& culture) {
    if (decimals < 0 || decimals > MaxDecimals) {
        throw std::out_of_range(
            fmt::format("decimals must be 0 to {}, not {}", MaxDecimals, decimals));
    }
    if (auto text = NonFinite(value)) return *text;
    if (auto text = FixedFast(value, decimals, culture.DecimalSeparator())) return *text;
    Decimal decimal = Exact(value);
    decimal.RoundTo(decimal.point + decimals);
    return Plain(decimal, decimals, culture.DecimalSeparator());
}

std::string Format::F0(double value, const Culture& culture) {
    return Fixed(value, 0, culture);
}
std::string Format::F1(double value, const Culture& culture) {
    return Fixed(value, 1, culture);
}

std::string Format::General(float value, const Culture& culture) {
    if (auto text = NonFinite(value)) return *text;
    Decimal decimal = Exact(value);
    decimal.RoundTo(FloatDigits);
    const int exponent = decimal.point - 1;
    if (!decimal.digits.empty() && (exponent >= FloatDigits || exponent < MinPlainExponent)) {
        return Scientific(decimal, culture.DecimalSeparator());
    }
    const int decimals = std::max(static_cast<int>(decimal.digits.size()) - decimal.point, 0);
    return Plain(decimal, decimals, culture.DecimalSeparator());
}

std::string Format::WithFormat(float value, std::string_view format, const Culture& culture) {
    if (format.empty() || format == "G") return General(value, culture);
    if (format.size() == 2 && format[0] == 'F' && format[1] >= '0' && format[1] <= '9') {
        return Fixed(value, format[1] - '0', culture);
    }
    throw std::invalid_argument(fmt::format("unknown number format \"{}\"", format));
}

}  // namespace engine
