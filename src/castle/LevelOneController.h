#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Template;
}

// Road content of a level: a follower from TypeModren at the first and at the second marker,
// then the markers are hidden. LevelTwoController does the same.
class LevelOneController : public engine::Component {
public:
    std::vector<engine::SceneObject*> SpawnController;
    const engine::Template* TypeModren = nullptr;

    // Creates `count` followers at the first markers, unrotated, as children of the owner, then
    // hides every marker of the list.
    static void SpawnAtMarkers(engine::Component& owner, const engine::Template* from,
                               const std::vector<engine::SceneObject*>& markers, int count);

protected:
    // When first enabled: the two followers.
    void Started() override;
};
