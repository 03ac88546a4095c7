#pragma once

#include "engine/core/Component.h"
#include "engine/render/Picture.h"

#include <string>

namespace engine {
class Image;
class LinkOpener;
class SettingsStore;
}  // namespace engine

// The settings panel: music and vibration switches stored in the settings store and shown as
// on or off pictures, and the rate button that opens the store page. Nothing else reads the
// switches: they record the player's choice.
class SettingPanel final : public engine::Component {
public:
    struct Settings {
        std::string LinkRateUs = "Your LInk";  // a placeholder until the content names the page
    };

    explicit SettingPanel(const Settings& settings) : settings(settings) {}

    const Settings settings;

    engine::Image* UIVibration = nullptr;
    engine::Image* UIMusic = nullptr;
    engine::Picture OnToggel;
    engine::Picture OffToggel;

    // Bound to the switches: flip and store 1 for on, 0 for off.
    void SetVibration();
    void SetMusic();
    // Bound to the rate button: opens the link with the system's handler.
    void RateUs();

    bool Vibration() const { return _vibration; }
    bool Music() const { return _music; }

protected:
    // Before set-up: the settings store and the link opener.
    void Inject(engine::Container& container) override;
    // When the panel first shows: the first launch stores the start values.
    void Created() override;
    // When first enabled: the stored switches, where they hold 0 or 1.
    void Started() override;
    // Every frame while the panel shows: the pictures of the switches.
    void Step() override;

private:
    engine::SettingsStore* _settings = nullptr;
    engine::LinkOpener* _links = nullptr;
    bool _vibration = false;
    bool _music = true;
};
