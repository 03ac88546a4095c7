/*
 * Ties the registered sources and agents to the built tiles and the crowd that walks on them. A
 * changed source or setting only sets _dirty; the next Rebuild, which Step runs before moving the
 * crowd, replaces tiles and crowd together. A crowd exists only while there are tiles. An agent's
 * _crowdIndex of 0 or more means it is in that crowd, so the indices are reset before a crowd is
 * dropped.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTiles.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Join doubles the capacity when the crowd is full: 128 becomes 256.
constexpr int FirstCrowdCapacity = 128;

bool Positive(float value) {
    return value > 0.0f && std::isfinite(value);
}

// NaN fails each of these tests, while a climb of 0 passes. A tile must be at least 8 cells wide:
// 2.8 units for cells of 0.35.
bool Sound(const NavMeshSettings& settings) {
    return Positive(settings.agentRadius) && Positive(settings.agentHeight) &&
           settings.maxClimb >= 0.0f && std::isfinite(settings.maxClimb) &&
           Positive(settings.maxSlope) && settings.maxSlope < 90.0f &&
           Positive(settings.cellSize) && Positive(settings.cellHeight) &&
           settings.tileSize >= settings.cellSize * 8.0f && std::isfinite(settings.tileSize);
}

template <typename T>
void Erase(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() = default;

void NavMesh::SetSettings(const NavMeshSettings& settings) {
    if (!Sound(settings)) {
        Log::Error("navigation settings refused: sizes must be positive and the slope below 90");
        return;
    }
    _settings = settings;
    _dirty = true;
}

bool NavMesh::Rebuild() {
    if (!_dirty) return IsBuilt();
    // Cleared before the build, so a build that yields no tiles is not repeated every step but
    // waits for the next change.
    _dirty = false;
    for (NavMeshAgent* agent : _agents) agent->_crowdIndex = -1;
    // The crowd holds a reference to the tiles, so it goes before they are replaced.
    _crowd.reset();
    _tiles = NavTiles::Build(_sources, _settings);
    if (_tiles) Regroup(FirstCrowdCapacity);
    return IsBuilt();
}

bool NavMesh::IsBuilt() const {
    return _tiles != nullptr;
}

int NavMesh::PolygonCount() const {
    return _tiles ? _tiles->PolygonCount() : 0;
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point) const {
    if (!_tiles) return std::nullopt;
    const std::optional<NavPoint> nearest = _tiles->Nearest(point, SearchExtents());
    if (!nearest) return std::nullopt;
    return nearest->position;
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    if (!_tiles) return {};
    const std::optional<NavPoint> start = _tiles->Nearest(from, SearchExtents());
    const std::optional<NavPoint> end = _tiles->Nearest(to, SearchExtents());
    if (!start || !end) return {};
    return _tiles->Path(*start, *end);
}

void NavMesh::Step(float fixedDelta) {
    Rebuild();
    if (_crowd) _crowd->Step(fixedDelta);
}

void NavMesh::Add(NavMeshSource& source) {
    _sources.push_back(&source);
    _dirty = true;
}

void NavMesh::Remove(NavMeshSource& source) {
    Erase(_sources, source);
    _dirty = true;
}

void NavMesh::Add(NavMeshAgent& agent) {
    // Listed even if it cannot join now, so that a later Regroup tries it again.
    _agents.push_back(&agent);
    Join(agent);
}

void NavMesh::Remove(NavMeshAgent& agent) {
    if (agent.IsOnNavMesh()) _crowd->Leave(agent);
    Erase(_agents, agent);
}

void NavMesh::Join(NavMeshAgent& agent) {
    if (!_crowd || agent.IsOnNavMesh()) return;
    const NavCrowd::Joined joined = _crowd->Join(agent);
    // Regroup gathers everyone in _agents, this agent included, as Add lists it before joining.
    if (joined == NavCrowd::Joined::Full) Regroup(_crowd->Capacity() * 2);
    if (joined == NavCrowd::Joined::TooWide) Regroup(_crowd->Capacity());
}

// Needs a crowd: the agent calls this only while it is on the mesh.
void NavMesh::ParametersChanged(NavMeshAgent& agent) {
    if (!_crowd->ParametersChanged(agent)) Regroup(_crowd->Capacity());
}

void NavMesh::Regroup(int capacity) {
    float widest = 0.0f;
    for (NavMeshAgent* member : _agents) {
        member->_crowdIndex = -1;
        widest = std::max(widest, member->Radius());
    }
    _crowd = std::make_unique<NavCrowd>(*_tiles, capacity, widest);
    for (NavMeshAgent* member : _agents) _crowd->Join(*member);
}

glm::vec3 NavMesh::SearchExtents() {
    return {SearchDistance, SearchDistance * 0.5f, SearchDistance};
}

}  // namespace engine
