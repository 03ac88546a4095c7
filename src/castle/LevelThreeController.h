#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Template;
}

// Road content with weapon followers: TypeModren at the first SpawnController marker and
// TypeWeapon at the first and second SpawnControllerWeapon markers; the markers are hidden.
class LevelThreeController final : public engine::Component {
public:
    std::vector<engine::SceneObject*> SpawnController;
    std::vector<engine::SceneObject*> SpawnControllerWeapon;
    const engine::Template* TypeModren = nullptr;
    const engine::Template* TypeWeapon = nullptr;

protected:
    // When first enabled: the three followers.
    void Started() override;
};
