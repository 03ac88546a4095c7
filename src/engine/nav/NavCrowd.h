#pragma once

// Part of the navigation mesh's inside: it includes Detour, so only navigation sources include it.

#include "engine/nav/NavTiles.h"

#include <DetourCrowd.h>
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class NavMeshAgent;

// The agents of one navigation mesh on a DetourCrowd: their paths, steering, avoidance of each
// other, stopping distances and the transforms they write. The crowd has a fixed capacity and is
// laid out for agents up to a radius; the mesh replaces a full one by a larger one, and one too
// narrow for an agent by a wider one.
class NavCrowd final {
public:
    enum class Joined { Yes, OffMesh, Full, TooWide };

    NavCrowd(NavTiles& tiles, int capacity, float widest);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int Capacity() const { return static_cast<int>(_slots.size()); }

    // Puts the agent at the point of the mesh nearest to its object, at rest, and walks on to
    // its destination if it had one.
    Joined Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, glm::vec3 position);
    // The destination clamped to the mesh; none when no mesh is near.
    std::optional<glm::vec3> SetDestination(NavMeshAgent& agent, glm::vec3 target);
    void ResetPath(NavMeshAgent& agent);
    // False (and nothing changes) when the agent became wider than the crowd is laid out for.
    bool ParametersChanged(NavMeshAgent& agent);
    void StoppedChanged(NavMeshAgent& agent);

    // One step of every agent in the crowd.
    void Step(float fixedDelta);

private:
    struct Slot {
        NavMeshAgent* agent = nullptr;
        dtPolyRef destination = 0;
        bool destinationChanged = false;
        bool holding = false;     // arrived, stopped or without a path: steering to a stop
        glm::vec3 pathEnd{0.0f};  // where an arrived agent's path ended
    };

    Slot& SlotOf(const NavMeshAgent& agent);
    std::optional<NavPoint> Nearest(glm::vec3 point) const;
    // The crowd's costly work (avoidance, shortcuts) an agent gets in the coming step.
    void ChooseWork(int index);
    void Hold(int index);
    void Steer(int index);
    static bool NearTarget(const dtCrowdAgent& crowdAgent, glm::vec3 destination, float straight);
    bool SlideTarget(dtCrowdAgent& crowdAgent, dtPolyRef polygon, glm::vec3 target);
    void Follow(int index, float fixedDelta);
    bool StuckAtEdge(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent) const;
    float RemainingAlongCorners(const dtCrowdAgent& crowdAgent, bool& reachesEnd) const;

    NavTiles& _tiles;
    dtCrowd* _crowd;
    std::vector<Slot> _slots;
    float _widest;
    unsigned _steps = 0;
};

}  // namespace engine
