/*
 * Reacts to the start of the attack by dropping every linked camera to priority 0 and then raising
 * the one for the requested type to LivePriority, so a single camera stands out. CurrentCamera is
 * null until that first switch.
 */
#include "train/CameraManager/CameraManager.h"

#include "engine/core/Container.h"
#include "engine/render/VirtualCamera.h"
#include "train/Game_States/GameStateManager.h"

namespace Scripts::CameraManager {

void CameraManager::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
}

void CameraManager::Started() {
    _gameStateManager->AttackStarted.Subscribe(*this,
                                               [this] { ChangeCameraPriority(CameraType::Attack); });
}

void CameraManager::ChangeCameraPriority(CameraType cameraType) {
    _currentCameraType = cameraType;
    for (engine::VirtualCamera* camera : links.cameras) camera->SetPriority(0);
    // at() throws std::out_of_range when the list has no entry for the type: Attack, index 1,
    // needs at least two cameras.
    _currentCamera = links.cameras.at(static_cast<size_t>(cameraType));
    _currentCamera->SetPriority(LivePriority);
}

}  // namespace Scripts::CameraManager
