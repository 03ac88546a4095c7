/*
 * Turns a screen point into the PointerHandler behind the nearest 3D collider there. Raycasters
 * register with the scene's UI event system on creation, and HandlerAt walks the list it is given,
 * casting through each one's camera.
 */
#include "engine/input/ColliderRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

std::optional<RaycastHit> ColliderRaycaster::Raycast(glm::vec2 screenPoint) const {
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // The ray reaches as far as the depth between the clip planes.
    return GetScene().Physics().Raycast(
        ray, camera->FarClipPlane() - camera->NearClipPlane(), _eventMask,
        _hitsTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore);
}

void ColliderRaycaster::Created() {
    GetScene().Ui().Listen(*this);
}

PointerHandler* ColliderRaycaster::HandlerAt(const std::vector<ColliderRaycaster*>& raycasters,
                                             glm::vec2 screenPoint) {
    if (raycasters.empty()) return nullptr;
    // Colliders moved since the last physics step are seen where they are now.
    raycasters.front()->GetScene().Physics().SyncTransforms();
    for (const ColliderRaycaster* raycaster : raycasters) {
        if (!raycaster->Enabled()) continue;
        const std::optional<RaycastHit> hit = raycaster->Raycast(screenPoint);
        // The first hit ends the search even if NearestAt finds no handler, so a collider without
        // one still blocks the raycasters after it.
        if (hit) return PointerHandler::NearestAt(hit->collider->GetTransform());
    }
    return nullptr;
}

}  // namespace engine
