#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Downloads.h"

#include <memory>

namespace engine {

class SettingsStore;

// The running game: the clock, the settings store and the scenes, advanced one frame at a
// time by a front end (a window, or the headless loop).
class Application final {
public:
    // The settings store outlives every scene and is bound into each scene's container.
    explicit Application(SettingsStore& settings);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Time& GetTime() { return _time; }
    SceneManager& Scenes() { return _scenes; }
    SettingsStore& Settings() { return _settings; }
    Input& GetInput() { return _input; }
    Downloads& GetDownloads() { return _downloads; }

    // Runs one frame of `unscaledDeltaSeconds` of real time on the active scene.
    void RunFrame(double unscaledDeltaSeconds);

    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    void BindServices(Scene& scene);

    Time _time;
    SettingsStore& _settings;
    Input _input;
    Downloads _downloads;
    SceneManager _scenes;
    bool _quitRequested = false;
};

}  // namespace engine
