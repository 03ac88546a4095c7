#include "app/bots/TrainBot.h"

#include "app/bots/TrainAutoplay.h"
#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGroup.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Slot_Logic/Slot.h"
#include "train/Slot_Logic/SlotManager.h"
#include "train/UI/Buttons/BuyButton.h"
#include "train/UI/Displays/MultiplierBar.h"
#include "train/Units/ZombieManager.h"
#include "train/Weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace app {

namespace {

using Scripts::Game_States::GameState;
using Scripts::UI::Buttons::BuyButton;
using Scripts::UI::Buttons::ButtonBuyState;

// The tutorial's pointers and the buttons they point at.
constexpr std::pair<const char*, const char*> TutorialPointers[] = {
    {"WeaponPointer", "BuyWeaponButton"},
    {"StartWavePointer", "StartButton"},
    {"UpgradeButtonPointer", "UpgradeButton"},
    {"UpgradeDamagePointer", "DamageUpgrade"},
};

constexpr float SettleSeconds = 1.2f;  // the loading cover fades and the windows open
constexpr float ButtonPause = 0.3f;
constexpr float DragPause = 0.7f;  // the dropped turrets glide into place
constexpr float TapInterval = 0.15f;
// High on the screen, above the train: a tap there lands on no turret and no button.
constexpr float TapHeight = 0.2f;

}  // namespace

TrainBot::TrainBot(TrainAutoplay& session) : _session(session) {}

TrainBot::~TrainBot() = default;

void TrainBot::Inject(engine::Container& container) {
    _input = &container.Resolve<engine::Input>();
    _states = &container.Resolve<Scripts::Game_States::GameStateManager>();
    _slots = &container.Resolve<Scripts::Slot_Logic::SlotManager>();
}

void TrainBot::Started() {
    _script = std::make_unique<engine::ScriptedInput>(*_input);
    _camera = Find("MainCamera").GetComponent<engine::Camera>();
    engine::Container& services = GetScene().GetContainer();
    _record.level = services.Resolve<Scripts::Levels::LevelManager>().CurrentLevel();
    auto& wallet = services.Resolve<Scripts::Money_Logic::MoneyWallet>();
    _lastMoney = wallet.MoneyCount();
    _record.moneyBefore = std::llround(_lastMoney);
    wallet.MoneyCountChanged.Subscribe(*this, [this](double balance) { _lastMoney = balance; });
    _states->AttackStarted.Subscribe(*this, [this] {
        _battleStart = GetTime().GameTime();
        for (const Scripts::Slot_Logic::Slot* slot : _slots->links.slots) {
            if (slot->GetCurrentLevel() >= 0) _record.turrets.push_back(slot->GetCurrentLevel());
        }
    });
    auto& zombies = services.Resolve<Scripts::Units::ZombieManager>();
    const auto ended = [this, &zombies](bool won) {
        _ended = true;
        _record.won = won;
        _record.seconds = GetTime().GameTime() - _battleStart;
        for (const Scripts::Units::ZombieType kind : zombies.DeadZombies())
            ++_record.killed.at(static_cast<size_t>(kind));
    };
    _states->Victory.Subscribe(*this, [ended] { ended(true); });
    _states->Fail.Subscribe(*this, [ended] { ended(false); });
    _pause = SettleSeconds;
}

void TrainBot::Destroyed() {
    _script.reset();
    if (!_ended) return;
    _record.moneyAfter = std::llround(_lastMoney);
    if (_session.LevelEnded(_record)) GetScene().GetContainer().Resolve<engine::Application>().Quit();
}

void TrainBot::Step() {
    if (!_script->Idle()) return;
    _pause -= GetTime().UnscaledDeltaTime();
    if (_pause > 0.0f) return;
    switch (_states->CurrentState()) {
        case GameState::PrepareToBattle:
            Prepare();
            return;
        case GameState::Battle:
            TapForSpeed();
            return;
        case GameState::Victory:
        case GameState::Fail:
            Results();
            return;
    }
}

// Merges first, since a merge frees a slot; then a turret; then upgrades; then the battle.
void TrainBot::Prepare() {
    if (FollowTutorial()) return;
    if (_session.settings.policy == AutoplayPolicy::Buyer) {
        if (UseUpgradePanel()) return;
        if (const auto pair = EqualTurrets()) {
            DragTurret(pair->first, pair->second);
            return;
        }
        if (Affordable(*Find("BuyWeaponButton").GetComponent<BuyButton>())) {
            Press("BuyWeaponButton", ButtonPause);
            return;
        }
        // The notice stays on for finished upgrades whose last price the wallet holds.
        if (Shown("UpgradeButton", "Notif") && CheapestUpgrade() != nullptr) {
            Press("UpgradeButton", ButtonPause);
            return;
        }
    }
    Press("StartButton", ButtonPause);
}

// Whatever its policy, the bot does what the tutorial asks: a shown pointer is pressed; a hint
// without a pointer asks to close the open upgrade panel, or else to merge two turrets.
bool TrainBot::FollowTutorial() {
    for (const auto& [pointer, button] : TutorialPointers) {
        if (!Shown("TutorialWindow", pointer)) continue;
        Press(button, ButtonPause);
        return true;
    }
    if (!Shown("TutorialWindow", "TutorialTextBox")) return false;
    if (WindowShown("UpgradePanel")) {
        Press("CloseUpgradeButton", ButtonPause);
        return true;
    }
    if (const auto pair = EqualTurrets()) {
        DragTurret(pair->first, pair->second);
        return true;
    }
    return false;
}

// While the upgrade panel is open: the cheapest upgrade it can pay, else back.
bool TrainBot::UseUpgradePanel() {
    if (!WindowShown("UpgradePanel")) return false;
    const char* cheapest = CheapestUpgrade();
    Press(cheapest ? cheapest : "CloseUpgradeButton", ButtonPause);
    return true;
}

// The name of the cheapest upgrade the wallet can pay; null when there is none.
const char* TrainBot::CheapestUpgrade() const {
    const char* cheapest = nullptr;
    int price = 0;
    for (const char* name : {"DamageUpgrade", "SpeedUpgrade", "IncomeUpgrade"}) {
        const BuyButton& button = *Find(name).GetComponent<BuyButton>();
        if (!Affordable(button)) continue;
        if (cheapest == nullptr || button.CurrentPrise() < price) {
            cheapest = name;
            price = button.CurrentPrise();
        }
    }
    return cheapest;
}

// Two turrets of one level below the highest, the first such pair in slot order.
std::optional<std::pair<int, int>> TrainBot::EqualTurrets() const {
    const auto& slots = _slots->links.slots;
    const int highest =
        GetScene().GetContainer().Resolve<Scripts::Weapons::WeaponManager>().MaxWeaponLevel();
    for (size_t a = 0; a < slots.size(); ++a) {
        const int level = slots[a]->GetCurrentLevel();
        if (level < 0 || level >= highest) continue;
        for (size_t b = a + 1; b < slots.size(); ++b) {
            if (slots[b]->GetCurrentLevel() == level)
                return std::pair{static_cast<int>(a), static_cast<int>(b)};
        }
    }
    return std::nullopt;
}

void TrainBot::DragTurret(int from, int to) {
    const auto screenOf = [this](int index) {
        const auto& slot = *_slots->links.slots[static_cast<size_t>(index)];
        const glm::vec3 point = _camera->WorldToScreenPoint(slot.links.weaponPosition->Position());
        return glm::vec2(point.x, point.y);
    };
    _script->PressAt(screenOf(from));
    _script->MoveTo(screenOf(to));
    _script->MoveTo(screenOf(to));
    _script->Release();
    _pause = DragPause;
}

void TrainBot::Press(const char* buttonName, float pause) {
    _script->Tap(*Find(buttonName).GetComponent<engine::Button>());
    _pause = pause;
}

// Taps while the game says taps count; the idle bot taps only when the tutorial's tap hint
// holds the game still, since nothing else would release it.
void TrainBot::TapForSpeed() {
    if (_session.settings.policy != AutoplayPolicy::Buyer &&
        !Shown("TutorialWindow", "TutorialTextBox"))
        return;
    if (!Shown("GameWindow", "TapNotification")) return;
    _script->TapAt({static_cast<float>(_input->ScreenWidth()) * 0.5f,
                    static_cast<float>(_input->ScreenHeight()) * TapHeight});
    _pause = TapInterval;
}

// The buyer waits for the pointer over the best zone, then multiplies; the idle bot restarts.
void TrainBot::Results() {
    if (_resultsPressed || !WindowShown("ResultsWindow")) return;
    if (_session.settings.policy == AutoplayPolicy::Idle) {
        Press("RestartButton", ButtonPause);
        _resultsPressed = true;
        return;
    }
    const auto& bar = *Find("MultiplierBar").GetComponent<Scripts::UI::Displays::MultiplierBar>();
    float best = 0.0f;
    for (const auto& zone : bar.links.multipliers) best = std::max(best, zone.value);
    if (bar.GetMultiplayer() < best) return;
    Press("MultiplyButton", ButtonPause);
    _resultsPressed = true;
}

// As the scene finds it: a hidden object is not found, so one found before counts only while
// it is shown.
engine::SceneObject& TrainBot::Find(const char* name) const {
    const auto known = std::find_if(_found.begin(), _found.end(), [name](const auto& entry) {
        return std::strcmp(entry.first, name) == 0;
    });
    if (known != _found.end() && known->second && known->second->ActiveInHierarchy())
        return *known->second;
    engine::SceneObject* object = GetScene().FindByName(name);
    if (object == nullptr) throw std::logic_error(std::string("the train scene has no ") + name);
    if (known != _found.end()) {
        known->second = object;
    } else {
        _found.emplace_back(name, object);
    }
    return *object;
}

// Hidden objects are not found by name; their parents are.
bool TrainBot::Shown(const char* parentName, const char* childName) const {
    const engine::Transform* child = Find(parentName).GetTransform().Find(childName);
    return child != nullptr && child->Object().ActiveInHierarchy();
}

bool TrainBot::WindowShown(const char* name) const {
    const auto& group = *Find(name).GetComponent<engine::UiGroup>();
    return group.Interactable() && group.Alpha() > 0.99f;
}

bool TrainBot::Affordable(const BuyButton& button) {
    return button.ButtonState() == ButtonBuyState::BuyWithMoney && button.CanBeBought();
}

}  // namespace app
