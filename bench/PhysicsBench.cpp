// Cost of the physics world on a battle-like strip: movers running along a 110 x 8 m track,
// a few trigger volumes across it, ray casts and damage spheres among them.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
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
constexpr int LimbLayer = 10;

// A figure's ten limbs: size, place of its centre relative to its parent limb's centre, where
// on its own y axis it is joined to the parent, and the parent's index (-1: the torso, the root).
struct LimbPlan {
    glm::vec3 size;
    glm::vec3 offset;
    float anchorY;
    int parent;
};
constexpr LimbPlan Figure[] = {
    {{0.45f, 0.7f, 0.25f}, {0.0f, 0.0f, 0.0f}, 0.0f, -1},       // torso
    {{0.25f, 0.25f, 0.25f}, {0.0f, 0.5f, 0.0f}, -0.125f, 0},    // head
    {{0.12f, 0.35f, 0.12f}, {-0.32f, 0.15f, 0.0f}, 0.175f, 0},  // upper arms
    {{0.12f, 0.35f, 0.12f}, {0.32f, 0.15f, 0.0f}, 0.175f, 0},
    {{0.1f, 0.35f, 0.1f}, {0.0f, -0.37f, 0.0f}, 0.175f, 2},  // forearms
    {{0.1f, 0.35f, 0.1f}, {0.0f, -0.37f, 0.0f}, 0.175f, 3},
    {{0.16f, 0.45f, 0.16f}, {-0.12f, -0.6f, 0.0f}, 0.225f, 0},  // thighs
    {{0.16f, 0.45f, 0.16f}, {0.12f, -0.6f, 0.0f}, 0.225f, 0},
    {{0.13f, 0.45f, 0.13f}, {0.0f, -0.47f, 0.0f}, 0.225f, 6},  // shins
    {{0.13f, 0.45f, 0.13f}, {0.0f, -0.47f, 0.0f}, 0.225f, 7},
};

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
// zones (five trigger volumes across the strip) but not each other. With ragdolls, a ground box
// lies under the strip and dead figures of ten jointed limbs lie on it, on a layer of their own.
class Strip final {
public:
    explicit Strip(int units, int ragdolls = 0)
        : _settings(SettingsStore::InMemory()), _application(*_settings) {
        Layers::Define(UnitLayer, "BenchUnits");
        Layers::Define(ZoneLayer, "BenchZones");
        Random::Seed(7);
        _application.Scenes().Register("strip", [this, units, ragdolls](Scene& scene) {
            Build(scene, units);
            if (ragdolls > 0) BuildRagdolls(scene, ragdolls);
        });
        _application.Scenes().Load("strip");
    }

    PhysicsWorld& Physics() { return _application.Scenes().Active()->Physics(); }
    engine::Scene& ActiveScene() { return *_application.Scenes().Active(); }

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

    static void BuildRagdolls(Scene& scene, int count) {
        for (int layer : {UnitLayer, ZoneLayer})
            scene.Physics().SetLayersCollide(LimbLayer, layer, false);
        SceneObject& ground =
            scene.CreateObject("Ground");  // what the units run on is not a trigger's business
        ground.SetLayer(LimbLayer);
        ground.GetTransform().SetPosition({0, -0.5f, StripLength * 0.5f});
        ground.AddComponent<BoxCollider>().SetSize({2 * StripHalfWidth, 1, StripLength});
        for (int i = 0; i < count; ++i) {
            std::vector<RigidBody*> limbs;
            // Apart from each other, lying just above the ground: five across the strip, rows
            // along it.
            const glm::vec3 at(-3.2f + 1.6f * static_cast<float>(i % 5), 0.5f,
                               5.0f + 10.0f * static_cast<float>(i / 5));
            for (const LimbPlan& plan : Figure) {
                RigidBody* parent =
                    plan.parent < 0 ? nullptr : limbs[static_cast<size_t>(plan.parent)];
                SceneObject& limb =
                    scene.CreateObject("Limb", parent ? &parent->GetTransform() : nullptr);
                limb.SetLayer(LimbLayer);
                limb.GetTransform().SetLocalPosition(parent ? plan.offset : at);
                if (parent == nullptr) limb.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
                limb.AddComponent<BoxCollider>().SetSize(plan.size);
                limbs.push_back(&limb.AddComponent<RigidBody>());
                if (parent != nullptr) {
                    auto& joint = limb.AddComponent<Joint>();
                    joint.SetConnectedBody(parent);
                    joint.SetAnchor({0, plan.anchorY, 0});
                }
            }
        }
    }

    std::unique_ptr<SettingsStore> _settings;
    Application _application;
    std::vector<Transform*> _units;
    std::vector<float> _speeds;
};

// Untimed steps first, then the timed ones: only the physics step counts, not moving the units.
void RunSteps(benchmark::State& state, Strip& strip, int untimed) {
    for (int i = 0; i < untimed; ++i) {
        strip.MoveUnits();
        strip.Physics().Step(StepSeconds);
    }
    for (auto _ : state) {
        state.PauseTiming();
        strip.MoveUnits();
        state.ResumeTiming();
        strip.Physics().Step(StepSeconds);
    }
}

void BM_PhysicsStepOfMovingTriggers(benchmark::State& state) {
    Strip strip(static_cast<int>(state.range(0)));
    RunSteps(state, strip, 50);  // past the first contacts and refits
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepOfMovingTriggers)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Dead figures that came to rest on the ground while the living units run past.
void BM_PhysicsStepOfRestingRagdollsAndMovingTriggers(benchmark::State& state) {
    Strip strip(1000, static_cast<int>(state.range(0)));
    RunSteps(state, strip, 400);  // eight seconds: the figures fall, settle and sleep
    int sleeping = 0;
    int fallen = 0;
    for (RigidBody* body : strip.ActiveScene().FindAll<RigidBody>()) {
        sleeping += body->IsSleeping();
        fallen += body->GetTransform().Position().y < -1.0f;
    }
    state.counters["sleeping"] = sleeping;
    state.counters["fallen"] = fallen;
}
BENCHMARK(BM_PhysicsStepOfRestingRagdollsAndMovingTriggers)->Arg(50)->Unit(benchmark::kMicrosecond);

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
