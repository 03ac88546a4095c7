/*
 * Feeds the two health bars, gives the scene's buttons their click sound and spawns extra
 * followers. Step does nothing until GameStart is set; it then calls TakeTotals each frame until
 * the hero has arrived, and afterwards divides the current pools by the stored totals. Other
 * classes lower the pools directly, so the bars follow without being told.
 */
#include "castle/BooleanManager.h"

#include "castle/CastleLookups.h"
#include "castle/MainCharacterController.h"
#include "castle/Melee2Controller.h"
#include "castle/SceneContract.h"
#include "castle/SpiderEnemy.h"
#include "castle/TagsManager.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

// Accepts null so that the result of a Find can be passed straight in; an object without a
// particle system is left alone.
void PlayEffect(engine::Transform* object) {
    if (object == nullptr) return;
    if (auto* effect = object->Object().GetComponent<engine::ParticleSystem>()) effect->Play();
}

}  // namespace

void BooleanManager::Inject(engine::Container& container) {
    _settings = container.TryResolve<engine::SettingsStore>();
}

void BooleanManager::Started() {
    // Active buttons and then every loaded one: a button found twice sounds twice, the same
    // source restarted in the same frame.
    std::vector<engine::Button*> buttons = GetScene().FindAll<engine::Button>(false);
    for (engine::Button* button : GetScene().FindAll<engine::Button>(true))
        buttons.push_back(button);
    for (engine::Button* button : buttons) {
        button->Clicked.Subscribe(
            *this, [this] { CastleLookups::PlaySound(GetScene(), SceneContract::ButtonClick); });
    }
}

void BooleanManager::Step() {
    if (!GameStart) return;
    // While the search is on, the bars are not written and keep the fill they had.
    if (SearchWork) {
        TakeTotals();
        return;
    }
    // A total of 0 (a level without enemies) would divide by zero: that bar shows empty.
    const auto share = [](float current, float total) {
        // With 45 health left of a total of 60, the bar fills to 0.75.
        return total > 0.0f ? current / total : 0.0f;
    };
    if (BarEnemy != nullptr) BarEnemy->SetFillAmount(share(CurrentHealthEnemys, TotalEnemys));
    if (BarOur != nullptr) BarOur->SetFillAmount(share(CurrentHealthPlayers, TotalPlayers));
}

void BooleanManager::TakeTotals() {
    auto* hero = GetScene().FindFirst<MainCharacterController>();
    // Leaves SearchWork true and the pools as they were, so the next frame simply tries again.
    if (hero == nullptr || !hero->ArrivedCastle()) return;
    TotalPlayers = 0.0f;
    TotalEnemys = 0.0f;
    CurrentHealthPlayers = 0.0f;
    CurrentHealthEnemys = 0.0f;
    for (Melee2Controller* follower : GetScene().FindAll<Melee2Controller>()) {
        // The totals are taken once, so a follower still on its way at this moment is missing from
        // both the total and the pool.
        if (!follower->ArrivedAtCastle()) continue;
        TotalPlayers += static_cast<float>(follower->CurrentHealth());
        CurrentHealthPlayers = TotalPlayers;
    }
    for (SpiderEnemy* enemy : GetScene().FindAll<SpiderEnemy>()) {
        TotalEnemys += static_cast<float>(enemy->CurrentHealth());
        CurrentHealthEnemys = TotalEnemys;
    }
    // The hero is added last, and to both values alike, so pool and total start equal. Two arrived
    // followers with 20 health each and a hero with 100 give 140 of 140, a full bar.
    TotalPlayers += static_cast<float>(hero->CurrentHealth());
    CurrentHealthPlayers += static_cast<float>(hero->CurrentHealth());
    SearchWork = false;
}

void BooleanManager::SpawnNormal() {
    if (Melee2Controller* follower = Spawn(NormalCharacter))
        follower->BecomeSpawned(Melee2Controller::Kind::Normal);
}

void BooleanManager::SpawnWeapons() {
    if (Melee2Controller* follower = Spawn(WeaponCharacter))
        follower->BecomeSpawned(Melee2Controller::Kind::Weapon);
}

Melee2Controller* BooleanManager::Spawn(const engine::Template* from) {
    // The sound comes before the checks, so it is heard even when nothing can be spawned and null
    // is returned.
    CastleLookups::PlaySound(GetScene(), SceneContract::ChessLevelUp);
    if (from == nullptr || SpawnPosition == nullptr) return nullptr;
    engine::SceneObject& object =
        GetScene().Instantiate(*from, SpawnPosition->Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Transform& transform = object.GetTransform();
    PlayEffect(transform.Find(SceneContract::MagicAuraYellow));
    if (engine::Transform* root = transform.Find(SceneContract::Root))
        PlayEffect(root->Find(SceneContract::MagicBuffYellow));
    if (auto* tags = GetComponent<TagsManager>()) {
        if (engine::SceneObject* level = tags->CurrentLevelRoot())
            transform.SetParent(&level->GetTransform());
    }
    return object.GetComponent<Melee2Controller>();
}
