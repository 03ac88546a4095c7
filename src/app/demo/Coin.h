#pragma once

#include "engine/core/Component.h"

namespace engine {
class ObjectPool;
}

namespace app::demo {

class CoinBank;

// A pooled coin that flies into the bank when taken, pays one and returns to its pool.
class Coin final : public engine::Component {
public:
    static constexpr const char* PoolName = "Coin";
    static constexpr float FlightSeconds = 0.8f;

protected:
    void Inject(engine::Container& container) override;
    void Activated() override;

private:
    void Arrive();

    engine::ObjectPool* _pool = nullptr;
    CoinBank* _bank = nullptr;
};

}  // namespace app::demo
