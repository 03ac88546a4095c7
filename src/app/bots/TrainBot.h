#pragma once

#include "app/bots/LevelRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Input;
class ScriptedInput;
class SceneObject;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}
namespace Scripts::Slot_Logic {
class SlotManager;
}
namespace Scripts::UI::Buttons {
class BuyButton;
}

namespace app {

class TrainAutoplay;

// Plays one level of the train game the way a person would: it looks at the screen (which
// buttons are live, where the turrets stand, where the results pointer is) and acts only
// through the pointer, with presses on buttons and drags on the screen.
class TrainBot final : public engine::Component {
public:
    explicit TrainBot(TrainAutoplay& session);
    ~TrainBot() override;

protected:
    void Inject(engine::Container& container) override;
    void Started() override;
    // Every frame: one action once the previous one has been played out.
    void Step() override;
    // As the scene goes: the level's line, once it has ended.
    void Destroyed() override;

private:
    void Prepare();
    bool FollowTutorial();
    bool UseUpgradePanel();
    const char* CheapestUpgrade() const;
    std::optional<std::pair<int, int>> EqualTurrets() const;
    void DragTurret(int from, int to);
    void Press(const char* buttonName, float pause);
    void TapForSpeed();
    void Results();
    engine::SceneObject& Find(const char* name) const;
    bool WindowShown(const char* name) const;
    bool Shown(const char* parentName, const char* childName) const;
    static bool Affordable(const Scripts::UI::Buttons::BuyButton& button);

    TrainAutoplay& _session;
    std::unique_ptr<engine::ScriptedInput> _script;
    engine::Input* _input = nullptr;
    engine::Camera* _camera = nullptr;
    Scripts::Game_States::GameStateManager* _states = nullptr;
    Scripts::Slot_Logic::SlotManager* _slots = nullptr;
    LevelRecord _record;
    double _battleStart = 0.0;
    double _lastMoney = 0.0;
    float _pause = 0.0f;  // real seconds until the next action
    bool _ended = false;
    bool _resultsPressed = false;
    // What Find found, by name: the bot looks at the same few objects at every action.
    mutable std::vector<std::pair<const char*, engine::Handle<engine::SceneObject>>> _found;
};

}  // namespace app
