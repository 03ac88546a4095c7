#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class NavMesh;

// Walks its object over the scene's navigation mesh. Enabled on an active object it joins the
// scene's crowd at the point of the mesh nearest to its object; every fixed step (before physics)
// the crowd steers it along its path towards the destination, avoiding the other agents, and
// writes its object's world position (and, with UpdateRotation, its turn about the vertical
// axis). Placing the object elsewhere by its transform warps the agent there. Disabled, it leaves
// the crowd and its object stays where it is; its settings and destination are kept, its motion
// is not. Speeds in world units per second, the angular speed in degrees per second.
class NavMeshAgent final : public Component {
public:
    // Where a destination's path stands.
    enum class PathStatus {
        None,      // no destination, or it was reset
        Complete,  // the path reaches the destination
        Partial,   // the destination cannot be reached: the path ends at the nearest point that can
    };

    // Sets the point to walk to, moved to the nearest point of the mesh. False (and nothing
    // changes) when the agent is not in the crowd or no mesh lies within NavMesh::SearchDistance.
    bool SetDestination(glm::vec3 target);
    // The destination as the mesh clamped it; the object's position when there is none.
    glm::vec3 Destination() const;
    // Drops the destination; the agent slows down to a stop.
    void ResetPath();
    PathStatus Status() const { return _status; }
    bool HasPath() const { return _status != PathStatus::None; }

    // Moves the agent and its object to the point of the mesh nearest to `position`, at rest.
    // False when the agent is not in the crowd or no mesh is near.
    bool Warp(glm::vec3 position);

    // The agent stops once the remaining distance is within this; 0 by default.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);
    // The top speed; 3.5 by default.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // How fast the speed changes, in world units per second squared; 8 by default.
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    // How fast the object turns to face its motion; 120 by default.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    // Whether the agent turns its object to face its motion; true by default.
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }
    // The size the crowd keeps between agents; 0.5 and 2 by default.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // Setters above refuse negative or non-finite values with std::invalid_argument.

    // A stopped agent keeps its path but slows down to a stop; clearing the flag walks on.
    bool IsStopped() const { return _stopped; }
    void SetIsStopped(bool stopped);

    // The velocity of the last step; zero when disabled, stopped or arrived.
    glm::vec3 Velocity() const { return _velocity; }
    // Along the path to the destination as far as the path is known; 0 without a path.
    float RemainingDistance() const { return _remainingDistance; }
    // A path whose remaining distance is within the stopping distance.
    bool HasArrived() const;
    // Whether the agent is in the crowd (enabled, active, and a mesh is near its object).
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

protected:
    // On enabling: joins the crowd where its object stands.
    void Activated() override;
    // On disabling, deactivation or destruction: leaves the crowd; the object stays.
    void Deactivated() override;

private:
    friend class NavMesh;
    friend class NavCrowd;

    void ParametersChanged();
    NavMesh& Mesh() const;

    float _stoppingDistance = 0.0f;
    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _updateRotation = true;
    bool _stopped = false;
    PathStatus _status = PathStatus::None;
    glm::vec3 _destination{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _written{0.0f};  // the position the crowd last wrote, to tell placements apart
    float _remainingDistance = 0.0f;
    bool _arrived = false;
    int _crowdIndex = -1;
};

}  // namespace engine
