/*
 * Turns a level's wave list into living zombies and keeps the battle's totals from the events they
 * raise. Init must run before the attack starts, because it stores the waves that CreateZombies
 * walks through and counts their zombies in advance. InitMotion gives the group its path, which
 * each new zombie takes over. After that, control returns through events: damage feeds the lost
 * hit points and the wallet, and a death leads to RemoveZombie, which declares victory once the
 * count runs out. A failed game halts the group and the spawning.
 */
#include "train/Units/ZombieManager.h"
#include "train/Weapons/SpeedUpLogic.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/util/Random.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Train/ChunkMovement.h"
#include "train/Train/Train.h"
#include "train/UI/Displays/ZombieTable.h"
#include "train/UI/Upgrade/UpgradeMenu.h"
#include "train/Units/Zombie.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <stdexcept>

namespace Scripts::Units {

namespace {
constexpr float Unreachable = 1e9f;  // no zombie is this far
}  // namespace

ZombieManager::ZombieManager(const Settings& settings, Links links)
    : settings(settings), links(std::move(links)) {}

void ZombieManager::Inject(engine::Container& container) {
    _gameStateManager = &container.Resolve<Game_States::GameStateManager>();
    _levelManager = &container.Resolve<Levels::LevelManager>();
    _moneyWallet = &container.Resolve<Money_Logic::MoneyWallet>();
    _upgradeMenu = &container.Resolve<UI::Upgrade::UpgradeMenu>();
    _train = &container.Resolve<Train::Train>();
    _speedUpLogic = &container.Resolve<Weapons::SpeedUpLogic>();
}

void ZombieManager::Created() {
    _chunkMovement = GetComponent<Train::ChunkMovement>();
}

void ZombieManager::Started() {
    // The handle is kept so that ZombieWin can stop the spawning midway.
    _gameStateManager->AttackStarted.Subscribe(
        *this, [this] { _waveRoutine = StartRoutine(CreateZombies()); });
    // Runs after the train's own handler (the scene creates the train first), so the speed
    // copied is the battle speed the train has just set.
    _gameStateManager->AttackStarted.Subscribe(
        *this, [this] { _chunkMovement->SetSpeed(_train->TrainSpeed()); });
    _gameStateManager->Fail.Subscribe(*this, [this] { ZombieWin(); });
    // After the train's handler, which sets the speed copied here.
    _speedUpLogic->OnTapCountChanged.Subscribe(
        *this, [this] { _chunkMovement->SetSpeed(_train->TrainSpeed()); });
    StartRoutine(StartFollowing());
}

engine::Routine ZombieManager::StartFollowing() {
    co_await engine::WaitSeconds{FollowDelay};
    _chunkMovement->ChangeState(true);
    _chunkMovement->SetSpeed(_train->TrainSpeed());
}

void ZombieManager::InitMotion(Levels::Chunk& firstChunk) {
    _chunkMovement->Init(firstChunk);
}

void ZombieManager::Init(const Levels::Level& currentLevel) {
    _zombiesWaves = currentLevel.ZombiesWaves();
    const std::int32_t level = _levelManager->CurrentLevel();
    // The first usual template stands for all of them, though GetTargetZombie picks one at random,
    // so the total is exact only while they share the same starting hit points.
    const std::int32_t usualHp = links.usualZombie.front().StartHp(level);
    const std::int32_t fastHp = links.fastZombie.StartHp(level);
    const std::int32_t bigHp = links.bigZombie.StartHp(level);
    for (const auto& wave : _zombiesWaves) {
        // Taken before the last wave is added: waves of 100, 150 and 200 points give 250 here and
        // 450 in all. A single wave gives 0. The sums are added to and never reset, so Init must
        // run once.
        if (wave == _zombiesWaves.back()) _hpToLastWave = _wholeHpSum;
        for (const Levels::SubWave& subWave : wave->subWaves) {
            const Levels::ZombieCount& count = subWave.ZombieCount();
            _zombiesLeft +=
                count.UsualZombieCount() + count.FastZombieCount() + count.BigZombieCount();
            _wholeHpSum += static_cast<float>(count.UsualZombieCount() * usualHp);
            _wholeHpSum += static_cast<float>(count.FastZombieCount() * fastHp);
            _wholeHpSum += static_cast<float>(count.BigZombieCount() * bigHp);
        }
    }
    links.zombieTable->UpdatePanel(currentLevel.ZombieCount());
}

// Waves are told apart by identity with the list's last and second-to-last entries.
engine::Routine ZombieManager::CreateZombies() {
    // The routine walks its own copy of the list, since it is suspended many times between the
    // waves.
    const auto waves = _zombiesWaves;
    for (size_t w = 0; w < waves.size(); ++w) {
        const Levels::Wave& wave = *waves[w];
        // Runs as a routine of its own, so that the message's delay does not hold up the wave's
        // first zombie.
        if (w + 1 == waves.size()) StartRoutine(LastWaveStartedEvent());
        for (const Levels::SubWave& subWave : wave.subWaves) {
            const Levels::ZombieCount& count = subWave.ZombieCount();
            std::array<std::int32_t, 3> left{count.UsualZombieCount(), count.FastZombieCount(),
                                             count.BigZombieCount()};
            const std::int32_t total = left[0] + left[1] + left[2];
            // DrawKind lowers one count per pass, so with counts of zero or more there is a zombie
            // left to draw in each of the total passes.
            for (std::int32_t i = 0; i < total; ++i) {
                CreateZombie(GetTargetZombie(DrawKind(left)), wave.SpeedMultiplier());
                // Also waited after a sub-wave's last zombie, so the next sub-wave comes after
                // this pause plus the one below.
                co_await engine::WaitSeconds{subWave.TimeBetweenZombie()};
            }
            co_await engine::WaitSeconds{subWave.TimeBetweenWaves()};
        }
        // The pause is split around the message: with 10 seconds between waves and 2 for the
        // message, it waits 8, may announce, then waits 2.
        co_await engine::WaitSeconds{wave.TimeBetweenWaves() - settings.messageTimeBeforeLastWave};
        // True only after the second-to-last wave, so a level with a single wave raises no such
        // message.
        if (waves.size() >= 2 && w + 2 == waves.size()) HugeWaveMessage.Raise();
        co_await engine::WaitSeconds{settings.messageTimeBeforeLastWave};
    }
}

ZombieType ZombieManager::DrawKind(std::array<std::int32_t, 3>& left) {
    // At least one count must be above zero, or the redraw never ends. Kinds that have zombies
    // left are equally likely whatever their counts: from {10, 1, 0} the lone fast zombie is as
    // likely as a usual one.
    int kind = engine::Random::Range(0, 3);
    while (left[static_cast<size_t>(kind)] <= 0) kind = engine::Random::Range(0, 3);
    --left[static_cast<size_t>(kind)];
    // The index becomes the kind, so the array's order of usual, fast, big must agree with the
    // values of ZombieType.
    return static_cast<ZombieType>(kind);
}

engine::Routine ZombieManager::LastWaveStartedEvent() {
    co_await engine::WaitSeconds{settings.tapMessageDelayAfterLastWave};
    LastWaveStarted.Raise();
}

const ZombieTemplate& ZombieManager::GetTargetZombie(ZombieType zombieType) const {
    switch (zombieType) {
        case ZombieType::Usual: {
            const int count = static_cast<int>(links.usualZombie.size());
            return links.usualZombie[static_cast<size_t>(engine::Random::Range(0, count))];
        }
        case ZombieType::Fast:
            return links.fastZombie;
        case ZombieType::Big:
            return links.bigZombie;
        case ZombieType::CountTypes:
            break;
    }
    throw std::out_of_range("zombieType");
}

void ZombieManager::CreateZombie(const ZombieTemplate& targetZombie, float speedMultiplier) {
    engine::Transform& transform = GetTransform();
    engine::SceneObject& created = GetScene().Instantiate(
        *targetZombie.object, transform.Position(), transform.Rotation(), links.zombieTransform);
    Zombie* zombie = created.GetComponent<Zombie>();
    assert(zombie != nullptr && _chunkMovement->CurrentPath() != nullptr);
    // The zombie joins the path where the group is now. Init sets its level's health before the
    // handlers and the living list make it part of the battle.
    zombie->Init(_chunkMovement->CurrentPath(), ZombieDelta(), speedMultiplier);
    zombie->DeadEvent.Subscribe(*this, [this](Zombie& dead) { RemoveZombie(dead); });
    zombie->GetDamageEvent.Subscribe(*this, [this](std::int32_t dealt) { UpdateLostHp(dealt); });
    zombie->GetDamageEvent.Subscribe(*this, [this](std::int32_t dealt) {
        // The fraction is dropped hit by hit, not on the total: a coefficient of 1.25 and 7 points
        // dealt make 8.75, which pays 8.
        const float income = _upgradeMenu->IncomeCoefficient() * static_cast<float>(dealt);
        _moneyWallet->Add(static_cast<float>(static_cast<std::int32_t>(income)));
    });
    _aliveZombies.push_back(zombie);
}

float ZombieManager::ZombieDelta() const {
    return engine::Random::Range(links.creatingPositionFrom->LocalPosition().x,
                                 links.creatingPositionTo->LocalPosition().x);
}

void ZombieManager::UpdateLostHp(std::int32_t deltaHp) {
    // The zombie reports only points really removed, so a shot stronger than its remaining health
    // does not inflate the progress.
    _lostHp += static_cast<float>(deltaHp);
    OnHpChanged.Raise();
}

void ZombieManager::RemoveZombie(Zombie& zombie) {
    // Searched by pointer because the list can be re-sorted, so a zombie's place in it is not
    // fixed.
    const auto found = std::find(_aliveZombies.begin(), _aliveZombies.end(), &zombie);
    if (found != _aliveZombies.end()) _aliveZombies.erase(found);
    _nearestSearch.Forget(zombie);
    _deadZombies.push_back(zombie.GetZombieType());
    links.zombieTable->RemoveZombie(zombie.GetZombieType());
    --_zombiesLeft;
    // _zombiesLeft includes zombies not yet created, so an empty field between waves is no
    // victory: with 5 counted and the first 3 dead, 2 remain.
    if (_zombiesLeft <= 0 && _aliveZombies.empty())
        _gameStateManager->ChangeState(Game_States::GameState::Victory);
}

void ZombieManager::ZombieWin() {
    _chunkMovement->ChangeState(false);
    // The handle is empty if the game fails before the attack has started.
    if (_waveRoutine) StopRoutine(_waveRoutine);
}

Zombie* ZombieManager::GetNearestZombie(const engine::Transform& fromTransform) const {
    return _nearestSearch.Nearest(_aliveZombies, fromTransform.Position(), Unreachable);
}

}  // namespace Scripts::Units
