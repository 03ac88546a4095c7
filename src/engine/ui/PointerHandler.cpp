/*
 * Climbs from the node to the root, testing each object's components in order; a disabled handler
 * does not end the climb, so one further up can take the press.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/Transform.h"

namespace engine {

PointerHandler* PointerHandler::NearestAt(const Transform& node) {
    for (const Transform* at = &node; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Object().Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler != nullptr && handler->IsActiveAndEnabled()) return handler;
        }
    }
    return nullptr;
}

}  // namespace engine
