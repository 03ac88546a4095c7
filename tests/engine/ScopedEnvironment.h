#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace engine::testing {

// Sets (or, with nullopt, removes) an environment variable for its scope and puts back what was
// there before.
class ScopedEnvironment final {
public:
    ScopedEnvironment(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
        if (const char* old = getenv(_name.c_str())) _old = old;
        Set(value);
    }
    ~ScopedEnvironment() { Set(_old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

    std::string _name;
    std::optional<std::string> _old;
};

}  // namespace engine::testing
