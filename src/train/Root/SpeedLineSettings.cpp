/*
 * Plays the particle lines when the attack starts, stops them on a failure and rescales their
 * emission whenever the tap count changes. The factor the effect was built with is read once at
 * creation, and later factors are computed from it, so repeated changes never compound.
 */
#include "train/Root/SpeedLineSettings.h"

#include "engine/core/Container.h"
#include "engine/render/ParticleSystem.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Weapons/SpeedUpLogic.h"

void SpeedLineSettings::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Scripts::Game_States::GameStateManager>();
    _speedUpLogic = &container.Resolve<Scripts::Weapons::SpeedUpLogic>();
}

void SpeedLineSettings::Created() {
    _lines = GetComponent<engine::ParticleSystem>();
    _startMultiplier = _lines->EmissionRateFactor();
}

void SpeedLineSettings::Started() {
    _gameStateManager->AttackStarted.Subscribe(*this, [this] { _lines->Play(); });
    _gameStateManager->Fail.Subscribe(*this, [this] { _lines->Stop(); });
    _speedUpLogic->OnTapCountChanged.Subscribe(*this, [this] { SetEmission(); });
}

void SpeedLineSettings::SetEmission() {
    const float k = _speedUpLogic->EffectPower();
    // Linear in k: with a start of 2, a maximum of 1.7 and k = 0.5, the factor is 2 + 2 * 0.7 *
    // 0.5 = 2.7.
    _lines->SetEmissionRateFactor(_startMultiplier +
                                  _startMultiplier * (settings.maxMultiplier - 1.0f) * k);
}
