/*
 * Writes the level's index into a label each time the level manager announces a loaded level. The
 * index is printed as stored, with no offset, so index 3 reads "Level 3".
 */
#include "train/UI/Displays/LevelDescription.h"

#include "engine/core/Container.h"
#include "engine/ui/Text.h"
#include "train/Levels/LevelManager.h"

#include <string>

namespace Scripts::UI::Displays {

void LevelDescription::Inject(engine::Container& container) {
    _levelManager = &container.Resolve<Levels::LevelManager>();
}

void LevelDescription::Started() {
    _levelManager->OnLevelLoaded.Subscribe(
        *this, [this](const Levels::Level& level) { UpdateText(level); });
}

void LevelDescription::UpdateText(const Levels::Level& currentLevel) {
    links.levelText->SetText("Level " + std::to_string(currentLevel.index));
}

}  // namespace Scripts::UI::Displays
