#pragma once

#include "engine/core/Component.h"
#include "train/authoring/BattleContent.h"

#include <vector>

namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Weapons {
class Weapon;
class WeaponManager;
}  // namespace Scripts::Weapons

namespace Scripts::authoring {

// Until the train has slots: puts the content's turrets on the train at start, arms them when
// the battle starts and disarms them when the level ends, as a slot does with its turret.
class FixedTurrets final : public engine::Component {
public:
    explicit FixedTurrets(std::vector<FixedTurret> turrets) : _turrets(std::move(turrets)) {}

    const std::vector<Weapons::Weapon*>& Weapons() const { return _weapons; }

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    void SetStates(bool attack);

    const std::vector<FixedTurret> _turrets;
    std::vector<Weapons::Weapon*> _weapons;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Weapons::WeaponManager* _weaponManager = nullptr;
};

}  // namespace Scripts::authoring
