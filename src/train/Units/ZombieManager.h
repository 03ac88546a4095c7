#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "train/Levels/Level.h"
#include "train/Units/NearestZombieSearch.h"
#include "train/Units/ZombieTemplate.h"
#include "train/Units/ZombieType.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Levels {
class Chunk;
class LevelManager;
}  // namespace Scripts::Levels
namespace Scripts::Money_Logic {
class MoneyWallet;
}
namespace Scripts::Train {
class ChunkMovement;
class Train;
}  // namespace Scripts::Train
namespace Scripts::UI::Displays {
class ZombieTable;
}
namespace Scripts::UI::Upgrade {
class UpgradeMenu;
}
namespace Scripts::Weapons {
class SpeedUpLogic;
}

namespace Scripts::Units {

class Zombie;

// The spawner and bookkeeper of the battle. It rides the track behind the train at the train's
// speed, creates the level's zombies at its own position wave by wave, keeps the living and the
// dead, totals the level's hit points, announces the last wave, answers the turrets' nearest
// zombie, and declares victory when the last counted zombie dies.
class ZombieManager final : public engine::Component {
public:
    static constexpr float FollowDelay = 0.2f;  // seconds of game time before the group follows

    struct Settings {
        float messageTimeBeforeLastWave = 2.0f;
        float tapMessageDelayAfterLastWave = 0.5f;
    };
    struct Links {
        engine::Transform* creatingPositionFrom = nullptr;
        engine::Transform* creatingPositionTo = nullptr;
        engine::Transform* zombieTransform = nullptr;  // parent of every zombie
        std::vector<ZombieTemplate> usualZombie;       // at least one
        ZombieTemplate fastZombie;
        ZombieTemplate bigZombie;
        UI::Displays::ZombieTable* zombieTable = nullptr;
    };

    ZombieManager(const Settings& settings, Links links);

    engine::Event<ZombieManager> OnHpChanged;
    engine::Event<ZombieManager> HugeWaveMessage;
    engine::Event<ZombieManager> LastWaveStarted;

    // Called by the level manager with the loaded level, before the track is built.
    void Init(const Levels::Level& currentLevel);
    void InitMotion(Levels::Chunk& firstChunk);
    // The living zombie whose shoot point is nearest; the first of equals; null when none.
    Zombie* GetNearestZombie(const engine::Transform& fromTransform) const;

    // Creation order, except that a shotgun sorts this very list, nearest first.
    std::vector<Zombie*>& AliveZombies() { return _aliveZombies; }
    const std::vector<Zombie*>& AliveZombies() const { return _aliveZombies; }
    // The kinds of the dead, in order of death (the zombies themselves are removed later).
    const std::vector<ZombieType>& DeadZombies() const { return _deadZombies; }
    float WholeHpSum() const { return _wholeHpSum; }
    float LostHp() const { return _lostHp; }
    float HpToLastWave() const { return _hpToLastWave; }
    float Progress() const { return ShareOfWholeHp(_lostHp); }
    // Hit points as a share of the level's whole; 0 for a level whose zombies have none, whose
    // share would be 0 / 0.
    float ShareOfWholeHp(float hp) const { return _wholeHpSum > 0.0f ? hp / _wholeHpSum : 0.0f; }
    std::int32_t ZombiesLeft() const { return _zombiesLeft; }

    // The kind of a sub-wave's next zombie, drawn among the kinds that have zombies left (by
    // kind, as the zombie count orders them), whose count it lowers.
    static ZombieType DrawKind(std::array<std::int32_t, 3>& left);

    // Throws std::out_of_range naming "zombieType" for a value that is not a kind.
    const ZombieTemplate& GetTargetZombie(ZombieType zombieType) const;

    const Settings settings;

    const Links links;

protected:
    void Inject(engine::Container& container) override;
    void Created() override;
    void Started() override;

private:
    engine::Routine StartFollowing();
    engine::Routine CreateZombies();
    engine::Routine LastWaveStartedEvent();
    void CreateZombie(const ZombieTemplate& targetZombie, float speedMultiplier);
    float ZombieDelta() const;
    void UpdateLostHp(std::int32_t deltaHp);
    void RemoveZombie(Zombie& zombie);
    void ZombieWin();

    Levels::Level::WaveList _zombiesWaves;
    std::int32_t _zombiesLeft = 0;
    std::vector<Zombie*> _aliveZombies;
    std::vector<ZombieType> _deadZombies;
    float _wholeHpSum = 0.0f;
    float _lostHp = 0.0f;
    float _hpToLastWave = 0.0f;
    // A cache of the shoot points that gives the same answers as reading them all.
    mutable NearestZombieSearch _nearestSearch;
    engine::RoutineHandle _waveRoutine;
    Train::ChunkMovement* _chunkMovement = nullptr;
    Game_States::GameStateManager* _gameStateManager = nullptr;
    Levels::LevelManager* _levelManager = nullptr;
    Money_Logic::MoneyWallet* _moneyWallet = nullptr;
    Train::Train* _train = nullptr;
    UI::Upgrade::UpgradeMenu* _upgradeMenu = nullptr;
    Weapons::SpeedUpLogic* _speedUpLogic = nullptr;
};

}  // namespace Scripts::Units
