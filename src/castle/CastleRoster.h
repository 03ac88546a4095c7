#pragma once

#include "engine/core/Component.h"

#include <vector>

class Melee2Controller;
class SpiderEnemy;

// Every follower and every enemy of the scene, as a lookup of all objects of their class finds
// them, looked up once per frame however many fighters ask. Within a frame the answer cannot
// change: objects are created only before the frame's steps and destroyed at its end.
class CastleRoster final : public engine::Component {
public:
    // The roster of the scene; one sits on the managers' object, first in the scene.
    static CastleRoster& Of(const engine::Scene& scene);

    const std::vector<SpiderEnemy*>& Enemies();
    const std::vector<Melee2Controller*>& Followers();

private:
    void Refresh();

    int _frame = -1;
    std::vector<SpiderEnemy*> _enemies;
    std::vector<Melee2Controller*> _followers;
};
