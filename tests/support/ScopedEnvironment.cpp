/*
 * Saves a variable's value on construction and writes it back on destruction.
 */
#include "support/ScopedEnvironment.h"

#include <stdlib.h>

namespace support {

ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value)
    : _name(std::move(name)) {
    // Copied before Set, since setenv may invalidate the pointer; an unset variable leaves _old
    // empty, so the destructor removes it.
    if (const char* old = getenv(_name.c_str())) _old = old;
    Set(value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Set(_old);
}

void ScopedEnvironment::Set(const std::optional<std::string>& value) const {
    if (value) {
        setenv(_name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(_name.c_str());
    }
}

}  // namespace support
