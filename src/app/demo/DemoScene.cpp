/*
 * Assembles the demo scene around one shared bank, which both the coins and the spawner resolve
 * from the container.
 */
#include "app/demo/DemoScene.h"

#include "app/demo/Coin.h"
#include "app/demo/CoinBank.h"
#include "app/demo/CoinSpawner.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/pool/ObjectPool.h"

namespace app::demo {

void BuildDemoScene(engine::Scene& scene, RunSummary& summary) {
    engine::SceneObject& bank = scene.CreateObject("Bank");
    bank.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // Bound before the spawner is added, because the spawner and its coins look the bank up by
    // type.
    scene.GetContainer().Bind<CoinBank>(bank.AddComponent<CoinBank>());

    // Registered under the same name that the spawner takes coins by and a coin releases itself
    // to.
    scene.Pools().Register(
        Coin::PoolName,
        engine::Template("Coin", [](engine::SceneObject& root) { root.AddComponent<Coin>(); }),
        CoinSpawner::CoinsPerRound);

    scene.CreateObject("Spawner").AddComponent<CoinSpawner>(summary);
}

}  // namespace app::demo
