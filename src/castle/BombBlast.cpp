/*
 * Turns a trigger contact into damage to both the unit touched and the players' pool. The pool
 * manager is looked up once at creation; each contact is then tested by object name and by
 * StartFight on the unit's controller.
 */
#include "castle/BombBlast.h"

#include "castle/BooleanManager.h"
#include "castle/MainCharacterController.h"
#include "castle/Melee2Controller.h"
#include "castle/SceneContract.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

void BombBlast::Created() {
    _managerBool = GetScene().FindFirst<BooleanManager>(true);
}

void BombBlast::TriggerEntered(engine::Collider& other) {
    if (_spent || _managerBool == nullptr) return;
    engine::SceneObject& victim = other.GetObject();
    if (victim.Name() == SceneContract::TakedMelee) {
        auto* follower = victim.GetComponent<Melee2Controller>();
        // A follower that fails this test returns before _spent is set, so the bomb can still hit
        // another unit.
        if (follower == nullptr || !follower->StartFight()) return;
        follower->LoseHealth(settings.damage);
        follower->PlayBodySlap();
    } else if (victim.Name() == SceneContract::MainCharacter) {
        auto* hero = victim.GetComponent<MainCharacterController>();
        if (hero == nullptr || !hero->StartFight()) return;
        hero->LoseHealth(settings.damage);
        hero->PlayBodySlap();
    } else {
        return;
    }
    _managerBool->CurrentHealthPlayers -= static_cast<float>(settings.damage);
    _spent = true;
}
