#pragma once

#include "app/games/CastleWheelVisit.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string_view>

namespace engine {
class Button;
class Camera;
class Input;
class ScriptedInput;
}  // namespace engine

class BooleanManager;
class MainCharacterController;
class Melee2Controller;

namespace app {

// Plays the castle game through the scripted pointer only, as a player would: starts the run,
// steers toward road followers and around obstacles, spawns and merges followers at the
// castle, starts the fight, and ends on the finish screen: after a win it waits for a multiplier
// of 4 or more and takes it, otherwise it takes the plain coins. On every other level it spins
// the prize wheel before the run.
class CastleAutoplay final : public engine::Component {
public:
    static constexpr int NormalSpawns = 2;
    static constexpr int WeaponSpawns = 1;
    static constexpr int WantedFactor = 4;

    explicit CastleAutoplay(engine::ScriptedInput& script) : _script(script) {}

protected:
    // Before set-up: the pointer, to read where it is.
    void Inject(engine::Container& container) override;
    // Every frame: the next move, once the previous one has been played.
    void Step() override;

private:
    enum class Phase { Home, Road, Castle, Fight, Finished };

    void Steer(const MainCharacterController& hero);
    float SteeringTarget(glm::vec3 hero) const;
    void Place(const MainCharacterController& hero);
    bool Settled() const;
    bool TryMerge();
    void Drag(glm::vec3 from, glm::vec3 to);
    bool TapIfShown(std::string_view buttonName);
    void PressFinishButton();
    glm::vec2 ScreenPoint(glm::vec3 world) const;

    engine::ScriptedInput& _script;
    engine::Input* _input = nullptr;
    Phase _phase = Phase::Home;
    CastleWheelVisit _wheelVisit;
    int _normalsSpawned = 0;
    int _weaponsSpawned = 0;
    bool _merged = false;
    int _waitFrames = 0;
};

}  // namespace app
