/*
 * Answers buttons and pickups by switching panels and by sending the units into the fight. It
 * needs BooleanManager and UIController on its own object: both are fetched at creation and used
 * without a null test. StartGame raises the shared start flag, CheckBattleMode swaps in the battle
 * panels, StartFight starts the fighters, and Step shows the victory panel once the finish flag is
 * up. A key pickup runs alongside as a timed routine.
 */
#include "castle/GameManager.h"

#include "castle/BooleanManager.h"
#include "castle/CastleLookups.h"
#include "castle/DataManager.h"
#include "castle/MainCharacterController.h"
#include "castle/ManagerMouseClick.h"
#include "castle/Melee2Controller.h"
#include "castle/SceneContract.h"
#include "castle/SpiderEnemy.h"
#include "castle/UICamnvas.h"
#include "castle/UIController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

namespace {

constexpr float KeyEffectSeconds = 0.4f;

void SetAllActive(const std::vector<engine::SceneObject*>& objects, bool active) {
    for (engine::SceneObject* object : objects) object->SetActive(active);
}

}  // namespace

void GameManager::Created() {
    _managerBool = GetComponent<BooleanManager>();
    _controllerUI = GetComponent<UIController>();
}

void GameManager::Started() {
    if (GamePlayUI != nullptr) GamePlayUI->SetActive(false);
    if (LoadingScreen != nullptr) LoadingScreen->SetActive(true);
}

void GameManager::Step() {
    // Repeated every frame after the finish, so a panel hidden by something else comes back.
    if (_managerBool->GameFinish && _controllerUI->PanelVectory != nullptr)
        _controllerUI->PanelVectory->SetActive(true);
}

void GameManager::StartGame() {
    // This flag is what lets BooleanManager's Step begin looking for the castle totals.
    _managerBool->GameStart = true;
    SetAllActive(_controllerUI->StartGamePanel, true);
    SetAllActive(_controllerUI->HomePanelGame, false);
    if (GetScene().FindByName(SceneContract::Key) != nullptr && GameKey != nullptr)
        GameKey->SetActive(true);
    if (auto* mouse = GetComponent<ManagerMouseClick>()) mouse->PointerDown();
}

void GameManager::CheckedTaked() {
    PickUpKey();
}

void GameManager::PickUpKey() {
    _checkLoadedKey = true;
    StartRoutine(LoadingClose());
}

engine::Routine GameManager::LoadingClose() {
    // The touched key goes only at the end of its frame, so it is still found here.
    if (GetScene().FindByName(SceneContract::Key) != nullptr && KeyEffect != nullptr)
        KeyEffect->SetActive(true);
    co_await engine::WaitSeconds{KeyEffectSeconds};
    if (KeyEffect != nullptr) KeyEffect->SetActive(false);
    // The flag makes pickups that overlap count once: if a second routine starts within the 0.4
    // seconds, the first to arrive here clears the flag at its end and the other leaves.
    if (!_checkLoadedKey) co_return;
    StepKeyCounter();
    // Asked again after the pause, when the touched key is gone, so this holds only if no other
    // key is left in the scene.
    if (GetScene().FindByName(SceneContract::Key) == nullptr && GameKey != nullptr) {
        CastleLookups::Play(GameKey->GetComponent<engine::Animator>(),
                            SceneContract::KeyMoveBackReverse);
        if (KeyEffect != nullptr) KeyEffect->GetTransform().SetParent(&GameKey->GetTransform());
    }
    _checkLoadedKey = false;
}

void GameManager::StepKeyCounter() {
    auto* data = GetComponent<DataManager>();
    const auto show = [](engine::SceneObject* icon) {
        if (icon != nullptr) icon->SetActive(true);
    };
    // The icon belongs to the value before the step. Starting from 1 the counter runs 1, 2, 3, 2,
    // 3; a value outside 1 to 3 shows nothing and stays as it is.
    switch (_currentKey) {
        case 1:
            if (data != nullptr) show(data->KeyOne);
            _currentKey = 2;
            break;
        case 2:
            if (data != nullptr) show(data->KeyTwo);
            _currentKey = 3;
            break;
        case 3:
            // The third key shows the first icon again and leaves the counter at 2, not 1.
            if (data != nullptr) {
                show(data->KeyThree);
                show(data->KeyOne);
            }
            _currentKey = 2;
            break;
        default:
            break;
    }
}

void GameManager::OpenSettings() {
    // The flag is flipped and the panel set from it, so a panel switched elsewhere falls back into
    // step with the flag on the next press.
    _managerBool->GameSettings = !_managerBool->GameSettings;
    if (_controllerUI->PanelSettings != nullptr)
        _controllerUI->PanelSettings->SetActive(_managerBool->GameSettings);
}

void GameManager::OpenSpin() {
    _managerBool->GameSpin = !_managerBool->GameSpin;
    if (_controllerUI->PanelSpin != nullptr)
        _controllerUI->PanelSpin->SetActive(_managerBool->GameSpin);
}

void GameManager::CheckBattleMode() {
    SetAllActive(_controllerUI->StartGamePanel, false);
    SetAllActive(_controllerUI->HomePanelGame, false);
    // Comes after the two hiding calls, so an object listed in an earlier set as well as this one
    // ends up active.
    SetAllActive(_controllerUI->BattlePanel, true);
    if (auto* canvas = GetComponent<UICamnvas>(); canvas != nullptr && canvas->LevelUI != nullptr)
        canvas->LevelUI->GetObject().SetActive(false);
}

void GameManager::StartFight() {
    engine::Scene& scene = GetScene();
    CastleLookups::PlaySound(scene, SceneContract::StartFightSound);
    for (Melee2Controller* follower : scene.FindAll<Melee2Controller>()) follower->EnterFight();
    for (engine::SceneObject* panel : _controllerUI->BattlePanel) {
        // Hides just the control child; the battle panel around it stays as it is.
        if (engine::Transform* controls = panel->GetTransform().Find(SceneContract::ControlPanel))
            controls->Object().SetActive(false);
    }
    auto* hero = scene.FindFirst<MainCharacterController>();
    if (hero != nullptr) hero->ShowHealthBar();
    for (engine::SceneObject* cell : scene.FindWithTag(SceneContract::PlacedPositionTag))
        cell->SetActive(false);
    if (hero != nullptr) hero->EnterFight();
    for (SpiderEnemy* enemy : scene.FindAll<SpiderEnemy>()) enemy->EnterFight();
}

void GameManager::PlayRandomSource() {
    // An empty list leaves no index to draw.
    if (ListSource.empty()) return;
    // The result indexes the list directly, so the range has to leave out its upper bound: three
    // sources allow 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(ListSource.size()));
    engine::AudioSource* source = ListSource[static_cast<size_t>(index)];
    // A pick that is null or inactive is not drawn again, so a call can pass in silence.
    if (source != nullptr && source->IsActiveAndEnabled()) source->Play();
}
