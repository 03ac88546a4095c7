// The frame of the bare world: N movers that walk along a strip in their Step, with and without
// a trigger collider each. The gap between the two is what the collision world costs a frame.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/util/Random.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float StripLength = 110.0f;
constexpr float StripHalfWidth = 4.0f;
constexpr double FrameSeconds = 0.02;  // one fixed step a frame
constexpr int MoverLayer = 8;
constexpr int ZoneLayer = 9;

class Mover final : public Component {
public:
    // A default only: BuildStrip gives each mover its own speed.
    float speed = 3.0f;

protected:
    void Step() override {
        Transform& transform = GetTransform();
        glm::vec3 position = transform.Position();
        position.z += speed * GetTime().DeltaTime();
        // Subtracting the length keeps the overshoot, so 110.05 becomes 0.05. Once is enough, as a
        // mover covers at most 4 * 0.02 = 0.08 in a frame.
        if (position.z > StripLength) position.z -= StripLength;
        transform.SetPosition(position);
    }
};

void BuildStrip(Scene& scene, int movers, bool colliders) {
    // Movers ignore each other, so the contacts are those between movers and zones, however
    // crowded the strip is.
    scene.Physics().SetLayersCollide(MoverLayer, MoverLayer, false);
    for (int i = 0; i < movers; ++i) {
        SceneObject& mover = scene.CreateObject("Mover");
        mover.SetLayer(MoverLayer);
        mover.GetTransform().SetPosition({Random::Range(-StripHalfWidth, StripHalfWidth), 0.9f,
                                          Random::Range(0.0f, StripLength)});
        // The random draws do not depend on `colliders`, so after the same seed both variants have
        // the same positions and speeds and differ only in their colliders.
        mover.AddComponent<Mover>().speed = Random::Range(2.0f, 4.0f);
        if (colliders) {
            auto& box = mover.AddComponent<BoxCollider>();
            box.SetSize({0.8f, 1.8f, 0.8f});
            box.SetTrigger(true);
        }
    }
    if (!colliders) return;
    for (int i = 0; i < 5; ++i) {
        SceneObject& zone = scene.CreateObject("Zone");
        zone.SetLayer(ZoneLayer);
        // Zones stand at z = 10, 30, 50, 70 and 90. Each is as wide as the strip, so no mover can
        // pass beside it.
        zone.GetTransform().SetPosition({0, 2, 10 + 20.0f * static_cast<float>(i)});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({2 * StripHalfWidth, 4, 2});
        box.SetTrigger(true);
    }
}

// range(0): movers; range(1): 1 with a trigger collider each, 0 with none.
void BM_WorldFrameOfMovers(benchmark::State& state) {
    auto settings = SettingsStore::InMemory();
    Application application(*settings);
    Layers::Define(MoverLayer, "BenchMovers");
    Layers::Define(ZoneLayer, "BenchZones");
    // Must come before Load, which runs BuildStrip and its random draws.
    Random::Seed(7);
    const auto movers = static_cast<int>(state.range(0));
    const bool colliders = state.range(1) != 0;
    application.Scenes().Register(
        "strip", [movers, colliders](Scene& scene) { BuildStrip(scene, movers, colliders); });
    application.Scenes().Load("strip");
    // One simulated second, outside the timed loop.
    for (int i = 0; i < 50; ++i) application.RunFrame(FrameSeconds);  // past the first refits
    for (auto _ : state) application.RunFrame(FrameSeconds);
    // Makes the report show mover steps per second: 1,000 frames of 5,000 movers count as
    // 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * movers);
}
// Every mover count is run without and with colliders, six runs in all.
BENCHMARK(BM_WorldFrameOfMovers)
    ->ArgNames({"movers", "colliders"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
