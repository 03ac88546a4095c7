#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {

// What a navigation source adds to the scene's navigation mesh.
enum class NavArea {
    Walkable,  // the top of the box is ground that agents walk on (road, yard)
    Obstacle,  // the box is carved out of the ground, agent radius included
};

// Marks a box of the scene, in its object's local space (scale and rotation included), as
// walkable ground or as an obstacle for the scene's navigation mesh. Sources count while enabled
// on an active object; adding, removing or changing one marks the mesh for a rebuild, which
// happens when the scene's build ends (scene load, Instantiate) or at the next navigation step.
// The box's place is read at the build: moving its object later changes nothing until then.
class NavMeshSource final : public Component {
public:
    NavArea Area() const { return _area; }
    void SetArea(NavArea area);
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    glm::vec3 Size() const { return _size; }
    // Throws std::invalid_argument for a negative or non-finite size.
    void SetSize(glm::vec3 size);

    // The eight corners of the box in world space.
    std::array<glm::vec3, 8> WorldCorners() const;

protected:
    // On enabling: the box joins the scene's navigation sources.
    void Activated() override;
    // On disabling, deactivation or destruction: it leaves them.
    void Deactivated() override;

private:
    void Changed();

    NavArea _area = NavArea::Walkable;
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace engine
