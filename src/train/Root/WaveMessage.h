#pragma once

#include "engine/core/Component.h"

namespace Scripts::Units {
class ZombieManager;
}

// The banner of the last, large wave: shown from the manager's warning until the wave began.
class WaveMessage final : public engine::Component {
protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    Scripts::Units::ZombieManager* _zombieManager = nullptr;
};
