#pragma once

#include "engine/services/Haptics.h"

struct _SDL_GameController;

namespace engine {

// Haptics as rumble on a connected game controller. The first controller that can rumble is
// opened when a preset plays, and another is looked for when it is unplugged; with none, a
// preset plays to nobody. SDL's events must be pumped (the window does) for plugging to show.
class ControllerHaptics final : public Haptics {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;

    void Play(HapticPreset preset) override;
    bool HasController();

private:
    // The open controller, after letting go of an unplugged one and opening a new one if any.
    _SDL_GameController* Controller();

    bool _started = false;
    _SDL_GameController* _controller = nullptr;
};

}  // namespace engine
