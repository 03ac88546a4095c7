/*
 * Passes the target's shoot point on to the beam; a null target leaves the beam's last point in
 * place.
 */
#include "train/Projectiles/Laser.h"

#include "engine/core/Transform.h"
#include "train/Projectiles/LaserBeam.h"
#include "train/Units/Zombie.h"

namespace Scripts::Projectiles {

void Laser::UpdateTargetZombie(Units::Zombie* targetZombie) {
    if (targetZombie != nullptr) _laserScript.SetTargetPoint(targetZombie->ShootPoint().Position());
}

}  // namespace Scripts::Projectiles
