/*
 * Runs the shared marker spawning twice, each template with its own marker list.
 */
#include "castle/LevelThreeController.h"

#include "castle/LevelOneController.h"

void LevelThreeController::Started() {
    LevelOneController::SpawnAtMarkers(*this, TypeModren, SpawnController, 1);
    LevelOneController::SpawnAtMarkers(*this, TypeWeapon, SpawnControllerWeapon, 2);
}
