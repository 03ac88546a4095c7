/*
 * Each handler looks the hero up in the scene anew, so no pointer to it is kept, and without a
 * hero the event is dropped.
 */
#include "castle/ManagerMouseClick.h"

#include "castle/MainCharacterController.h"
#include "engine/core/Scene.h"

void ManagerMouseClick::PointerDown() {
    if (auto* hero = GetScene().FindFirst<MainCharacterController>()) hero->Press();
}

void ManagerMouseClick::DrageMove() {
    if (auto* hero = GetScene().FindFirst<MainCharacterController>()) hero->Drag();
}

void ManagerMouseClick::PointerUp() {
    if (auto* hero = GetScene().FindFirst<MainCharacterController>()) hero->Release();
}
