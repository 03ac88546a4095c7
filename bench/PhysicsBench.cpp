// Cost of the physics world on a battle-like strip: movers running along a 110 x 8 m track,
// a few trigger volumes across it, ray casts and damage spheres among them.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Random.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float StripLength = 110.0f;
constexpr float StripHalfWidth = 4.0f;
constexpr float StepSeconds = 0.02f;
constexpr int UnitLayer = 8;
constexpr int ZoneLayer = 9;

// Stands for the game's handler on a trigger volume.
class ZoneCounter final : public Component {
public:
    int inside = 0;

protected:
    void TriggerEntered(Collider&) override { ++inside; }
    void TriggerLeft(Collider&) override { --inside; }
};

glm::vec3 PointOnStrip(float height) {
    return {Random::Range(-StripHalfWidth, StripHalfWidth), height,
            Random::Range(0.0f, StripLength)};
}

// Units are trigger boxes that run along the strip and wrap round at its end; they touch the
// zones (five trigger volumes across the strip) but not each other.
class Strip final {
public:
    explicit Strip(int units) : _settings(SettingsStore::InMemory()), _application(*_settings) {
        Layers::Define(UnitLayer, "BenchUnits");
        Layers::Define(ZoneLayer, "BenchZones");
        Random::Seed(7);
        _application.Scenes().Register("strip",
                                       [this, units](Scene& scene) { Build(scene, units); });
        _application.Scenes().Load("strip");
    }

    PhysicsWorld& Physics() { return _application.Scenes().Active()->Physics(); }

    void MoveUnits() {
        for (size_t i = 0; i < _units.size(); ++i) {
            glm::vec3 position = _units[i]->Position();
            position.z += _speeds[i] * StepSeconds;
            if (position.z > StripLength) position.z -= StripLength;
            _units[i]->SetPosition(position);
        }
    }

private:
    void Build(Scene& scene, int units) {
        scene.Physics().SetLayersCollide(UnitLayer, UnitLayer, false);
        for (int i = 0; i < units; ++i) {
            SceneObject& unit = scene.CreateObject("Unit");
            unit.SetLayer(UnitLayer);
            unit.GetTransform().SetPosition(PointOnStrip(0.9f));
            auto& box = unit.AddComponent<BoxCollider>();
            box.SetSize({0.8f, 1.8f, 0.8f});
            box.SetTrigger(true);
            _units.push_back(&unit.GetTransform());
            _speeds.push_back(Random::Range(2.0f, 4.0f));
        }
        for (int i = 0; i < 5; ++i) {
            SceneObject& zone = scene.CreateObject("Zone");
            zone.SetLayer(ZoneLayer);
            zone.GetTransform().SetPosition({0, 2, 10 + 20.0f * static_cast<float>(i)});
            auto& box = zone.AddComponent<BoxCollider>();
            box.SetSize({2 * StripHalfWidth, 4, 2});
            box.SetTrigger(true);
            zone.AddComponent<ZoneCounter>();
        }
    }

    std::unique_ptr<SettingsStore> _settings;
    Application _application;
    std::vector<Transform*> _units;
    std::vector<float> _speeds;
};

void BM_PhysicsStepOfMovingTriggers(benchmark::State& state) {
    Strip strip(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) {  // past the first contacts and refits
        strip.MoveUnits();
        strip.Physics().Step(StepSeconds);
    }
    for (auto _ : state) {
        state.PauseTiming();
        strip.MoveUnits();
        state.ResumeTiming();
        strip.Physics().Step(StepSeconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepOfMovingTriggers)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Rays as a camera above and behind the strip casts them through the pointer.
void BM_RaycastAmongColliders(benchmark::State& state) {
    Strip strip(static_cast<int>(state.range(0)));
    strip.Physics().Step(StepSeconds);
    std::vector<Ray> rays;
    for (int i = 0; i < 256; ++i) {
        const glm::vec3 target = PointOnStrip(0.9f);
        const glm::vec3 eye(0, 20, target.z - 15);
        rays.emplace_back(eye, target - eye);
    }
    const LayerMask units = Layers::Mask({"BenchUnits"});
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strip.Physics().Raycast(rays[next], 100, units));
        next = (next + 1) % rays.size();
    }
}
BENCHMARK(BM_RaycastAmongColliders)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Damage spheres of 2 m at points on the strip.
void BM_OverlapSphereAmongColliders(benchmark::State& state) {
    Strip strip(static_cast<int>(state.range(0)));
    strip.Physics().Step(StepSeconds);
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 256; ++i) centres.push_back(PointOnStrip(1.0f));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strip.Physics().OverlapSphere(centres[next], 2.0f));
        next = (next + 1) % centres.size();
    }
}
BENCHMARK(BM_OverlapSphereAmongColliders)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
