#pragma once

#include "castle/BooleanManager.h"
#include "castle/GameManager.h"
#include "castle/MainCharacterController.h"
#include "castle/Melee2Controller.h"
#include "castle/SpiderEnemy.h"
#include "castle/authoring/CastleContentLoader.h"
#include "castle/authoring/CastleSceneBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace castle::testing {

inline std::filesystem::path CastleContentDirectory() {
    return std::filesystem::path(ARCADE_CONTENT_DIR) / "castle";
}

// The real castle scene, built from the shipped content (a test may edit it first), stepped at
// 60 frames per second and played through the scripted pointer.
class CastleSceneFixture : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    CastleSceneFixture() : _settings(engine::SettingsStore::InMemory()), _application(*_settings) {
        engine::Random::Seed(1);
    }

    engine::Scene& LoadCastleScene(
        const std::function<void(authoring::CastleContent&)>& edit = {}) {
        authoring::CastleContent content = authoring::LoadCastleContent(CastleContentDirectory());
        if (edit) edit(content);
        _application.Scenes().Register("test-castle", [content](engine::Scene& scene) {
            authoring::BuildCastleScene(scene, content);
        });
        return _application.Scenes().Load("test-castle");
    }
    void TearDown() override {
        _application.Scenes().Register("empty", [](engine::Scene&) {});
        _application.Scenes().Load("empty");
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) _application.RunFrame(FrameSeconds);
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5)); }
    // Steps until the condition holds; false when `seconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds); ++frame) {
            if (condition()) return true;
            _application.RunFrame(FrameSeconds);
        }
        return condition();
    }
    // Plays every queued pointer report.
    void PlayPointer() {
        while (!_pointer.Idle()) RunFrames(1);
        RunFrames(1);
    }

    engine::Scene& Active() { return *_application.Scenes().Active(); }
    template <typename T>
    T& Find() {
        T* found = Active().FindFirst<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The first object of that name, shown or hidden.
    engine::SceneObject& Named(const std::string& name) {
        engine::SceneObject* object = nullptr;
        for (engine::Transform* root : Active().Roots())
            if ((object = Search(*root, name)) != nullptr) break;
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    static engine::SceneObject* Search(engine::Transform& node, const std::string& name) {
        if (node.Object().Name() == name) return &node.Object();
        for (engine::Transform* child : node.Children())
            if (engine::SceneObject* found = Search(*child, name)) return found;
        return nullptr;
    }
    void Tap(const std::string& buttonName) {
        _pointer.Tap(*Named(buttonName).GetComponent<engine::Button>());
        PlayPointer();
    }
    glm::vec2 ScreenPoint(glm::vec3 world) {
        return glm::vec2(Active().FindFirst<engine::Camera>()->WorldToScreenPoint(world));
    }

    BooleanManager& Flags() { return Find<BooleanManager>(); }
    GameManager& Game() { return Find<GameManager>(); }
    MainCharacterController& Hero() { return Find<MainCharacterController>(); }
    std::vector<Melee2Controller*> Followers() { return Active().FindAll<Melee2Controller>(); }
    std::vector<SpiderEnemy*> Enemies() { return Active().FindAll<SpiderEnemy>(); }

    // Every follower at the castle stands at its place.
    bool FollowersStand() {
        for (const Melee2Controller* follower : Followers())
            if (follower->ArrivedAtCastle() && !follower->StandsAtPlace()) return false;
        return true;
    }
    // Past the loading bar, with the run started by its button.
    void StartRun() {
        ASSERT_TRUE(RunUntil([this] { return Named("StartButton").ActiveInHierarchy(); }, 8.0));
        Tap("StartButton");
        ASSERT_TRUE(Flags().GameStart);
    }
    // Started, and on until the hero stands at the castle with the placement input live.
    void ReachCastle() {
        StartRun();
        ASSERT_TRUE(RunUntil([this] { return Hero().PlacementLive(); }, 60.0));
        ASSERT_TRUE(RunUntil([this] { return Named("FightButton").ActiveInHierarchy(); }, 5.0));
        ASSERT_TRUE(RunUntil([this] { return FollowersStand(); }, 20.0));
    }

    engine::ScriptedInput& Pointer() { return _pointer; }
    engine::SettingsStore& Settings() { return *_settings; }
    engine::Application& App() { return _application; }

private:
    std::unique_ptr<engine::SettingsStore> _settings;
    engine::Application _application;
    engine::ScriptedInput _pointer{_application.GetInput()};
};

// Content for a short arena: one level with a short road, no obstacles, and what the test asks.
inline void ShortArena(authoring::CastleContent& content) {
    content.layout.roadLength = 14.0f;
    authoring::LevelContent level;
    level.enemies = {{authoring::EnemyKind::Spider, {0.0f, 0.0f, 24.0f}}};
    content.levels = {level};
}

}  // namespace castle::testing
