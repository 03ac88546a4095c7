#pragma once

#include "engine/core/PlatformServices.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Downloads.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class SettingsStore;

// The running game: the clock, the settings store and the scenes, advanced one frame at a
// time by a front end (a window, or the headless loop).
class Application final {
public:
    // The settings store outlives every scene and is bound into each scene's container. The
    // analytics log goes to `dataDirectory`; without one, analytics stay in memory.
    explicit Application(SettingsStore& settings, const std::filesystem::path& dataDirectory = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Time& GetTime() { return _time; }
    SceneManager& Scenes() { return _scenes; }
    SettingsStore& Settings() { return _settings; }
    Input& GetInput() { return _input; }
    Downloads& GetDownloads() { return _downloads; }
    AudioMixer& Mixer() { return *_platform.mixer; }
    Analytics& GetAnalytics() { return *_platform.analytics; }
    Haptics& GetHaptics() { return *_platform.haptics; }
    LinkOpener& Links() { return _platform.links; }
    // Replaces the headless defaults. Only while no scene is loaded, since a scene holds on to
    // the services it was given; throws std::logic_error otherwise, std::invalid_argument for
    // a missing service.
    void SetPlatformServices(PlatformServices services);

    // Runs one frame of `unscaledDeltaSeconds` of real time on the active scene.
    void RunFrame(double unscaledDeltaSeconds);
    // Draws the active scene in the render phase of every frame; a window front end sets one,
    // headless runs draw nothing. An empty function removes it.
    void SetRenderer(std::function<void(const Scene&)> render) { _render = std::move(render); }
    // Whether a renderer draws the scene each frame (none headless).
    bool Renders() const { return static_cast<bool>(_render); }

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    void BindServices(Scene& scene);

    Time _time;
    SettingsStore& _settings;
    Input _input;
    Downloads _downloads;
    PlatformServices _platform;  // before the scenes, which use it until they are destroyed
    SceneManager _scenes;
    std::function<void(const Scene&)> _render;
    bool _quitRequested = false;
};

}  // namespace engine
