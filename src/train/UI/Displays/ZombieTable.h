#pragma once

#include "engine/core/Component.h"
#include "train/Levels/ZombieCount.h"
#include "train/Units/ZombieType.h"

#include <span>

namespace Scripts::UI::Displays {

class ZombieDisplay;

// A panel of three counters, one per zombie kind.
class ZombieTable final : public engine::Component {
public:
    struct Links {
        ZombieDisplay* usualZombieCount = nullptr;
        ZombieDisplay* fastZombieCount = nullptr;
        ZombieDisplay* bigZombieCount = nullptr;
    };

    explicit ZombieTable(Links links) : links(links) {}

    void UpdatePanel(const Levels::ZombieCount& zombieCount);
    // Counts the kinds; throws std::out_of_range naming "zombieType" for any other value.
    void UpdatePanel(std::span<const Units::ZombieType> zombies);
    // One fewer of that kind; the shown record is replaced, never changed in place.
    void RemoveZombie(Units::ZombieType zombieType);

    const Levels::ZombieCount& Shown() const { return _zombieCount; }

    const Links links;

private:
    Levels::ZombieCount _zombieCount;
};

}  // namespace Scripts::UI::Displays
