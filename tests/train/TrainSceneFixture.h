#pragma once

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SettingsStore.h"
#include "train/Tutorial/TutorialManager.h"
#include "train/authoring/TrainContentLoader.h"
#include "train/authoring/TrainSceneBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace Scripts::testing {

inline std::filesystem::path TrainContentDirectory() {
    return std::filesystem::path(ARCADE_CONTENT_DIR) / "train";
}

// The real train scene, built from the shipped content, stepped at 60 frames per second.
class TrainSceneFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr int FinishedTutorial = static_cast<int>(Tutorial::TutorialStates::Finished);

    // The tutorial is done, so that every button is free to press; its own tests start it.
    TrainSceneFixture() : _settings(engine::SettingsStore::InMemory()), _application(*_settings) {
        _settings->SetInt(Tutorial::TutorialManager::TutorialProgressKey, FinishedTutorial);
    }

    // Builds the scene; a test may change the content first.
    engine::Scene& LoadTrainScene(const std::function<void(authoring::TrainContent&)>& edit = {}) {
        authoring::TrainContent content = authoring::LoadTrainContent(TrainContentDirectory());
        if (edit) edit(content);
        _application.Scenes().Register("test-train", [content](engine::Scene& scene) {
            authoring::BuildTrainScene(scene, content);
        });
        return _application.Scenes().Load("test-train");
    }
    // Turrets left in the slots by an earlier run: (slot index, level) pairs. The shipped level
    // one is won with a pistol and a shotgun on the body and a laser on the cabin.
    void StoreTurrets(std::initializer_list<std::pair<int, int>> turrets = {{0, 0}, {1, 3}, {4, 6}}) {
        for (auto [slot, level] : turrets) _settings->SetInt("weaponLevel" + std::to_string(slot), level);
    }
    void TearDown() override {
        _application.Scenes().Register("empty", [](engine::Scene&) {});
        _application.Scenes().Load("empty");
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) _application.RunFrame(FrameSeconds);
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5)); }

    template <typename T>
    T& Service() {
        return _application.Scenes().Active()->GetContainer().Resolve<T>();
    }
    engine::Scene& ActiveScene() { return *_application.Scenes().Active(); }
    engine::Application& App() { return _application; }
    engine::SettingsStore& Settings() { return *_settings; }

private:
    std::unique_ptr<engine::SettingsStore> _settings;
    engine::Application _application;
};

}  // namespace Scripts::testing
