/*
 * Plays haptic presets as timed rumbles on one game controller, which it owns while open. Play
 * picks the motor strengths, then asks Controller for a device. Controller keeps the open one
 * while it stays attached and otherwise searches again, so plugging and unplugging need no handler
 * here. If the SDL subsystem did not start, every call finds no controller.
 */
#include "engine/platform/sdl/ControllerHaptics.h"

#include "engine/util/Log.h"

#include <SDL.h>

#include <cstdint>

namespace engine {
namespace {

// Motor strengths run from 0 to 0xFFFF, and SDL ends the rumble by itself after the given time.
struct Rumble {
    std::uint16_t lowFrequency;
    std::uint16_t highFrequency;
    std::uint32_t milliseconds;
};

// A light tap is short and mostly in the small motor; a medium one adds the big motor.
constexpr Rumble LightRumble{0x2000, 0x6000, 40};
constexpr Rumble MediumRumble{0x7000, 0x9000, 80};

}  // namespace

ControllerHaptics::ControllerHaptics() {
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) Log::Info("no controller haptics: {}", SDL_GetError());
}

ControllerHaptics::~ControllerHaptics() {
    // The controller is closed before its subsystem is let go, and that only if the constructor
    // started it, since SDL counts starts and quits.
    if (_controller != nullptr) SDL_GameControllerClose(_controller);
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerHaptics::HasController() {
    return Controller() != nullptr;
}

SDL_GameController* ControllerHaptics::Controller() {
    if (!_started) return nullptr;
    if (_controller != nullptr && !SDL_GameControllerGetAttached(_controller)) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    // Stops at the first controller kept, as `_controller` is then set; with one already open the
    // loop does not run at all.
    for (int index = 0; _controller == nullptr && index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        // SDL answers the rumble question only for an open controller, so each candidate is opened
        // first and closed again if it cannot rumble.
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate == nullptr) continue;
        if (SDL_GameControllerHasRumble(candidate)) {
            _controller = candidate;
            Log::Info("haptics on controller '{}'", SDL_GameControllerName(candidate));
        } else {
            SDL_GameControllerClose(candidate);
        }
    }
    return _controller;
}

void ControllerHaptics::Play(HapticPreset preset) {
    Rumble rumble{};
    switch (preset) {
        case HapticPreset::LightImpact:
            rumble = LightRumble;
            break;
        case HapticPreset::MediumImpact:
            rumble = MediumRumble;
            break;
        default:
            Log::Error("haptic preset {} is unknown", static_cast<int>(preset));
            return;
    }
    SDL_GameController* controller = Controller();
    if (controller == nullptr) return;
    // A new rumble replaces one still playing, so presets in quick succession do not add up.
    SDL_GameControllerRumble(controller, rumble.lowFrequency, rumble.highFrequency,
                             rumble.milliseconds);
}

}  // namespace engine
