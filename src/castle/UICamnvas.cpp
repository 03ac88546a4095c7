/*
 * Copies the saved coins and level into their labels every frame, skipping a label that is not
 * set.
 */
#include "castle/UICamnvas.h"

#include "castle/SaveKeys.h"
#include "engine/core/Container.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"

#include <string>

void UICamnvas::Inject(engine::Container& container) {
    _settings = &container.Resolve<engine::SettingsStore>();
}

void UICamnvas::Step() {
    if (MoneyUI != nullptr) MoneyUI->SetText(std::to_string(_settings->GetInt(SaveKeys::Cash, 0)));
    // Levels are stored from 0, so 0 shows as "LEVEL 1".
    if (LevelUI != nullptr)
        LevelUI->SetText("LEVEL " + std::to_string(_settings->GetInt(SaveKeys::Level, 0) + 1));
}
