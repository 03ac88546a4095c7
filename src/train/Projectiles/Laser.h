#pragma once

#include "train/Projectiles/ProjectileBase.h"

namespace Scripts::Projectiles {

class LaserBeam;

// A laser turret's beam: drawn to the target's shoot point; deals damage only when its turret
// calls HitZombie with that point.
class Laser final : public ProjectileBase {
public:
    Laser(const ProjectileBase::Settings& settings, LaserBeam& laserScript)
        : ProjectileBase(settings), _laserScript(laserScript) {}

    void UpdateTargetZombie(Units::Zombie* targetZombie) override;

private:
    LaserBeam& _laserScript;
};

}  // namespace Scripts::Projectiles
