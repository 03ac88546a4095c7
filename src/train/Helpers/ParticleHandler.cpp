/*
 * Ties the return to the particle system's stop; an object without one relies on the lifetime wait
 * in PoolElement.
 */
#include "train/Helpers/ParticleHandler.h"

#include "engine/render/ParticleSystem.h"

namespace Scripts::Helpers {

void ParticleHandler::Created() {
    PoolElement::Created();
    if (auto* particles = GetComponent<engine::ParticleSystem>())
        particles->Stopped.Subscribe(*this, [this] { ReleaseToPool(); });
}

}  // namespace Scripts::Helpers
