/*
 * Keeps an agent's settings and path state, and passes changes to the scene's crowd while the
 * agent is in it. Outside the crowd the setters still store their values. Activation and
 * deactivation register the agent with the mesh and remove it, and IsOnNavMesh guards each use of
 * the crowd, which may not exist otherwise.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// The negated comparison also catches NaN; infinity needs the second test. It throws before the
// caller assigns, so the old value stays.
float Checked(float value, const char* name) {
    if (!(value >= 0.0f) || !std::isfinite(value)) throw std::invalid_argument(name);
    return value;
}

}  // namespace

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!IsOnNavMesh()) return false;
    const std::optional<glm::vec3> clamped = Mesh().Crowd().SetDestination(*this, target);
    if (!clamped) return false;
    _destination = *clamped;
    // Makes HasPath true at once; a status of Partial or Complete is left as it is.
    if (_status == PathStatus::None) _status = PathStatus::Complete;
    return true;
}

glm::vec3 NavMeshAgent::Destination() const {
    return HasPath() ? _destination : GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
    // Cleared outside the crowd too, so a disabled agent does not resume the old destination when
    // it joins again.
    _status = PathStatus::None;
    _arrived = false;
    if (IsOnNavMesh()) Mesh().Crowd().ResetPath(*this);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    return IsOnNavMesh() && Mesh().Crowd().Warp(*this, position);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    _stoppingDistance = Checked(distance, "distance");
}

void NavMeshAgent::SetSpeed(float speed) {
    _speed = Checked(speed, "speed");
    ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    _acceleration = Checked(acceleration, "acceleration");
    ParametersChanged();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    _angularSpeed = Checked(degreesPerSecond, "degreesPerSecond");
}

void NavMeshAgent::SetRadius(float radius) {
    _radius = Checked(radius, "radius");
    // A radius beyond what the crowd is laid out for makes the mesh regroup, which brings every
    // agent to rest.
    ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
    _height = Checked(height, "height");
    ParametersChanged();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (_stopped == stopped) return;
    _stopped = stopped;
    if (IsOnNavMesh()) Mesh().Crowd().StoppedChanged(*this);
}

bool NavMeshAgent::HasArrived() const {
    return HasPath() && _arrived;
}

void NavMeshAgent::Activated() {
    Mesh().Add(*this);
}

void NavMeshAgent::Deactivated() {
    Mesh().Remove(*this);
}

void NavMeshAgent::ParametersChanged() {
    if (IsOnNavMesh()) Mesh().ParametersChanged(*this);
}

NavMesh& NavMeshAgent::Mesh() const {
    return GetScene().Navigation();
}

}  // namespace engine
