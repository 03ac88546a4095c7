#pragma once

#include "train/authoring/ShopContent.h"

namespace engine {
class Camera;
class Canvas;
class Scene;
class SceneObject;
}  // namespace engine
namespace Scripts::Resources {
class ServicesInstaller;
}

namespace Scripts::authoring {

// The parts of the scene that prepare a level; BuildTrainScene calls them in its order.

// The slots on the train's roof and their manager.
void BuildSlots(engine::Scene& scene, engine::SceneObject& train, const ShopContent& content,
                Resources::ServicesInstaller& installer);
// The pointer action and the drag through the main camera's collider pointer.
void BuildDrag(engine::Scene& scene, engine::Camera& camera, const ShopContent& content,
               Resources::ServicesInstaller& installer);
// The money label over every window and the layer in which coins fly to it.
void BuildMoneyBar(engine::Scene& scene, engine::Canvas& canvas, engine::Camera& camera,
                   const ShopContent& content, Resources::ServicesInstaller& installer);
// The buy panel and the upgrade panel of the preparation window.
void BuildShop(engine::Scene& scene, engine::SceneObject& window, const ShopContent& content,
               Resources::ServicesInstaller& installer);

}  // namespace Scripts::authoring
