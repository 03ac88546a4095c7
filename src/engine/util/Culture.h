#pragma once

#include <string>
#include <string_view>

namespace engine {

// The part of a locale that number formatting needs.
class Culture final {
public:
    Culture(std::string name, char decimalSeparator);

    // Accepts language tags and locale names ("de", "de-DE", "de_DE.UTF-8"); "C", "POSIX",
    // an empty name and anything unreadable are English; an unknown language uses a dot.
    static Culture FromName(std::string_view name);
    // True for "C", "POSIX" and names whose language the number formats know, so that a
    // mistyped name can be refused where it is typed.
    static bool IsKnown(std::string_view name);
    // The first set of LC_ALL, LC_NUMERIC and LANG.
    static Culture FromEnvironment();

    // English until set: the front end decides between the command line and the environment.
    static const Culture& Current();
    static void SetCurrent(Culture culture);

    // Normalised: lower-case language, upper-case region ("de-DE").
    const std::string& Name() const { return _name; }
    char DecimalSeparator() const { return _decimalSeparator; }

    bool operator==(const Culture&) const = default;

private:
    std::string _name;
    char _decimalSeparator;
};

}  // namespace engine
