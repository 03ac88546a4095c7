#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class Button;
class SceneManager;
class SceneObject;
class Text;
}  // namespace engine
namespace Scripts::Money_Logic {
class MoneyWallet;
}
namespace Scripts::UI::Displays {
class MultiplierBar;
}
namespace Scripts::UI::Windows {
class WindowsManager;
}

namespace Scripts::UI::Buttons {

// Stops the results window's pointer, pays the bonus of the zone under it and reloads the scene
// a little later.
class MultiplyButton final : public engine::Component {
public:
    struct Settings {
        float restartDelay = 0.5f;  // seconds of game time before the loading fade
    };
    struct Links {
        engine::Text* amountText = nullptr;
        Displays::MultiplierBar* multiplierBar = nullptr;
        engine::SceneObject* effectObject = nullptr;  // switched on by the press
    };

    MultiplyButton(const Settings& settings, const Links& links)
        : settings(settings), links(links) {}

    const Settings settings;
    const Links links;

    void SetReward(std::int32_t reward);
    // Pays once: a second press before the reload is ignored, so the bonus cannot be doubled.
    void MultiplyMoney();
    void UpdateAmount(std::int32_t amount);
    bool WasPressed() const { return _wasPressed; }

protected:
    void Inject(engine::Container& container) override;
    void Created() override;

private:
    engine::Routine RestartAfterDelay();

    engine::Button* _button = nullptr;
    std::int32_t _reward = 0;
    bool _wasPressed = false;
    Money_Logic::MoneyWallet* _moneyWallet = nullptr;
    Windows::WindowsManager* _windowsManager = nullptr;
    engine::SceneManager* _scenes = nullptr;
};

}  // namespace Scripts::UI::Buttons
