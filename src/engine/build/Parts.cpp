/*
 * Creates scene objects and places them: one builder sets a local position and adds a mesh
 * component, the other sets a world position and adds nothing.
 */
#include "engine/build/Parts.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshView.h"

namespace engine::build {

SceneObject& Part(SceneObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, glm::vec3 localPosition) {
    // The child is made in the parent's own scene, so the two cannot end up in different scenes.
    SceneObject& part = parent.GetScene().CreateObject(name, &parent.GetTransform());
    part.GetTransform().SetLocalPosition(localPosition);
    part.AddComponent<MeshView>(std::move(mesh), std::move(material));
    return part;
}

SceneObject& Marker(Scene& scene, const std::string& name, glm::vec3 position, Transform* parent) {
    SceneObject& marker = scene.CreateObject(name, parent);
    marker.GetTransform().SetPosition(position);
    return marker;
}

}  // namespace engine::build
