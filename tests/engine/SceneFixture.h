#pragma once

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// An application with an in-memory settings store and one scene built by the test.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    SceneFixture() : _settings(SettingsStore::InMemory()), _application(*_settings) {}
    // Unloads the scene while the test's own members, which routines may use, still live.
    void TearDown() override { Load(); }

    Scene& Load(std::function<void(Scene&)> build) {
        _application.Scenes().Register("test", std::move(build));
        return _application.Scenes().Load("test");
    }
    Scene& Load() {
        return Load([](Scene&) {});
    }
    void RunFrames(int count, double seconds = FrameSeconds) {
        for (int i = 0; i < count; ++i) _application.RunFrame(seconds);
    }
    Scene& ActiveScene() { return *_application.Scenes().Active(); }
    Time& Clock() { return _application.GetTime(); }
    Application& App() { return _application; }

    // Declared before the application, so it outlives the scene's last callbacks.
    std::vector<std::string> journal;

private:
    std::unique_ptr<SettingsStore> _settings;
    Application _application;
};

// Writes "name:Callback" into a shared journal for every lifecycle callback.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : _journal(journal) {}

    std::function<void()> onStep;
    std::function<void()> onTrigger;

protected:
    void Inject(Container&) override { Note("Inject"); }
    void Created() override { Note("Created"); }
    void Activated() override { Note("Activated"); }
    void Started() override { Note("Started"); }
    void Step() override {
        Note("Step");
        if (onStep) onStep();
    }
    void LateStep() override { Note("LateStep"); }
    void TriggerEntered(Collider&) override {
        if (onTrigger) onTrigger();
    }
    void Deactivated() override { Note("Deactivated"); }
    void Destroyed() override { Note("Destroyed"); }

private:
    void Note(const char* callback) { _journal.push_back(GetObject().Name() + ":" + callback); }

    std::vector<std::string>& _journal;
};

// A component that does nothing itself, for routines, events and handles.
class Probe final : public Component {};

}  // namespace engine::testing
