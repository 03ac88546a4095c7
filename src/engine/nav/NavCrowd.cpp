#include "engine/nav/NavCrowd.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An agent this close to the end of its path has arrived even with no stopping distance: the
// crowd slows down as it nears the end and would only creep closer.
constexpr float ArrivalTolerance = 0.05f;
// A transform further than this from where the crowd put it was placed by someone else.
constexpr float PlacementTolerance = 0.001f;
// A first search this close to a point finds the mesh under it quickly.
constexpr glm::vec3 NearExtents{1.0f, 2.0f, 1.0f};
constexpr float TurnSpeedFloor = 0.001f;
// Flags every agent has at every step; the costly ones are added step by step where they help.
constexpr unsigned char AlwaysFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
// Looking for a shortcut to the corner after next (a ray cast along the path) every eighth step,
// an eighth of the agents at a time: a shortcut is taken at most seven steps (0.14 s) later.
constexpr int ShortcutSteps = 8;
constexpr float CreepingShare = 0.2f;
// The neighbour grid's cells are three times the widest agent's radius: wide enough that an
// agent spans at most four, small enough that a look-up round one meets few others. This is the
// narrowest agent they are laid out for.
constexpr float NarrowestLayout = 0.5f;
constexpr float RetargetShare = 0.05f;

glm::vec3 ToGlm(const float* v) {
    return {v[0], v[1], v[2]};
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = agent.Radius();
    params.height = std::max(agent.Height(), 0.01f);
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.Speed();
    // Neighbours and walls within four radii: room for another agent to come between, which is
    // what avoidance and the crowd's pushing apart need; further ones only cost time to look up.
    params.collisionQueryRange = params.radius * 4.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.updateFlags = AlwaysFlags;
    return params;
}

// Six samples a step (the wanted velocity, half of it, and four others round it) for an agent
// with others near it: enough for fighters closing in on each other, and cheap enough for eighty
// of them. The crowd pushes apart whoever still touches.
dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 1;
    params.adaptiveDepth = 1;
    return params;
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Braking starts early enough to come to rest at the stopping distance.
bool WithinBraking(const NavMeshAgent& agent, float remaining) {
    const float speed = glm::length(agent.Velocity());
    const float braking =
        agent.Acceleration() > 0.0f ? speed * speed / (2.0f * agent.Acceleration()) : 0.0f;
    return remaining <= std::max(agent.StoppingDistance() + braking, ArrivalTolerance);
}

// Where the object stands and how it is turned. The crowd reads them every step; a root
// object's are its local ones, which need no world matrix.
glm::vec3 PositionOf(const Transform& transform) {
    return transform.Parent() != nullptr ? transform.Position() : transform.LocalPosition();
}

glm::quat RotationOf(const Transform& transform) {
    return transform.Parent() != nullptr ? transform.Rotation() : transform.LocalRotation();
}

// The turn about the vertical axis that faces `facing`, a unit direction on the ground (x, z):
// the yaw's cosine is facing.y and its sine facing.x, halved by the half-angle formulas.
glm::quat Facing(glm::vec2 facing) {
    const float halfCos = std::sqrt(std::max(0.0f, (1.0f + facing.y) * 0.5f));
    const float halfSin = std::sqrt(std::max(0.0f, (1.0f - facing.y) * 0.5f));
    return {halfCos, 0.0f, std::copysign(halfSin, facing.x), 0.0f};
}

// Turns the object about the vertical axis towards its motion by at most `maxDegrees`, by
// rotating directions rather than through angles: no arc tangents for eighty agents a step.
void Turn(Transform& transform, glm::vec3 velocity, float maxDegrees) {
    if (std::abs(velocity.x) + std::abs(velocity.z) < TurnSpeedFloor) return;
    const glm::vec2 wanted = glm::normalize(glm::vec2(velocity.x, velocity.z));
    const glm::vec3 forward = RotationOf(transform) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 flat(forward.x, forward.z);
    const float length = glm::length(flat);
    const glm::vec2 current = length > TurnSpeedFloor ? flat / length : glm::vec2(0.0f, 1.0f);
    const float limit = glm::radians(maxDegrees);
    if (limit >= glm::pi<float>() || glm::dot(current, wanted) >= std::cos(limit)) {
        transform.SetRotation(Facing(wanted));
        return;
    }
    // The sine of the wanted yaw less the current one gives the side to turn to.
    const float side = wanted.x * current.y - wanted.y * current.x;
    const float turn = side < 0.0f ? -limit : limit;
    const float cosine = std::cos(turn);
    const float sine = std::sin(turn);
    transform.SetRotation(
        Facing({current.x * cosine + current.y * sine, current.y * cosine - current.x * sine}));
}

}  // namespace

NavCrowd::NavCrowd(NavTiles& tiles, int capacity, float widest)
    : _tiles(tiles),
      _crowd(dtAllocCrowd()),
      _slots(static_cast<size_t>(capacity)),
      _widest(std::max(widest, NarrowestLayout)) {
    _crowd->init(capacity, _widest, &tiles.Mesh());
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    _crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(_crowd);
}

NavCrowd::Joined NavCrowd::Join(NavMeshAgent& agent) {
    if (agent.Radius() > _widest) return Joined::TooWide;
    const std::optional<NavPoint> place = Nearest(agent.GetTransform().Position());
    if (!place) return Joined::OffMesh;
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int index = _crowd->addAgent(&place->position.x, &params);
    if (index < 0) return Joined::Full;
    Slot& slot = _slots[static_cast<size_t>(index)];
    slot = Slot{&agent, 0, false, true, glm::vec3(0.0f)};
    agent._crowdIndex = index;
    agent._velocity = glm::vec3(0.0f);
    agent.GetTransform().SetPosition(place->position);
    agent._written = agent.GetTransform().Position();
    if (agent.HasPath()) {
        const std::optional<NavPoint> destination = Nearest(agent._destination);
        slot.destination = destination ? destination->polygon : 0;
        slot.destinationChanged = destination.has_value();
        if (!destination) agent._status = NavMeshAgent::PathStatus::None;
    }
    return Joined::Yes;
}

void NavCrowd::Leave(NavMeshAgent& agent) {
    _crowd->removeAgent(agent._crowdIndex);
    _slots[static_cast<size_t>(agent._crowdIndex)] = Slot{};
    agent._crowdIndex = -1;
    agent._velocity = glm::vec3(0.0f);
}

bool NavCrowd::Warp(NavMeshAgent& agent, glm::vec3 position) {
    if (!Nearest(position)) return false;
    Leave(agent);
    agent.GetTransform().SetPosition(position);
    return Join(agent) == Joined::Yes;
}

std::optional<glm::vec3> NavCrowd::SetDestination(NavMeshAgent& agent, glm::vec3 target) {
    Slot& slot = SlotOf(agent);
    // A destination set every step mostly stays over the polygon it was on.
    std::optional<NavPoint> destination = _tiles.Over(slot.destination, target);
    if (!destination) destination = Nearest(target);
    if (!destination) return std::nullopt;
    slot.destination = destination->polygon;
    slot.destinationChanged = true;
    return destination->position;
}

void NavCrowd::ResetPath(NavMeshAgent& agent) {
    SlotOf(agent).destinationChanged = false;
    Hold(agent._crowdIndex);
}

bool NavCrowd::ParametersChanged(NavMeshAgent& agent) {
    if (agent.Radius() > _widest) return false;
    const dtCrowdAgentParams params = ParamsOf(agent);
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
    return true;
}

void NavCrowd::StoppedChanged(NavMeshAgent& agent) {
    if (agent.IsStopped()) {
        Hold(agent._crowdIndex);
    } else if (agent.HasPath()) {
        SlotOf(agent).destinationChanged = true;
    }
}

void NavCrowd::Step(float fixedDelta) {
    for (size_t index = 0; index < _slots.size(); ++index) {
        if (_slots[index].agent != nullptr) Steer(static_cast<int>(index));
    }
    for (size_t index = 0; index < _slots.size(); ++index) {
        if (_slots[index].agent != nullptr) ChooseWork(static_cast<int>(index));
    }
    ++_steps;
    _crowd->update(fixedDelta, nullptr);
    for (size_t index = 0; index < _slots.size(); ++index) {
        if (_slots[index].agent != nullptr) Follow(static_cast<int>(index), fixedDelta);
    }
}

NavCrowd::Slot& NavCrowd::SlotOf(const NavMeshAgent& agent) {
    return _slots[static_cast<size_t>(agent._crowdIndex)];
}

std::optional<NavPoint> NavCrowd::Nearest(glm::vec3 point) const {
    std::optional<NavPoint> nearest = _tiles.Nearest(point, NearExtents);
    return nearest ? nearest : _tiles.Nearest(point, NavMesh::SearchExtents());
}

// Avoidance only for an agent that had other agents near it in the last step: alone, it would
// only round its wanted velocity to the nearest of its samples. Walls alone do not ask for it:
// the mesh already keeps the agent's radius from them, and sampling against them too made an
// agent bound for the mesh's edge (a partial path's end) sway along it instead of stopping.
void NavCrowd::ChooseWork(int index) {
    dtCrowdAgent& crowdAgent = *_crowd->getEditableAgent(index);
    unsigned char flags = AlwaysFlags;
    if (crowdAgent.nneis > 0) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if ((_steps + static_cast<unsigned>(index)) % ShortcutSteps == 0)
        flags |= DT_CROWD_OPTIMIZE_VIS;
    crowdAgent.params.updateFlags = flags;
}

void NavCrowd::Hold(int index) {
    const float still[3] = {0.0f, 0.0f, 0.0f};
    _crowd->requestMoveVelocity(index, still);
    _slots[static_cast<size_t>(index)].holding = true;
}

// Before the crowd moves: placements, and destinations set since the last step.
void NavCrowd::Steer(int index) {
    Slot& slot = _slots[static_cast<size_t>(index)];
    NavMeshAgent& agent = *slot.agent;
    const glm::vec3 placed = PositionOf(agent.GetTransform());
    if (glm::distance(placed, agent._written) > PlacementTolerance) {
        Warp(agent, placed);
        index = agent._crowdIndex;
        if (index < 0) return;
    }
    Slot& current = _slots[static_cast<size_t>(index)];
    if (!current.destinationChanged || agent.IsStopped()) return;
    current.destinationChanged = false;
    dtCrowdAgent& crowdAgent = *_crowd->getEditableAgent(index);
    const glm::vec3 at = ToGlm(crowdAgent.npos);
    const float straight = glm::distance(at, agent._destination);
    if (straight <= std::max(agent.StoppingDistance(), ArrivalTolerance)) {
        Hold(index);
        agent._arrived = true;
        agent._remainingDistance = straight;
        current.pathEnd = agent._destination;
        return;
    }
    agent._arrived = false;
    if (!current.holding && crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID &&
        (NearTarget(crowdAgent, agent._destination, straight) ||
         SlideTarget(crowdAgent, current.destination, agent._destination))) {
        return;
    }
    const bool sameTarget = !current.holding && crowdAgent.targetRef == current.destination;
    if (sameTarget && Pending(crowdAgent.targetState)) {
        dtVcopy(crowdAgent.targetPos, &agent._destination.x);
        return;
    }
    _crowd->requestMoveTarget(index, current.destination, &agent._destination.x);
    current.holding = false;
}

// A destination that moved by a small share of the way to it leaves the path as it is: the
// agent heads a few degrees off at most, less the nearer it comes, and a chased fighter far
// away costs no path work every step.
bool NavCrowd::NearTarget(const dtCrowdAgent& crowdAgent, glm::vec3 destination, float straight) {
    return glm::distance(ToGlm(crowdAgent.targetPos), destination) <= RetargetShare * straight;
}

// A target that moved, as a chased fighter does every step, slides the path's end along the
// mesh to it instead of a new search, which would restart the path from a short first stretch.
// A slide into another polygon that does not reach it (a wall between) leaves it to a search.
bool NavCrowd::SlideTarget(dtCrowdAgent& crowdAgent, dtPolyRef polygon, glm::vec3 target) {
    const bool samePolygon = crowdAgent.targetRef == polygon;
    const bool slid =
        crowdAgent.corridor.moveTargetPosition(&target.x, &_tiles.Query(), &_tiles.Filter());
    if (!samePolygon && (!slid || crowdAgent.corridor.getLastPoly() != polygon)) return false;
    crowdAgent.targetRef = polygon;
    if (crowdAgent.corridor.getLastPoly() == polygon) crowdAgent.partial = false;
    dtVcopy(crowdAgent.targetPos, &target.x);
    return true;
}

// After the crowd moved: the object follows its agent, and arrival is told.
void NavCrowd::Follow(int index, float fixedDelta) {
    Slot& slot = _slots[static_cast<size_t>(index)];
    NavMeshAgent& agent = *slot.agent;
    const dtCrowdAgent& crowdAgent = *_crowd->getAgent(index);
    const glm::vec3 position = ToGlm(crowdAgent.npos);
    agent._velocity = ToGlm(crowdAgent.vel);
    if (position != agent._written) {
        Transform& transform = agent.GetTransform();
        if (agent.UpdateRotation()) {
            Turn(transform, agent._velocity, agent.AngularSpeed() * fixedDelta);
        }
        transform.SetPosition(position);
        agent._written = position;
    }

    if (!agent.HasPath()) {
        agent._remainingDistance = 0.0f;
        return;
    }
    if (slot.holding) {
        if (agent._arrived) agent._remainingDistance = glm::distance(position, slot.pathEnd);
        return;
    }
    if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        agent._remainingDistance = glm::distance(position, agent._destination);
        return;
    }
    agent._status =
        crowdAgent.partial ? NavMeshAgent::PathStatus::Partial : NavMeshAgent::PathStatus::Complete;
    bool reachesEnd = false;
    agent._remainingDistance = RemainingAlongCorners(crowdAgent, reachesEnd);
    if (reachesEnd &&
        (WithinBraking(agent, agent._remainingDistance) || StuckAtEdge(agent, crowdAgent))) {
        Hold(index);
        agent._arrived = true;
        slot.pathEnd = ToGlm(crowdAgent.corridor.getTarget());
    }
}

// The crowd keeps an agent its radius away from the mesh's edge, which the mesh already keeps
// it from: an end closer to the edge than that (a partial path ends on the edge) is never
// reached. An agent that has slowed down within its radius of such an end gets no nearer.
bool NavCrowd::StuckAtEdge(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent) const {
    if (agent._remainingDistance > agent.Radius() + ArrivalTolerance ||
        glm::length(agent.Velocity()) >= agent.Speed() * CreepingShare) {
        return false;
    }
    float toWall = 0.0f;
    float hit[3];
    float normal[3];
    return dtStatusSucceed(_tiles.Query().findDistanceToWall(
               crowdAgent.corridor.getLastPoly(), crowdAgent.corridor.getTarget(), agent.Radius(),
               &_tiles.Filter(), &toWall, hit, normal)) &&
           toWall < agent.Radius();
}

float NavCrowd::RemainingAlongCorners(const dtCrowdAgent& crowdAgent, bool& reachesEnd) const {
    glm::vec3 from = ToGlm(crowdAgent.npos);
    float length = 0.0f;
    for (int corner = 0; corner < crowdAgent.ncorners; ++corner) {
        const glm::vec3 to = ToGlm(&crowdAgent.cornerVerts[corner * 3]);
        length += glm::distance(from, to);
        from = to;
    }
    reachesEnd = crowdAgent.ncorners == 0 ||
                 (crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!reachesEnd) length += glm::distance(from, ToGlm(crowdAgent.corridor.getTarget()));
    return length;
}

}  // namespace engine
