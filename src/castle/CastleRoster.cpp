/*
 * Caches two scene-wide searches and stamps them with the frame number. Both accessors go through
 * Refresh, so the first call in a frame refills both lists together.
 */
#include "castle/CastleRoster.h"

#include "castle/Melee2Controller.h"
#include "castle/SpiderEnemy.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <stdexcept>

CastleRoster& CastleRoster::Of(const engine::Scene& scene) {
    CastleRoster* roster = scene.FindFirst<CastleRoster>(true);
    if (roster == nullptr) throw std::logic_error("the castle scene has no CastleRoster");
    return *roster;
}

void CastleRoster::Refresh() {
    if (_frame == GetTime().FrameCount()) return;
    _frame = GetTime().FrameCount();
    _enemies = GetScene().FindAll<SpiderEnemy>();
    _followers = GetScene().FindAll<Melee2Controller>();
}

// The reference leads to the cached list itself, whose contents the first call of a later frame
// replaces.
const std::vector<SpiderEnemy*>& CastleRoster::Enemies() {
    Refresh();
    return _enemies;
}

const std::vector<Melee2Controller*>& CastleRoster::Followers() {
    Refresh();
    return _followers;
}
