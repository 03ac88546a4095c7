#pragma once

#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace support {

// An application with an in-memory settings store, stepped at 60 frames a second: the base of
// every fixture that plays a scene.
class ApplicationFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    ApplicationFixture();
    // Unloads the scene while the test's own members, which its callbacks may use, still live.
    void TearDown() override;

    // Registers the builder under the name and loads it at once.
    engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> build);
    void RunFrames(int count, double seconds = FrameSeconds);
    void RunSeconds(double seconds);

    template <typename T>
    T& Service() {
        return ActiveScene().GetContainer().Resolve<T>();
    }
    engine::Scene& ActiveScene() { return *_application.Scenes().Active(); }
    engine::Application& App() { return _application; }
    engine::SettingsStore& Settings() { return *_settings; }

private:
    std::unique_ptr<engine::SettingsStore> _settings;
    engine::Application _application;
};

}  // namespace support
