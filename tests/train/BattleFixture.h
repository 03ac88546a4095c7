#pragma once

#include "TrainSceneFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "train/Game_States/GameStateManager.h"
#include "train/Levels/Level.h"
#include "train/Units/Zombie.h"
#include "train/Units/ZombieManager.h"

#include <memory>
#include <vector>

namespace Scripts::testing {

// The shipped scene, whose slots are empty in a new settings store, with zombies and turrets put where a test wants them.
class BattleFixture : public TrainSceneFixture {
protected:
    using Edit = std::function<void(authoring::TrainContent&)>;

    BattleFixture() { engine::Random::Seed(1); }

    // The scene with one level of the given sub-waves in one wave each; no turrets.
    engine::Scene& LoadBattle(std::vector<std::vector<Levels::SubWave>> waves = {},
                              const Edit& edit = {}) {
        return LoadTrainScene([&](authoring::TrainContent& content) {
            if (!waves.empty()) {
                auto level = std::make_shared<Levels::Level>();
                for (auto& subWaves : waves) {
                    auto wave = std::make_shared<Levels::Wave>();
                    wave->subWaves = subWaves;
                    level->zombiesWaves.push_back(wave);
                }
                content.levelManager.levels = {level};
            }
            if (edit) edit(content);
        });
    }

    static Levels::SubWave SubWave(int usual, int fast, int big, float between = 0.5f,
                                   float after = 2.0f) {
        Levels::SubWave subWave;
        subWave.zombieCount = Levels::ZombieCount(usual, fast, big);
        subWave.timeBetweenZombie = between;
        subWave.timeBetweenWaves = after;
        return subWave;
    }

    // After the train has begun to roll, as a player's press would be.
    void StartBattle() {
        RunSeconds(0.5);
        States().ChangeState(Game_States::GameState::Battle);
    }

    Units::ZombieManager& Zombies() { return Service<Units::ZombieManager>(); }
    Game_States::GameStateManager& States() { return Service<Game_States::GameStateManager>(); }

    // A standing zombie of that kind at a world point, counted among the living; it is not
    // on the track, so it does not move.
    Units::Zombie& PlaceZombie(glm::vec3 position,
                               Units::ZombieType kind = Units::ZombieType::Usual) {
        const Units::ZombieTemplate& from = Zombies().GetTargetZombie(kind);
        engine::SceneObject& object =
            ActiveScene().Instantiate(*from.object, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto& zombie = *object.GetComponent<Units::Zombie>();
        Zombies().AliveZombies().push_back(&zombie);
        return zombie;
    }

    int Count(Units::ZombieType kind) {
        int count = 0;
        for (Units::Zombie* zombie : Zombies().AliveZombies())
            count += zombie->GetZombieType() == kind ? 1 : 0;
        return count;
    }
};

}  // namespace Scripts::testing
