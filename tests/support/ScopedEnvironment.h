#pragma once

#include <optional>
#include <string>

namespace support {

// Sets (or, with nullopt, removes) an environment variable for its scope and puts back what was
// there before.
class ScopedEnvironment final {
public:
    ScopedEnvironment(std::string name, std::optional<std::string> value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Changes the variable again; the value from before the scope still comes back at its end.
    void Set(const std::optional<std::string>& value) const;

private:
    std::string _name;
    std::optional<std::string> _old;
};

}  // namespace support
