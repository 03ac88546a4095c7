// Cost of navigation on a level-sized road: building the tiled mesh, and a fight's worth of
// agents chasing moving targets across it.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float RoadWidth = 60.0f;
constexpr float RoadLength = 400.0f;
constexpr int Obstacles = 50;
constexpr float StepSeconds = 0.02f;
constexpr float CircleRadius = 8.0f;

glm::vec3 PointOnRoad() {
    return {Random::Range(-RoadWidth * 0.45f, RoadWidth * 0.45f), 0.0f,
            Random::Range(-RoadLength * 0.45f, RoadLength * 0.45f)};
}

// A 60 x 400 m road with 50 boxes of 1 to 4 m standing on it, and `agents` agents on it.
class Road final {
public:
    explicit Road(int agents) : _settings(SettingsStore::InMemory()), _application(*_settings) {
        Random::Seed(11);
        _application.Scenes().Register("road", [agents](Scene& scene) { Build(scene, agents); });
        _application.Scenes().Load("road");
    }

    Scene& ActiveScene() { return *_application.Scenes().Active(); }

private:
    static void Build(Scene& scene, int agents) {
        SceneObject& road = scene.CreateObject("Road");
        road.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        road.AddComponent<NavMeshSource>().SetSize({RoadWidth, 1.0f, RoadLength});
        for (int i = 0; i < Obstacles; ++i) {
            SceneObject& box = scene.CreateObject("Obstacle");
            box.GetTransform().SetPosition(PointOnRoad() + glm::vec3(0.0f, 1.0f, 0.0f));
            box.GetTransform().SetEulerAngles({0.0f, Random::Range(0.0f, 90.0f), 0.0f});
            auto& source = box.AddComponent<NavMeshSource>();
            source.SetArea(NavArea::Obstacle);
            source.SetSize({Random::Range(1.0f, 4.0f), 2.0f, Random::Range(1.0f, 4.0f)});
        }
        for (int i = 0; i < agents; ++i) {
            SceneObject& walker = scene.CreateObject("Walker");
            walker.GetTransform().SetPosition(PointOnRoad());
            walker.AddComponent<NavMeshAgent>().SetStoppingDistance(1.0f);
        }
    }

    std::unique_ptr<SettingsStore> _settings;
    Application _application;
};

void BM_NavMeshBuild_Road60x400With50Obstacles(benchmark::State& state) {
    Road road(0);
    NavMesh& mesh = road.ActiveScene().Navigation();
    for (auto _ : state) {
        mesh.SetSettings(mesh.Settings());  // marks it for a rebuild
        benchmark::DoNotOptimize(mesh.Rebuild());
    }
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavMeshBuild_Road60x400With50Obstacles)->Unit(benchmark::kMillisecond);

// Every agent chases one of eight targets that go round circles of 8 m at the second argument's
// speed (m/s), setting its destination every step as the fighters do. At 2 m/s the chasers
// catch up and stand round their target, as in a fight; at 8 m/s they never do.
void BM_Crowd_AgentsChasing(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    const float angularSpeed = static_cast<float>(state.range(1)) / CircleRadius;
    Road road(agents);
    Scene& scene = road.ActiveScene();
    const std::vector<NavMeshAgent*> walkers = scene.FindAll<NavMeshAgent>();
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 8; ++i) centres.push_back(PointOnRoad() * 0.2f);
    float time = 0.0f;
    for (auto _ : state) {
        time += StepSeconds * angularSpeed;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const glm::vec3 centre = centres[i % centres.size()];
            walkers[i]->SetDestination(
                centre + CircleRadius * glm::vec3(std::cos(time), 0.0f, std::sin(time)));
        }
        scene.Navigation().Step(StepSeconds);
    }
}
BENCHMARK(BM_Crowd_AgentsChasing)->Args({80, 2})->Args({80, 8})->Unit(benchmark::kMicrosecond);

}  // namespace
