#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/event/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Scripts::Weapons {

class Weapon;

// Owns the turret templates, one per level, creates turrets and announces each new one at the
// end of the frame it was made in.
class WeaponManager final : public engine::Component {
public:
    using Templates = std::vector<std::shared_ptr<const engine::Template>>;

    explicit WeaponManager(Templates weapons) : _weapons(std::move(weapons)) {}

    engine::Event<WeaponManager> OnNewWeapon;

    std::int32_t MaxWeaponLevel() const { return static_cast<std::int32_t>(_weapons.size()) - 1; }
    // `level` is a template index in 0..MaxWeaponLevel; `parent` a slot's position object.
    Weapon& CreateWeapon(std::int32_t level, engine::Transform& parent);

private:
    engine::Routine UpgradeTrainHealth();

    const Templates _weapons;
};

}  // namespace Scripts::Weapons
