/*
 * Pins the text that Format gives for floats and doubles, and how Culture picks the decimal
 * separator. Most number tables run through ExpectFormats, which checks each row in English and
 * again in German with a comma. Other tests cover refused formats, the current culture used by
 * default, parsing of culture names, and the environment variables read for one. The current
 * culture and the environment belong to the whole process, so the fixtures that change them save
 * and restore them.
 */
#include "engine/util/Format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using engine::Culture;
using engine::Format;

struct FormatCase {
    float value;
    const char* format;
    const char* english;
};

// The same digits in every culture; only the separator changes.
std::string WithComma(std::string text) {
    // Expected texts have at most one point, so replacing each one is enough. "NaN" and "Infinity"
    // have none and must be the same in both cultures.
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

// `format` gives `english` in English, and the same with a decimal comma in German.
void ExpectInEnglishAndGerman(const std::function<std::string(const Culture&)>& format,
                              const std::string& english) {
    EXPECT_EQ(format(Culture::FromName("en")), english);
    EXPECT_EQ(format(Culture::FromName("de")), WithComma(english));
}

void ExpectFormats(std::initializer_list<FormatCase> cases) {
    for (const FormatCase& c : cases) {
        // The trace names the row, as a failure would otherwise point into the shared helper.
        SCOPED_TRACE(testing::Message() << c.value << " as \"" << c.format << "\"");
        ExpectInEnglishAndGerman(
            [&](const Culture& culture) { return Format::WithFormat(c.value, c.format, culture); },
            c.english);
    }
}

constexpr float FloatMax = std::numeric_limits<float>::max();
constexpr float Infinity = std::numeric_limits<float>::infinity();

TEST(Format, FixedRoundsHalfAwayFromZero) {
    // The rows ending in a half, such as 2.5, -1.25 and -0.0625, are stored exactly in binary, so
    // these are true ties. Rounding half to even would give "2" for 2.5 and "950" for 950.5.
    ExpectFormats({
        {950.4f, "F0", "950"},
        {950.5f, "F0", "951"},
        {2.5f, "F0", "3"},
        {-2.5f, "F0", "-3"},
        {0.5f, "F0", "1"},
        {1.5f, "F0", "2"},
        {-0.5f, "F0", "-1"},
        {15.5f, "F1", "15.5"},
        {-1.25f, "F1", "-1.3"},
        {0.25f, "F1", "0.3"},
        {100.0f, "F1", "100.0"},
        {7.0f, "F2", "7.00"},
        {-0.0625f, "F3", "-0.063"},
    });
}

// One rounding, from the exact value the float holds: a value stored just below a half rounds
// down, whatever its seven-digit display would say.
TEST(Format, FixedRoundsOnceFromTheExactValue) {
    // The float 0.45 holds about 0.44999999 and gives "0.4", while 0.05 holds slightly more than
    // 0.05 and rounds away to "-0.1". Near 123456789 floats are 8 apart, so the stored value is
    // 123456792. The largest float needs all 39 digits, more than a 64-bit integer can hold.
    ExpectFormats({
        {0.49999997f, "F0", "0"},
        {2.4999998f, "F0", "2"},
        {3.24999976f, "F1", "3.2"},
        {0.45f, "F1", "0.4"},
        {1.05f, "F1", "1.0"},
        {-0.05f, "F1", "-0.1"},
        {1.005f, "F2", "1.00"},
        {0.1f, "F9", "0.100000001"},
        {1234567.8f, "F0", "1234568"},
        {123456789.0f, "F0", "123456792"},
        {-123456789.0f, "F1", "-123456792.0"},
        {FloatMax, "F0", "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(), "F9", "0.000000000"},
    });
}

// Rules that divide format the double quotient: 1050 m and 2350 m as kilometres.
TEST(Format, FixedOfADoubleQuotient) {
    struct Case {
        double value;
        int decimals;
        const char* english;
    };
    // As a double, 1.05 lies just above the half and gives "1.1", where the float 1.05 above gives
    // "1.0". 0.49999999999999994 guards against adding 0.5 and cutting off: that sum rounds to 1.0
    // and would print "1". 2.675 is stored just below the half, hence "2.67".
    const Case cases[] = {
        {1050.0 / 1000.0, 1, "1.1"},
        {2350.0 / 1000.0, 1, "2.4"},
        {1449.0 / 1000.0, 1, "1.4"},
        {0.49999999999999994, 0, "0"},
        {2.5, 0, "3"},
        {-2.5e9 / 1e9, 0, "-3"},
        {123456789.0, 1, "123456789.0"},
        {1e22, 0, "10000000000000000000000"},
        {std::numeric_limits<double>::denorm_min(), 9, "0.000000000"},
        // Just below and above a half, and either side of where integers stop being enough.
        {0.5000000000000001, 0, "1"},
        {2.675, 2, "2.67"},
        {1.0005, 3, "1.000"},
        {-0.4999, 0, "0"},
        {999999999999999872.0, 0, "999999999999999872"},
        {1e18, 1, "1000000000000000000.0"},
        {0.0004999999999999999, 3, "0.000"},
        {0.0005, 3, "0.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
        ExpectInEnglishAndGerman(
            [&](const Culture& culture) { return Format::Fixed(c.value, c.decimals, culture); },
            c.english);
    }
}

TEST(Format, FixedCarriesIntoNewDigits) {
    // A carry can lengthen the number: 9.99 becomes "10.0". The float 99999.95 holds 99999.953125
    // and carries through every digit, while 99999.94 holds 99999.9375 and stops at "99999.9".
    ExpectFormats({
        {9.99f, "F1", "10.0"},
        {0.96f, "F1", "1.0"},
        {0.06f, "F1", "0.1"},
        {99999.95f, "F1", "100000.0"},
        {99999.95f, "F0", "100000"},
        {99999.94f, "F1", "99999.9"},
        {-9.5f, "F0", "-10"},
        {999999.94f, "F0", "1000000"},
    });
}

TEST(Format, FixedZeroHasNoMinusSign) {
    // The sign is decided after rounding: -0.006 keeps a digit and its minus as "-0.01", while
    // -0.004 rounds to nothing and loses it.
    ExpectFormats({
        {0.0f, "F1", "0.0"},
        {0.0f, "F0", "0"},
        {-0.0f, "F1", "0.0"},
        {-0.4f, "F0", "0"},
        {-0.04f, "F1", "0.0"},
        {-0.006f, "F2", "-0.01"},
        {-0.004f, "F2", "0.00"},
    });
}

TEST(Format, GeneralShowsSevenSignificantDigits) {
    // The empty format acts as "G". Digits are counted from the first significant one, so
    // -1234.5678 keeps three decimals and 1/3 keeps seven. Trailing zeros are dropped, so a sum
    // slightly off 1.3 still prints "1.3".
    ExpectFormats({
        {1.0f + 0.1f * 3.0f, "G", "1.3"},
        {0.1f, "G", "0.1"},
        {100.0f, "G", "100"},
        {-1.5f, "G", "-1.5"},
        {0.0f, "", "0"},
        {-0.0f, "", "0"},
        {1.0f / 3.0f, "G", "0.3333333"},
        {2.0f / 3.0f, "G", "0.6666667"},
        {123456.7f, "G", "123456.7"},
        {99999.95f, "G", "99999.95"},
        {-1234.5678f, "", "-1234.568"},
    });
}

// Scientific from a decimal exponent of 7 up and of -5 and below, judged after rounding.
TEST(Format, GeneralSwitchesToScientific) {
    // 9999999 has exponent 6 and stays plain; 10000000 has 7 and becomes "1E+07". At the small end
    // 0.0001 has -4 and stays plain, while 0.00001 has -5. The exponent is written with its sign
    // and at least two digits.
    ExpectFormats({
        {1234567.0f, "G", "1234567"},
        {9999999.0f, "G", "9999999"},
        {12345678.0f, "G", "1.234568E+07"},
        {-12345678.0f, "G", "-1.234568E+07"},
        {10000000.0f, "G", "1E+07"},
        {0.0001f, "G", "0.0001"},
        {0.00012345f, "G", "0.00012345"},
        {0.00001f, "G", "1E-05"},
        {0.000012345f, "G", "1.2345E-05"},
        {0.000009999999f, "G", "9.999999E-06"},
        {FloatMax, "G", "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "G", "1.401298E-45"},
    });
}

TEST(Format, NonFiniteValuesPrintTheirName) {
    const float quietNaN = std::numeric_limits<float>::quiet_NaN();
    // The number of decimals has no effect here. A NaN loses its sign, while an infinity keeps it.
    for (const char* format : {"F0", "F1", "F9", "G", ""}) {
        ExpectFormats({
            {quietNaN, format, "NaN"},
            {-quietNaN, format, "NaN"},
            {Infinity, format, "Infinity"},
            {-Infinity, format, "-Infinity"},
        });
    }
}

TEST(Format, RejectsUnknownFormats) {
    // F takes exactly one digit, G takes none, and case and spaces count.
    for (const char* format : {"F", "F10", "f1", "G7", "N2", " F1"}) {
        SCOPED_TRACE(format);
        // Caught by hand rather than with EXPECT_THROW, so that the message can be checked for the
        // refused format.
        try {
            Format::WithFormat(1.0f, format);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(format), std::string::npos) << error.what();
        }
    }
    // A count of decimals passed directly is refused as out of range, on either side of 0 to
    // MaxDecimals.
    EXPECT_THROW(Format::Fixed(1.0f, -1), std::out_of_range);
    EXPECT_THROW(Format::Fixed(1.0f, Format::MaxDecimals + 1), std::out_of_range);
}

class CurrentCulture : public testing::Test {
protected:
    void TearDown() override { Culture::SetCurrent(_saved); }

private:
    // Read when the fixture is constructed, before the test body can change the culture.
    Culture _saved = Culture::Current();
};

TEST_F(CurrentCulture, IsTheDefaultForEveryFormat) {
    Culture::SetCurrent(Culture::FromName("fr-FR"));
    // None of these calls passes a culture, so the separator must come from the one just set.
    EXPECT_EQ(Format::F1(15.5f), "15,5");
    EXPECT_EQ(Format::F0(2.5f), "3");
    EXPECT_EQ(Format::General(-1.5f), "-1,5");
    EXPECT_EQ(Format::WithFormat(0.25f, "F2"), "0,25");
    Culture::SetCurrent(Culture::FromName("en-US"));
    EXPECT_EQ(Format::F1(15.5f), "15.5");
}

TEST(Culture, FromNameReadsTagsAndLocaleNames) {
    struct Case {
        const char* input;
        const char* name;
        char separator;
    };
    // An encoding after '.' and a modifier after '@' are dropped, '_' becomes '-', and case is
    // corrected: "DE-at" gives "de-AT". With a script in the tag only the language remains, so
    // "zh-Hans-CN" gives "zh". An unlisted but well-formed language keeps its name and gets a
    // point; "C", "POSIX", empty and malformed names become "en".
    const Case cases[] = {
        {"en", "en", '.'},
        {"en-US", "en-US", '.'},
        {"de", "de", ','},
        {"de_DE.UTF-8", "de-DE", ','},
        {"fr_FR@euro", "fr-FR", ','},
        {"DE-at", "de-AT", ','},
        {"ru", "ru", ','},
        {"es", "es", ','},
        {"it", "it", ','},
        {"pt_BR", "pt-BR", ','},
        {"nl", "nl", ','},
        {"pl", "pl", ','},
        {"tr", "tr", ','},
        {"sv", "sv", ','},
        {"da", "da", ','},
        {"fi", "fi", ','},
        {"nb", "nb", ','},
        {"cs", "cs", ','},
        {"uk", "uk", ','},
        {"ja_JP.UTF-8", "ja-JP", '.'},
        {"zh-Hans-CN", "zh", '.'},
        {"ko", "ko", '.'},
        {"he", "he", '.'},
        {"th", "th", '.'},
        {"xx", "xx", '.'},
        {"C", "en", '.'},
        {"C.UTF-8", "en", '.'},
        {"POSIX", "en", '.'},
        {"", "en", '.'},
        {"1a_DE", "en", '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const Culture culture = Culture::FromName(c.input);
        EXPECT_EQ(culture.Name(), c.name);
        EXPECT_EQ(culture.DecimalSeparator(), c.separator);
    }
}

TEST(Culture, IsKnownRefusesLanguagesWithoutANumberFormat) {
    for (const char* known : {"en", "de_DE.UTF-8", "zh-Hans-CN", "fil", "C", "C.UTF-8", "POSIX"}) {
        EXPECT_TRUE(Culture::IsKnown(known)) << known;
    }
    // FromName still returns a culture for "xx" and for the empty string, so only IsKnown can tell
    // a caller that the language has no format. The C locale's name counts in upper case only.
    for (const char* unknown : {"xx", "", "e", "english", "1a_DE", "-DE", "c"}) {
        EXPECT_FALSE(Culture::IsKnown(unknown)) << unknown;
    }
}

class CultureEnvironment : public testing::Test {
protected:
    // In order of precedence. TearDown also relies on this order, as `_saved` is matched to it by
    // index.
    static constexpr const char* Variables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void SetUp() override {
        for (const char* variable : Variables) {
            const char* value = std::getenv(variable);
            // Copied into a string, because later setenv calls may invalidate the pointer from
            // getenv. An empty optional marks a variable that was unset, which differs from one
            // set to empty.
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < _saved.size(); ++i) Set(Variables[i], _saved[i]);
    }

    static void Set(const char* variable, const std::optional<std::string>& value) {
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

private:
    std::vector<std::optional<std::string>> _saved;
};

TEST_F(CultureEnvironment, ReadsTheFirstSetVariable) {
    struct Case {
        std::optional<std::string> all;
        std::optional<std::string> numeric;
        std::optional<std::string> lang;
        const char* name;
    };
    // LC_ALL wins over LC_NUMERIC, and that over LANG. An empty value counts as unset, so the
    // third row falls through to LANG; with nothing set the result is "en".
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de-DE"},
        {std::nullopt, "fr_FR.UTF-8", "en_US.UTF-8", "fr-FR"},
        {"", "", "ru_RU.UTF-8", "ru-RU"},
        {std::nullopt, std::nullopt, "C.UTF-8", "en"},
        {std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three are set for each row, so nothing from the row before or the machine's own
        // environment shows through.
        Set("LC_ALL", c.all);
        Set("LC_NUMERIC", c.numeric);
        Set("LANG", c.lang);
        EXPECT_EQ(Culture::FromEnvironment().Name(), c.name);
    }
}

}  // namespace
