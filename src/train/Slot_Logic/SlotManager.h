#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace Scripts::Slot_Logic {

class Slot;

// The train's slots: restores their turrets, knows which are free, puts a bought turret into the
// first free one, sums the turrets' health for the train and switches the tutorial arrows.
class SlotManager final : public engine::Component {
public:
    struct Links {
        std::vector<Slot*> slots;  // the order in which purchases fill free slots
    };

    explicit SlotManager(Links links) : links(std::move(links)) {}

    const Links links;

    bool HasFreePlace() const { return !_emptySlots.empty(); }
    void CreateNewWeapon(std::int32_t targetLevel);
    // Called by a slot after its state changed. Throws std::out_of_range for a state outside
    // the enum.
    void RefreshSlots(Slot& weaponSLot);
    std::int32_t WeaponsHealthSum() const;
    void ShowTutorialArrows(bool isShown);

protected:
    // Once, before the first frame's steps: restores the stored turrets.
    void Started() override;

private:
    std::vector<Slot*> _emptySlots;
    bool _isTutorialArrows = false;
};

}  // namespace Scripts::Slot_Logic
