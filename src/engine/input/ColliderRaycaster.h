#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class PointerHandler;
class Scene;

// Lets the pointer press 3D colliders seen through the camera on its object. A press that lands
// on no widget (the UI always takes precedence) is cast as a ray from the camera through the
// pointer into the physics world; the nearest collider hit in EventMask() takes it, and from
// there the nearest enabled PointerHandler (a PointerTrigger, say) on its object or a parent.
// That handler then hears the drag and the release exactly as a widget does; the release counts
// as over it when the release's ray hits a collider leading to the same handler. With several
// raycasters in a scene, the first active one in creation order whose ray hits takes the press.
class ColliderRaycaster final : public Component {
public:
    // The layers whose colliders take presses; every layer by default.
    LayerMask EventMask() const { return _eventMask; }
    void SetEventMask(LayerMask mask) { _eventMask = mask; }
    // Whether trigger colliders take presses too; true by default.
    bool HitsTriggers() const { return _hitsTriggers; }
    void SetHitsTriggers(bool hits) { _hitsTriggers = hits; }

    // The nearest collider in the mask under the screen point, seen by this object's camera;
    // none without an active, enabled camera there.
    std::optional<RaycastHit> Raycast(glm::vec2 screenPoint) const;

    // The handler that a press at the screen point reaches through the scene's raycasters (those
    // on its active objects, in creation order), or null; called by the UI event system when no
    // widget took the press.
    static PointerHandler* HandlerAt(const std::vector<ColliderRaycaster*>& raycasters,
                                     glm::vec2 screenPoint);

protected:
    // Once, as the raycaster is added to its scene: the scene's UI event system starts using it.
    void Created() override;

private:
    LayerMask _eventMask = LayerMask::All();
    bool _hitsTriggers = true;
};

}  // namespace engine
