#pragma once

#include "engine/core/Component.h"
#include "train/CameraManager/CameraType.h"

#include <utility>
#include <vector>

namespace engine {
class VirtualCamera;
}
namespace Scripts::Game_States {
class GameStateManager;
}

namespace Scripts::CameraManager {

// Hands the view to the attack camera when the battle starts; the rig shows the camera of
// highest priority.
class CameraManager final : public engine::Component {
public:
    static constexpr int LivePriority = 100;

    struct Links {
        std::vector<engine::VirtualCamera*> cameras;  // at the index of their CameraType
    };

    explicit CameraManager(Links links) : links(std::move(links)) {}

    const Links links;

    CameraType CurrentCameraType() const { return _currentCameraType; }
    engine::VirtualCamera* CurrentCamera() const { return _currentCamera; }

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    void ChangeCameraPriority(CameraType cameraType);

    CameraType _currentCameraType = CameraType::Menu;
    engine::VirtualCamera* _currentCamera = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
};

}  // namespace Scripts::CameraManager
