/*
 * Flies a coin to the bank each time it is activated, then deposits one and releases the object
 * for reuse.
 */
#include "app/demo/Coin.h"

#include "app/demo/CoinBank.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenService.h"

namespace app::demo {

void Coin::Inject(engine::Container& container) {
    _pool = &container.Resolve<engine::ObjectPool>();
    _bank = &container.Resolve<CoinBank>();
}

void Coin::Activated() {
    // A reused coin still has the full scale of its last flight, so growth restarts from 0.2.
    GetTransform().SetLocalScale(glm::vec3(0.2f));
    Tweens().ScaleLocal(GetTransform(), glm::vec3(1.0f), FlightSeconds * 0.5f);
    Tweens()
        .Move(GetTransform(), _bank->GetTransform().Position(), FlightSeconds)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this] { Arrive(); });
}

void Coin::Arrive() {
    _bank->Deposit(1);
    _pool->Release(PoolName, GetObject());
}

}  // namespace app::demo
