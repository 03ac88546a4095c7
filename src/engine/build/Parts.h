#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

// Builders for the pieces a 3D scene is put together from.
namespace engine::build {

// A child drawn with the mesh and material, at `localPosition` in the parent's frame.
SceneObject& Part(SceneObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, glm::vec3 localPosition);
// An empty object at a world position, under `parent` when one is given.
SceneObject& Marker(Scene& scene, const std::string& name, glm::vec3 position,
                    Transform* parent = nullptr);

}  // namespace engine::build
