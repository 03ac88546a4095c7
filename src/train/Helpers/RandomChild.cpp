/*
 * Draws one index and sets each child active or inactive by comparing with it, so a child left
 * active in the template is hidden too.
 */
#include "train/Helpers/RandomChild.h"

#include "engine/core/Transform.h"
#include "engine/util/Random.h"

namespace Scripts::Helpers {

void RandomChild::Created() {
    engine::Transform& transform = GetTransform();
    const int chosen = engine::Random::Range(0, transform.ChildCount());
    for (int i = 0; i < transform.ChildCount(); ++i)
        transform.GetChild(i).Object().SetActive(i == chosen);
}

}  // namespace Scripts::Helpers
