#include "SceneFixture.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace engine::testing {
namespace {

// A 10 x 40 m road with its top at y = 0 along z, a wall across it from the left edge to x = 2
// at z = 0, and a yard of its own 20 m to the right that no path reaches.
class NavigationTest : public SceneFixture {
protected:
    // Both points are at x = 0, where the wall blocks the straight line between them, so a walk
    // has to go round its right end.
    static constexpr glm::vec3 Start{0.0f, 0.0f, -10.0f};
    static constexpr glm::vec3 BehindWall{0.0f, 0.0f, 10.0f};

    // The position is the box's centre, so ground 1 m high has to sit at y = -0.5 for its top to
    // be at 0.
    static void AddBox(Scene& scene, NavArea area, glm::vec3 centre, glm::vec3 size) {
        SceneObject& object = scene.CreateObject(area == NavArea::Walkable ? "Road" : "Wall");
        object.GetTransform().SetPosition(centre);
        auto& source = object.AddComponent<NavMeshSource>();
        source.SetArea(area);
        source.SetSize(size);
    }

    // Each call loads a new scene with its own walker, so take the returned agent again after
    // calling it a second time.
    NavMeshAgent& LoadRoad(glm::vec3 agentAt = Start) {
        Scene& scene = Load([agentAt](Scene& built) {
            AddBox(built, NavArea::Walkable, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 40.0f});
            // Spans x from -5 to 2 and z from -0.5 to 0.5, which leaves a gap 3 m wide on the
            // right of the road.
            AddBox(built, NavArea::Obstacle, {-1.5f, 1.0f, 0.0f}, {7.0f, 2.0f, 1.0f});
            AddBox(built, NavArea::Walkable, {30.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
            SceneObject& walker = built.CreateObject("Walker");
            walker.GetTransform().SetPosition(agentAt);
            walker.AddComponent<NavMeshAgent>();
        });
        return *scene.FindFirst<NavMeshAgent>();
    }

    // Frames of one fixed step each until the agent arrives or the time is up; true on arrival.
    bool WalkUntilArrived(NavMeshAgent& agent, float seconds = 20.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
            RunFrames(1, 0.02);
            const glm::vec3 at = agent.GetTransform().Position();
            // Once true this stays true, so a test that walks more than once must clear it before
            // each walk. The road ends where the wall does on the left, so just its right end is
            // compared in x.
            insideWall = insideWall || (at.x < 2.0f && std::abs(at.z) < 0.5f);
            // An agent can be within its stopping distance and still be moving; waiting for zero
            // velocity lets the callers measure a resting position.
            if (agent.HasArrived() && agent.Velocity() == glm::vec3(0.0f)) return true;
        }
        return false;
    }

    bool insideWall = false;
};

TEST_F(NavigationTest, NavMesh_BuildsAtSceneLoadFromTheMarkedGround) {
    LoadRoad();
    NavMesh& mesh = ActiveScene().Navigation();
    ASSERT_TRUE(mesh.IsBuilt());
    EXPECT_GT(mesh.PolygonCount(), 0);
    // The wall is carved out with the agent's radius around it.
    const std::optional<glm::vec3> onWall = mesh.NearestPoint({-1.5f, 0.0f, 0.0f});
    ASSERT_TRUE(onWall.has_value());
    // Half the wall's thickness plus the agent's radius, less 0.3 for the coarseness of the mesh.
    EXPECT_GE(std::abs(onWall->z), 0.5f + mesh.Settings().agentRadius - 0.3f);
    EXPECT_NEAR(onWall->y, 0.0f, 0.25f);
    const std::vector<glm::vec3> path = mesh.FindPath(Start, BehindWall);
    ASSERT_GE(path.size(), 3u);  // it bends round the wall's end
    // The rightmost point of the path must lie beyond the wall's end at x = 2.
    EXPECT_GT(std::max_element(path.begin(), path.end(),
                               [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; })
                  ->x,
              2.0f);
}

TEST_F(NavigationTest, NavMesh_LongLevelIsBuiltAsTilesThatJoin) {
    Load([](Scene& scene) {
        SceneObject& road = scene.CreateObject("Road");
        road.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        road.AddComponent<NavMeshSource>().SetSize({60.0f, 1.0f, 400.0f});
    });
    // The path runs nearly the whole 400 m. One that broke off at a seam could still be non-empty,
    // so the test also checks where the last point lies.
    const std::vector<glm::vec3> path =
        ActiveScene().Navigation().FindPath({0.0f, 0.0f, -195.0f}, {20.0f, 0.0f, 195.0f});
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(glm::distance(path.back(), glm::vec3(20.0f, 0.0f, 195.0f)), 0.0f, 0.3f);
}

// Ground is made of the boxes' tops, turned as their objects are: points well inside a turned
// road lie on the mesh, points beyond its sides and ends are brought back inside it.
TEST_F(NavigationTest, NavMesh_TurnedRoadIsGroundWithinItsTurnedOutline) {
    constexpr float Yaw = 30.0f;
    Load([](Scene& scene) {
        SceneObject& road = scene.CreateObject("Road");
        road.GetTransform().SetPosition({2.0f, -0.5f, 1.0f});
        road.GetTransform().SetEulerAngles({0.0f, Yaw, 0.0f});
        road.AddComponent<NavMeshSource>().SetSize({10.0f, 1.0f, 40.0f});
    });
    const Transform& road = ActiveScene().FindByName("Road")->GetTransform();
    const NavMesh& mesh = ActiveScene().Navigation();
    struct Case {
        glm::vec2 local;  // on the road's top, in its own frame
        bool inside;
    };
    const Case cases[] = {{{3.5f, 18.5f}, true},  {{-3.5f, -18.5f}, true}, {{-3.5f, 18.5f}, true},
                          {{0.0f, 0.0f}, true},   {{7.0f, 0.0f}, false},   {{-7.0f, 5.0f}, false},
                          {{0.0f, 22.0f}, false}, {{2.0f, -23.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local.x << ", " << c.local.y);
        const glm::vec3 point = road.TransformPoint({c.local.x, 0.5f, c.local.y});
        const std::optional<glm::vec3> nearest = mesh.NearestPoint(point);
        ASSERT_TRUE(nearest.has_value());
        EXPECT_NEAR(nearest->y, 0.0f, 0.25f);
        const glm::vec3 local = road.InverseTransformPoint(*nearest);
        if (c.inside) {
            EXPECT_NEAR(glm::distance(glm::vec2(local.x, local.z), c.local), 0.0f, 0.05f);
        } else {
            // On the top, at the side it was beyond (the outline is simplified by decimetres).
            const glm::vec2 half(5.0f, 20.0f);
            const int axis = std::abs(c.local.x) > half.x ? 0 : 1;
            const float across = std::abs(axis == 0 ? local.x : local.z);
            EXPECT_LE(across, half[axis]);
            EXPECT_GE(across, half[axis] - mesh.Settings().agentRadius - 0.4f);
            EXPECT_LE(std::abs(axis == 0 ? local.z : local.x), half[1 - axis]);
        }
    }
}

// The distance on the ground from a point to a box turned by `yaw` degrees about the vertical
// through its centre, measured in the box's own frame (the turn undone).
float DistanceToBox(glm::vec3 point, glm::vec3 centre, glm::vec2 halfSize, float yaw) {
    const float angle = glm::radians(yaw);
    const glm::vec2 offset(point.x - centre.x, point.z - centre.z);
    // Turns the offset back by the yaw: at 90 degrees a world offset of (1, 0) becomes (0, 1) in
    // the box's frame.
    const glm::vec2 local(offset.x * std::cos(angle) - offset.y * std::sin(angle),
                          offset.x * std::sin(angle) + offset.y * std::cos(angle));
    // A part that lies within the box's extent counts as zero, so a point over the box has
    // distance 0. With half sizes 1 and 1.5, a local offset of (4, 5.5) leaves (3, 4) and gives 5.
    return glm::length(glm::max(glm::abs(local) - halfSize, glm::vec2(0.0f)));
}

// Agents crossing a road past boxes turned every which way, each aiming through its box from a
// little aside of its middle, two metres behind the one before: each walks round its box and keeps
// nearly its radius from it (the mesh's outline is simplified by a few decimetres).
TEST_F(NavigationTest, NavMeshAgent_WalksRoundTurnedObstaclesAtAboutItsRadius) {
    constexpr glm::vec2 HalfSize{1.0f, 1.5f};
    constexpr float Yaws[] = {0.0f, 20.0f, 45.0f, 70.0f};
    constexpr float Offsets[] = {-0.6f, -0.2f, 0.2f, 0.6f};
    const auto centre = [](size_t box) {
        return glm::vec3(-15.0f + 10.0f * static_cast<float>(box), 0.0f, 0.0f);
    };
    // Agents come in fours, one group per box. Side 1 gives the start and side -1 the destination
    // straight across. Agent 6 belongs to box 1 at x = -5 with offset 0.2 and distance 8, so it
    // walks from (-4.8, 0, 8) to (-4.8, 0, -8).
    const auto end = [&](size_t agent, float side) {
        const float behind = 4.0f + 2.0f * static_cast<float>(agent % 4);
        return centre(agent / 4) + glm::vec3(Offsets[agent % 4], 0.0f, side * behind);
    };
    std::vector<NavMeshAgent*> agents;
    Load([&](Scene& scene) {
        AddBox(scene, NavArea::Walkable, {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 30.0f});
        for (size_t box = 0; box < 4; ++box) {
            SceneObject& object = scene.CreateObject("Box");
            object.GetTransform().SetPosition(centre(box) + glm::vec3(0.0f, 1.0f, 0.0f));
            object.GetTransform().SetEulerAngles({0.0f, Yaws[box], 0.0f});
            auto& source = object.AddComponent<NavMeshSource>();
            source.SetArea(NavArea::Obstacle);
            source.SetSize({HalfSize.x * 2.0f, 2.0f, HalfSize.y * 2.0f});
        }
        for (size_t agent = 0; agent < 16; ++agent) {
            SceneObject& walker = scene.CreateObject("Walker");
            walker.GetTransform().SetPosition(end(agent, 1.0f));
            agents.push_back(&walker.AddComponent<NavMeshAgent>());
        }
    });
    // Destinations are given after loading, since an agent refuses one while there is no mesh.
    for (size_t agent = 0; agent < agents.size(); ++agent) {
        ASSERT_TRUE(agents[agent]->SetDestination(end(agent, -1.0f)));
    }
    // Larger than any distance on this 40 by 30 m ground, so the first frame replaces it.
    std::vector<float> nearest(agents.size(), 100.0f);
    for (int frame = 0; frame < 500; ++frame) {
        RunFrames(1, 0.02);
        for (size_t agent = 0; agent < agents.size(); ++agent) {
            const size_t box = agent / 4;
            // The closest approach happens somewhere along the way, so it is sampled after each of
            // the 500 frames, which make up 10 seconds.
            nearest[agent] =
                std::min(nearest[agent], DistanceToBox(agents[agent]->GetTransform().Position(),
                                                       centre(box), HalfSize, Yaws[box]));
        }
    }
    for (size_t agent = 0; agent < agents.size(); ++agent) {
        SCOPED_TRACE(agent);
        EXPECT_TRUE(agents[agent]->HasArrived());
        EXPECT_GE(nearest[agent], agents[agent]->Radius() - 0.3f);
    }
}

// An agent made wider than the others while on the mesh keeps them its own radius away: a walker
// passes a standing giant at about the sum of their radii, and still arrives.
TEST_F(NavigationTest, NavMeshAgent_WideAgentKeepsOthersAtItsRadius) {
    Load([](Scene& scene) {
        AddBox(scene, NavArea::Walkable, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 40.0f});
        scene.CreateObject("Giant").AddComponent<NavMeshAgent>();
        SceneObject& walker = scene.CreateObject("Walker");
        walker.GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
        walker.AddComponent<NavMeshAgent>();
    });
    NavMeshAgent& giant = *ActiveScene().FindByName("Giant")->GetComponent<NavMeshAgent>();
    NavMeshAgent& walker = *ActiveScene().FindByName("Walker")->GetComponent<NavMeshAgent>();
    giant.SetRadius(3.0f);
    ASSERT_TRUE(giant.IsOnNavMesh());
    ASSERT_TRUE(walker.SetDestination({1.0f, 0.0f, 10.0f}));
    float nearest = 100.0f;
    for (int frame = 0; frame < 500 && !walker.HasArrived(); ++frame) {
        RunFrames(1, 0.02);
        const glm::vec3 apart = walker.GetTransform().Position() - giant.GetTransform().Position();
        nearest = std::min(nearest, glm::length(glm::vec2(apart.x, apart.z)));
    }
    EXPECT_TRUE(walker.HasArrived());
    EXPECT_GE(nearest, 0.85f * (giant.Radius() + walker.Radius()));
}

TEST_F(NavigationTest, NavMesh_NoGroundNoMesh) {
    Load([](Scene& scene) { scene.CreateObject("Walker").AddComponent<NavMeshAgent>(); });
    NavMeshAgent& agent = *ActiveScene().FindFirst<NavMeshAgent>();
    EXPECT_FALSE(ActiveScene().Navigation().IsBuilt());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    // Running frames shows that an agent without a mesh can still be updated.
    RunFrames(3);
}

TEST_F(NavigationTest, NavMeshAgent_WalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    for (const float stopping : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(stopping);
        // The flag keeps its value from the previous pass otherwise.
        insideWall = false;
        NavMeshAgent& agent = LoadRoad();
        agent.SetStoppingDistance(stopping);
        ASSERT_TRUE(agent.SetDestination(BehindWall));
        ASSERT_TRUE(WalkUntilArrived(agent));
        const float left = glm::distance(agent.GetTransform().Position(), BehindWall);
        // With a stopping distance of 3 the agent must rest between 1.5 and 3.1 m from the point.
        // At 0 the lower bound says nothing and the upper one demands 0.1 m.
        EXPECT_LE(left, stopping + 0.1f);
        EXPECT_GE(left, stopping * 0.5f);  // it stopped, not walked on to the point
        EXPECT_FALSE(insideWall);
        EXPECT_EQ(agent.Status(), NavMeshAgent::PathStatus::Complete);
        EXPECT_LE(agent.RemainingDistance(), stopping + 0.1f);
    }
}

TEST_F(NavigationTest, NavMeshAgent_MovesAtItsSpeedAndFacesItsWay) {
    // This stretch ends at z = -5, before the wall, so the path is straight and the distances can
    // be worked out by hand.
    NavMeshAgent& agent = LoadRoad({-3.0f, 0.0f, -15.0f});
    agent.SetSpeed(2.0f);
    agent.SetAcceleration(100.0f);
    agent.SetAngularSpeed(720.0f);
    ASSERT_TRUE(agent.SetDestination({-3.0f, 0.0f, -5.0f}));
    RunFrames(50, 0.02);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.05f);
    // An acceleration of 100 reaches 2 m/s within a single 0.02 s step, so about 0.98 of the one
    // second counts at full speed: 1.96 m, which leaves 8.04 of the 10 m.
    EXPECT_NEAR(agent.GetTransform().Position().z, -15.0f + 2.0f * 0.98f, 0.2f);
    EXPECT_NEAR(agent.GetTransform().Forward().z, 1.0f, 0.01f);
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f - 1.96f, 0.2f);
}

TEST_F(NavigationTest, NavMeshAgent_UnreachableDestinationEndsAtTheNearestReachablePoint) {
    NavMeshAgent& agent = LoadRoad({0.0f, 0.0f, 5.0f});
    // A destination without a route is still accepted and kept as given; it shows up as the
    // Partial status and not as a refusal.
    ASSERT_TRUE(agent.SetDestination({30.0f, 0.0f, 0.0f}));  // on the yard no path reaches
    EXPECT_NEAR(agent.Destination().x, 30.0f, 0.3f);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_EQ(agent.Status(), NavMeshAgent::PathStatus::Partial);
    // On the road's edge that faces the yard.
    EXPECT_GT(agent.GetTransform().Position().x, 3.8f);
}

TEST_F(NavigationTest, NavMeshAgent_DestinationOffTheMeshIsClampedOrRefused) {
    NavMeshAgent& agent = LoadRoad();
    // A point 3 m up and 5 m past the end is moved onto the mesh. The one at x = 500 is 465 m
    // beyond the yard, too far to be moved, and must leave the earlier destination in place.
    ASSERT_TRUE(agent.SetDestination({-2.0f, 3.0f, -25.0f}));  // above and past the road's end
    EXPECT_NEAR(agent.Destination().y, 0.0f, 0.25f);
    EXPECT_GT(agent.Destination().z, -20.0f);
    EXPECT_FALSE(agent.SetDestination({500.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(agent.Destination().z, -20.0f + 0.5f, 0.4f);  // the refused one changed nothing
}

TEST_F(NavigationTest, NavMeshAgent_DisabledMidPathKeepsItsPlaceAndWalksOnWhenEnabled) {
    NavMeshAgent& agent = LoadRoad();
    ASSERT_TRUE(agent.SetDestination(BehindWall));
    RunFrames(50, 0.02);
    // Disabling takes the agent off the mesh and zeroes its velocity, but its destination has to
    // survive.
    agent.SetEnabled(false);
    const glm::vec3 left = agent.GetTransform().Position();
    EXPECT_GT(glm::distance(left, Start), 1.0f);
    RunFrames(50, 0.02);
    EXPECT_EQ(agent.GetTransform().Position(), left);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // If this refused call replaced the destination, the agent would walk back to the start once
    // enabled and the last check would fail.
    EXPECT_FALSE(agent.SetDestination(Start));

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), left), 0.0f, 0.05f);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LE(glm::distance(agent.GetTransform().Position(), BehindWall), 0.1f);
}

TEST_F(NavigationTest, NavMeshAgent_StoppedAgentSlowsToAStopAndWalksOnWhenReleased) {
    NavMeshAgent& agent = LoadRoad();
    ASSERT_TRUE(agent.SetDestination(BehindWall));
    RunFrames(50, 0.02);
    // Stopping keeps the path, unlike ResetPath: no new destination is given before the agent
    // walks on. A velocity of zero alone must not count as arrival.
    agent.SetIsStopped(true);
    RunFrames(50, 0.02);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(agent.HasArrived());
    agent.SetIsStopped(false);
    EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavigationTest, NavMeshAgent_PlacingItsObjectWarpsIt) {
    NavMeshAgent& agent = LoadRoad();
    RunFrames(2, 0.02);
    // Moves the object behind the agent's back. The frames that follow would show the agent
    // pulling it back to the old place if it did not adopt the new one.
    agent.GetTransform().SetPosition({3.0f, 0.0f, 8.0f});
    RunFrames(2, 0.02);
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(3.0f, 0.0f, 8.0f)), 0.0f,
                0.05f);
    // Warp acts at once, with no frame in between, and brings the height of 5 down to the ground.
    ASSERT_TRUE(agent.Warp({-3.0f, 5.0f, 12.0f}));
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(-3.0f, 0.0f, 12.0f)), 0.0f,
                0.25f);
}

TEST_F(NavigationTest, NavMeshAgent_ResetPathStopsIt) {
    NavMeshAgent& agent = LoadRoad();
    ASSERT_TRUE(agent.SetDestination(BehindWall));
    RunFrames(30, 0.02);
    agent.ResetPath();
    RunFrames(50, 0.02);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // Without a path the destination reads as the agent's own position, so it is compared after
    // the agent has come to rest.
    EXPECT_EQ(agent.Destination(), agent.GetTransform().Position());
}

TEST_F(NavigationTest, NavMeshAgent_RefusesUnsoundSettings) {
    NavMeshAgent& agent = LoadRoad();
    // A negative number, NaN and infinity stand for the three kinds of value that the setters must
    // refuse.
    EXPECT_THROW(agent.SetSpeed(-1.0f), std::invalid_argument);
    EXPECT_THROW(agent.SetStoppingDistance(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(agent.SetRadius(INFINITY), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
