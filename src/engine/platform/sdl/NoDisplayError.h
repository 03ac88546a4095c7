#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// There is no display to open a window on: no X or Wayland server can be reached.
class NoDisplayError final : public std::runtime_error {
public:
    explicit NoDisplayError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
