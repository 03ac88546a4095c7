#pragma once

#include "castle/AngleRange.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class SceneManager;
class SettingsStore;
class Text;
}  // namespace engine

class BooleanManager;

// The finish screen on the victory panel: the win or the loss display from the two pools, an
// arrow swinging over seven zones whose multiplier raises the coins paid, and the two buttons
// that pay "CASH", advance "LEVEL" after a win and reload the scene.
class ControllerFinish final : public engine::Component {
public:
    static constexpr int ZoneCount = 7;
    static constexpr int WinCoins = 300;
    static constexpr int LossCoins = 115;

    struct Zone {
        AngleRange range;
        int factor = 0;
        std::string label;  // the text of its label
    };
    struct Settings {
        float rotationSpeed = 50.0f;  // degrees per second
        float minRotation = -40.0f;
        float maxRotation = 40.0f;
        engine::Color ColorPrizer{1.0f};
        std::vector<Zone> zones;  // ZoneCount, from the most negative angle up
    };

    explicit ControllerFinish(const Settings& settings) : settings(settings) {}

    const Settings settings;

    BooleanManager* BoolController = nullptr;
    engine::SceneObject* ArrowController = nullptr;
    std::array<engine::Text*, ZoneCount> Values{};  // ValueOne to ValueSeven
    engine::Text* ValueXX = nullptr;
    engine::Text* EarendCoins = nullptr;
    engine::Text* LevelCoins = nullptr;
    engine::SceneObject* ShowCanvasWin = nullptr;
    engine::SceneObject* ShowCanvasOver = nullptr;

    // Bound to the multiply button: pays the coins times the multiplier.
    void WatchAdsWin();
    // Bound to the plain button: pays the coins alone.
    void NoThanksWin();

    bool GameWin() const { return _gameWin; }
    bool GameOver() const { return _gameOver; }
    int CurrentFactor() const { return _currentFactor; }
    int CurrentEarned() const { return _currentEarned; }
    float CurrentRotation() const { return _currentRotation; }

protected:
    // Before set-up: the settings store and the scenes.
    void Inject(engine::Container& container) override;
    // Every frame while the panel shows: result, swing, labels, zone, in this order.
    void Step() override;

private:
    void ShowResult();
    void Swing();
    void ShowLabels();
    void PickZone();
    void Pay(int coins);

    engine::SettingsStore* _settings = nullptr;
    engine::SceneManager* _scenes = nullptr;
    bool _gameWin = false;
    bool _gameOver = false;
    int _currentFactor = 0;
    int _currentEarned = 0;
    float _rotationDirection = 1.0f;
    float _currentRotation = 0.0f;
};
