#pragma once

#include <cstdint>

namespace Scripts::CameraManager {

// The index of a camera in the camera manager's list.
enum class CameraType : std::int32_t {
    Menu = 0,
    Attack = 1,
};

}  // namespace Scripts::CameraManager
