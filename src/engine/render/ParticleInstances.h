#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Scene;

// Every live particle of a scene's running particle systems, in world space, ready to be drawn
// as camera-facing quads.
class ParticleInstances final {
public:
    struct Instance {
        glm::vec3 position{0.0f};
        float size = 1.0f;
        Color color{1.0f};
    };

    void Collect(const Scene& scene);
    const std::vector<Instance>& Instances() const { return _instances; }

private:
    std::vector<Instance> _instances;
};

}  // namespace engine
