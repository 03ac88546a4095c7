#include "castle/CheckBullet.h"

#include "castle/BooleanManager.h"
#include "castle/SceneContract.h"
#include "castle/SpiderEnemy.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"

void CheckBullet::Created() {
    _managerBool = GetScene().FindFirst<BooleanManager>(true);
}

void CheckBullet::TriggerEntered(engine::Collider& other) {
    // The bullet goes at the end of the frame; a second enemy touched in the same step is spared.
    if (_spent || other.GetObject().Name() != SceneContract::EnemyName) return;
    auto* enemy = other.GetObject().GetComponent<SpiderEnemy>();
    if (enemy == nullptr) return;
    engine::Scene& scene = GetScene();
    if (ShoExplosion != nullptr) {
        engine::SceneObject* parent = scene.FindByName(SceneContract::GameManagerRoot);
        engine::SceneObject& effect =
            scene.Instantiate(*ShoExplosion, GetTransform().Position(), GetTransform().Rotation(),
                              parent != nullptr ? &parent->GetTransform() : nullptr);
        // The effect is one short burst: it goes once that is over.
        scene.Destroy(effect, EffectSeconds);
    }
    if (_managerBool != nullptr) _managerBool->CurrentHealthEnemys -= Damage;
    enemy->LoseHealth(Damage);
    _spent = true;
    scene.Destroy(GetObject());
}
