#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"
#include "train/Tutorial/TutorialStates.h"

#include <string>

namespace engine {
class SettingsStore;
}
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Input_Logic {
class DragManager;
}
namespace Scripts::Slot_Logic {
class SlotManager;
}
namespace Scripts::UI::Tutorial {
class TutorialWindow;
}
namespace Scripts::Units {
class ZombieManager;
}
namespace Scripts::Weapons {
class SpeedUpLogic;
}

namespace Scripts::Tutorial {

// Walks a new player through the first three levels, one control at a time, and keeps the step
// in the settings store so that it resumes in the next level's scene and after a restart.
class TutorialManager final : public engine::Component {
public:
    static constexpr const char* TutorialProgressKey = "TutorialProgressKey";

    TutorialStates State() const { return _tutorialState; }
    const std::string& InfoText() const { return _infoText; }

protected:
    void Inject(engine::Container& container) override;
    // Once: reads the saved step.
    void Created() override;
    // Once, before the first frame's steps: shows the step a moment later.
    void Started() override;

private:
    void Load();
    void Save();
    // Throws std::out_of_range for a step outside the enum, a stored value included.
    void ChangeState();
    void NextState(bool isSaving);

    void StartLevelStep();
    engine::Routine MergeTutorial();
    void TapTutorial();
    void TapDelegate();

    TutorialStates _tutorialState = TutorialStates::BuyFirstWeapon;
    std::string _infoText;
    engine::Subscription _tapSubscription;

    UI::Tutorial::TutorialWindow* _tutorialWindow = nullptr;
    engine::SettingsStore* _settings = nullptr;
    Units::ZombieManager* _zombieManager = nullptr;
    Weapons::SpeedUpLogic* _speedUpLogic = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Slot_Logic::SlotManager* _slotManager = nullptr;
    Input_Logic::DragManager* _dragManager = nullptr;
};

}  // namespace Scripts::Tutorial
