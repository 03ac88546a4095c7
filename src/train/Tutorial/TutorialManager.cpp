/*
 * Drives the tutorial as a linear state machine whose step number lives in the settings store.
 * ChangeState shows the current step and arms a listener for the player's action that completes
 * it; NextState then advances the number and calls ChangeState again. The two level steps differ:
 * a victory only advances and saves, and the new step is shown once a later Created has loaded it
 * and Started has scheduled it. In the last wave of the first level the game is also frozen until
 * the player has tapped enough.
 */
#include "train/Tutorial/TutorialManager.h"

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Input_Logic/DragManager.h"
#include "train/Slot_Logic/SlotManager.h"
#include "train/UI/Tutorial/TutorialWindow.h"
#include "train/Units/ZombieManager.h"
#include "train/Weapons/SpeedUpLogic.h"

#include <memory>
#include <stdexcept>

namespace Scripts::Tutorial {

namespace {

using UI::Tutorial::TutorialWindowState;

constexpr float FirstStepDelay = 0.1f;
// Least effect power that ends the freeze: 0.5 keeps waiting, 0.6 resumes.
constexpr float TapPowerToResume = 0.6f;
constexpr const char* TapHint = "Tap to increase attack speed of your turrets!";

// The hint of each step, in the order of the steps.
const char* const Hints[] = {
    "Buy a turret!",
    "",
    "Tap to buy another turret",
    "Merge your turrets to level them up!",
    "",
    "Open upgrade menu",
    "Tap to increase your turret's damage!",
    "Tap elsewhere to close Upgrade menu",
    "Buy even more turrets!",
    "",
};

// The handler runs at the event's next raise only: it unsubscribes itself first, so a step it
// moves to may listen to the same event again.
template <typename Event, typename Handler>
void SubscribeOnce(const engine::Component& owner, Event& event, Handler handler) {
    // The handler needs its own subscription to remove itself, but that exists only once Subscribe
    // has returned. The shared token is therefore captured empty and filled afterwards, and the
    // captured copy keeps it alive when this function ends. The event is captured by reference, so
    // it must outlive the handler.
    auto token = std::make_shared<engine::Subscription>();
    *token = event.Subscribe(owner, [&event, token, handler] {
        event.Unsubscribe(*token);
        handler();
    });
}

}  // namespace

void TutorialManager::Inject(engine::Container& container) {
    _tutorialWindow = &container.Resolve<UI::Tutorial::TutorialWindow>();
    _settings = &container.Resolve<engine::SettingsStore>();
    _zombieManager = &container.Resolve<Units::ZombieManager>();
    _speedUpLogic = &container.Resolve<Weapons::SpeedUpLogic>();
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _slotManager = &container.Resolve<Slot_Logic::SlotManager>();
    _dragManager = &container.Resolve<Input_Logic::DragManager>();
}

void TutorialManager::Created() { Load(); }

void TutorialManager::Started() {
    // Only Finished is filtered out here; a stored number outside the enum goes on to ChangeState
    // and throws there.
    if (_tutorialState == TutorialStates::Finished) return;
    CallLater([this] { ChangeState(); }, FirstStepDelay);
}

void TutorialManager::Load() {
    _tutorialState = static_cast<TutorialStates>(_settings->GetInt(TutorialProgressKey, 0));
}

void TutorialManager::Save() {
    _settings->SetInt(TutorialProgressKey, static_cast<std::int32_t>(_tutorialState));
}

void TutorialManager::ChangeState() {
    const auto index = static_cast<std::int32_t>(_tutorialState);
    // Must come before the lookup: Hints has ten entries for the steps 0 to 9, so a new step needs
    // its hint at the same position.
    if (index < 0 || index > static_cast<std::int32_t>(TutorialStates::Finished))
        throw std::out_of_range("_tutorialState");
    _infoText = Hints[index];
    UI::Tutorial::TutorialWindow& window = *_tutorialWindow;
    switch (_tutorialState) {
        case TutorialStates::BuyFirstWeapon:
        case TutorialStates::BuySecondWeapon:
        case TutorialStates::BuyThirdWeapon:
            window.SetState(TutorialWindowState::BuyWeapon, _infoText);
            SubscribeOnce(*this, window.OnWeaponBuy, [this] { NextState(true); });
            return;
        case TutorialStates::StartFirstLevel:
        case TutorialStates::StartSecondLevel: StartLevelStep(); return;
        case TutorialStates::MergeWeapons: StartRoutine(MergeTutorial()); return;
        case TutorialStates::OpenUpgradeMenu:
            window.SetState(TutorialWindowState::UpgradePanel, _infoText);
            // Not saved: a restart before the upgrade is bought opens the menu again.
            SubscribeOnce(*this, window.OnUpgradeMenuOpen, [this] { NextState(false); });
            return;
        case TutorialStates::UpgradeDamage:
            window.SetState(TutorialWindowState::UpgradeDamage, _infoText);
            SubscribeOnce(*this, window.OnUpgradeDamage, [this] { NextState(true); });
            return;
        case TutorialStates::CloseUpgradeWindow:
            window.SetState(TutorialWindowState::CLoseUpgradeWindow, _infoText);
            SubscribeOnce(*this, window.OnUpgradeClose, [this] { NextState(true); });
            return;
        case TutorialStates::Finished: window.SetState(TutorialWindowState::Nothing, _infoText); return;
    }
}

void TutorialManager::NextState(bool isSaving) {
    // Relies on the enum values being consecutive: MergeWeapons, 3, becomes StartSecondLevel, 4.
    // Finished arms no listener, so the count does not run past it from here.
    _tutorialState = static_cast<TutorialStates>(static_cast<std::int32_t>(_tutorialState) + 1);
    ChangeState();
    // Stores the new step after it has been shown. With false the older number stays: opening the
    // upgrade menu moves from 5 to 6 but leaves 5 stored, and buying the upgrade then stores 7.
    if (isSaving) Save();
}

void TutorialManager::StartLevelStep() {
    _tutorialWindow->SetState(TutorialWindowState::StartWave, _infoText);
    _gameStateManager->AttackStarted.Subscribe(*this, [this] {
        // Both level steps share this handler, so the step is tested when the attack starts; only
        // the first level arms the tap hint.
        if (_tutorialState == TutorialStates::StartFirstLevel)
            _zombieManager->LastWaveStarted.Subscribe(*this, [this] { TapTutorial(); });
    });
    // The next step shows in the next level's scene.
    _gameStateManager->Victory.Subscribe(*this, [this] {
        // Advances without ChangeState, so nothing new is shown in this scene: a victory in step 1
        // just stores 2. A defeat stores nothing, and the level step comes up again.
        _tutorialState = static_cast<TutorialStates>(static_cast<std::int32_t>(_tutorialState) + 1);
        Save();
    });
}

engine::Routine TutorialManager::MergeTutorial() {
    // After a purchase this routine is started from inside the purchase event; waiting one frame
    // lets that event finish before the arrows appear.
    co_await engine::NextFrame{};
    _tutorialWindow->SetState(TutorialWindowState::MergeWeapons, _infoText);
    _slotManager->ShowTutorialArrows(true);
    SubscribeOnce(*this, _dragManager->OnMerge, [this] {
        _slotManager->ShowTutorialArrows(false);
        NextState(true);
    });
}

void TutorialManager::TapTutorial() {
    // The last wave's announcement comes a moment after the wave starts; a level that ended in
    // that moment must not be frozen under its results.
    if (_gameStateManager->CurrentState() != Game_States::GameState::Battle) return;
    _infoText = TapHint;
    _tutorialWindow->SetState(TutorialWindowState::TapTutorial, _infoText);
    GetTime().SetTimeScale(0.0f);
    // Kept in a member instead of using SubscribeOnce, because it may take several taps to reach
    // the needed power.
    _tapSubscription = _speedUpLogic->OnTapCountChanged.Subscribe(*this, [this] { TapDelegate(); });
}

void TutorialManager::TapDelegate() {
    // Too little power leaves the subscription and the freeze in place, so the next tap change is
    // judged again.
    if (_speedUpLogic->EffectPower() < TapPowerToResume) return;
    GetTime().SetTimeScale(1.0f);
    _infoText.clear();
    _tutorialWindow->SetState(TutorialWindowState::Nothing, _infoText);
    _speedUpLogic->OnTapCountChanged.Unsubscribe(_tapSubscription);
}

}  // namespace Scripts::Tutorial
