/*
 * Listens to the button on its own object from Started on, and has each click reload the scene
 * through the scene manager that Inject resolved.
 */
#include "train/UI/Buttons/RestartButton.h"

#include "engine/core/Container.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "train/Levels/LevelManager.h"

namespace Scripts::UI::Buttons {

void RestartButton::Inject(engine::Container& container) {
    _scenes = &container.Resolve<engine::SceneManager>();
}

void RestartButton::Started() {
    GetComponent<engine::Button>()->Clicked.Subscribe(*this, [this] { Restart(); });
}

void RestartButton::Restart() {
    Levels::LevelManager::RestartForce(*_scenes);
}

}  // namespace Scripts::UI::Buttons
