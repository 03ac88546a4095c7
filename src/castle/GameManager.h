#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class BooleanManager;
class UIController;

// The run's flow: the loading overlay, the start, the key pickups, the switch to the battle
// panels, the start of the fight and the victory panel.
class GameManager final : public engine::Component {
public:
    engine::SceneObject* LoadingScreen = nullptr;
    engine::SceneObject* GamePlayUI = nullptr;
    engine::SceneObject* GameKey = nullptr;
    engine::SceneObject* KeyEffect = nullptr;
    std::vector<engine::AudioSource*> ListSource;
    engine::Transform* CameraPositionCastle = nullptr;

    // Bound to UI controls.
    void StartGame();
    void StartFight();
    void CheckedTaked();
    void OpenSettings();
    void OpenSpin();

    // The battle panels, 3 seconds after the hero reached the castle.
    void CheckBattleMode();
    // A key was touched: the hero or a follower sets the pending flag and starts the pickup.
    void PickUpKey();
    // One of the hit and death sounds, at random.
    void PlayRandomSource();

    int CurrentKey() const { return _currentKey; }
    bool CheckLoadedKey() const { return _checkLoadedKey; }

protected:
    // At creation: the managers on the same object.
    void Created() override;
    // When first enabled: the loading overlay goes up.
    void Started() override;
    // Every frame: the victory panel once the run is over.
    void Step() override;

private:
    engine::Routine LoadingClose();
    void StepKeyCounter();

    BooleanManager* _managerBool = nullptr;
    UIController* _controllerUI = nullptr;
    int _currentKey = 1;
    bool _checkLoadedKey = true;
};
