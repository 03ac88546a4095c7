#pragma once

#include <cstdint>

namespace Scripts::Interface {

// Something that takes damage and dies once: the train and the zombies.
class IAlive {
public:
    virtual ~IAlive() = default;
    virtual bool IsDead() const = 0;
    virtual void GetDamage(std::int32_t damagePoint) = 0;
    // A second call does nothing.
    virtual void Die() = 0;
};

}  // namespace Scripts::Interface
