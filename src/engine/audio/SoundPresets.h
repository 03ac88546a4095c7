#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace engine {

// The synthesised sounds the games use, each built once and shared by every source.
class SoundPresets final {
public:
    // A short noise burst with a falling thump.
    static std::shared_ptr<const AudioClip> Shot();
    // A dull low knock.
    static std::shared_ptr<const AudioClip> Hit();
    // Two bright rising notes.
    static std::shared_ptr<const AudioClip> Coin();
    // A very short tick, for buttons.
    static std::shared_ptr<const AudioClip> Click();
};

}  // namespace engine
