#pragma once

#include "engine/platform/sdl/Window.h"

#include <string>

namespace support {

// One window on SDL's offscreen driver, which needs no display, for the whole test program and
// never closed: closing the last window unloads the GL driver, whose caches the leak checker
// would then take for leaks of ours. Null, with the reason, where the driver gives no context.
// Its context is made current again on every call.
engine::Window* SharedWindow(std::string& error);

}  // namespace support
