/*
 * Places followers through a static helper that works only on its arguments, so another controller
 * can pass its own lists and count.
 */
#include "castle/LevelOneController.h"

#include "engine/core/Scene.h"

#include <algorithm>

void LevelOneController::SpawnAtMarkers(engine::Component& owner, const engine::Template* from,
                                        const std::vector<engine::SceneObject*>& markers,
                                        int count) {
    // With count 2 and one marker, min(2, 1) = 1 follower; an empty list gives none.
    const int available = std::min(count, static_cast<int>(markers.size()));
    for (int i = 0; from != nullptr && i < available; ++i) {
        owner.GetScene().Instantiate(*from,
                                     markers[static_cast<size_t>(i)]->GetTransform().Position(),
                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &owner.GetTransform());
    }
    // Runs even when the template is null and nothing was created.
    for (engine::SceneObject* marker : markers) marker->SetActive(false);
}

void LevelOneController::Started() {
    SpawnAtMarkers(*this, TypeModren, SpawnController, 2);
}
