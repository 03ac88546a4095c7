/*
 * Hides its own object at the start, shows it on the huge wave message and hides it again when the
 * last wave starts.
 */
#include "train/Root/WaveMessage.h"

#include "engine/core/Container.h"
#include "train/Units/ZombieManager.h"

void WaveMessage::Inject(engine::Container& container) {
    _zombieManager = &container.Resolve<Scripts::Units::ZombieManager>();
}

void WaveMessage::Started() {
    GetObject().SetActive(false);
    _zombieManager->HugeWaveMessage.Subscribe(*this, [this] { GetObject().SetActive(true); });
    _zombieManager->LastWaveStarted.Subscribe(*this, [this] { GetObject().SetActive(false); });
}
