#pragma once

#include "engine/core/Template.h"
#include "train/Units/Zombie.h"

#include <memory>

namespace Scripts::Units {

// A zombie template with the values its zombie is built from, so that a level's hit points
// can be totalled without building one.
struct ZombieTemplate {
    std::shared_ptr<const engine::Template> object;
    AttackingObject::Settings base;
    Zombie::Settings settings;

    ZombieType Kind() const { return settings.zombieType; }
    std::int32_t StartHp(std::int32_t currentLevel) const {
        return Zombie::StartHp(base, settings, currentLevel);
    }
};

}  // namespace Scripts::Units
