/*
 * Flattens the particles of all enabled systems into one list, rebuilt on each Collect; a system
 * that has stopped emitting still contributes those left alive.
 */
#include "engine/render/ParticleInstances.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleInstances::Collect(const Scene& scene) {
    _instances.clear();
    for (const ParticleSystem* system : scene.FindAll<ParticleSystem>()) {
        if (!system->Enabled()) continue;
        const bool local = system->Settings().simulationSpace == SimulationSpace::Local;
        const Transform& transform = system->GetTransform();
        for (const ParticleSystem::Particle& particle : system->Particles()) {
            // Local particles follow the object through its transform; World ones were already
            // placed when emitted.
            const glm::vec3 position =
                local ? transform.TransformPoint(particle.position) : particle.position;
            _instances.push_back({position, particle.size, particle.color});
        }
    }
}

}  // namespace engine
