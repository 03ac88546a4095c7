#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/event/Event.h"
#include "engine/tween/Ease.h"
#include "train/UI/Displays/TextInt.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Slider;
class Tween;
}  // namespace engine
namespace Scripts::Game_States {
class GameStateManager;
}

namespace Scripts::UI::Displays {

// The results window's pointer, swinging over a row of equally wide multiplier zones.
class MultiplierBar final : public engine::Component {
public:
    struct Settings {
        float oneSideDuration = 1.0f;  // seconds for one crossing
        engine::Ease ease = engine::Ease::Linear;
    };
    struct Links {
        std::vector<TextInt> multipliers;  // from slider value 0 to 1; at least one
        engine::Slider* slider = nullptr;
    };

    MultiplierBar(const Settings& settings, Links links);

    const Settings settings;
    const Links links;

    engine::Event<MultiplierBar> OnValueChanged;

    void MovePointer();
    // Kills the swing where it stands.
    void StopPointer();
    std::int32_t CurrentIndex() const;
    float GetMultiplayer() const;

    // A zone's label: its value in the default number format and "x".
    static std::string ZoneLabel(float value);

protected:
    void Inject(engine::Container& container) override;
    void Started() override;

private:
    void SliderValueChanged();

    engine::Handle<engine::Tween> _tween;
    std::int32_t _previousIndex = -1;
    Game_States::GameStateManager* _gameStateManager = nullptr;
};

}  // namespace Scripts::UI::Displays
