#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Time;

// The progress of an asynchronous scene load; done once the new scene has replaced the old.
class SceneLoad final {
public:
    bool IsDone() const { return _done; }
    // 0 while waiting, 0.9 once built in the background of a frame, 1 when active.
    float Progress() const { return _progress; }

private:
    friend class SceneManager;
    bool _done = false;
    float _progress = 0.0f;
};

// Knows every scene by name and swaps the active one. A scene is loaded by destroying the old
// one with all its objects and running the new one's builder; only what lives outside scenes
// (the settings store, the clock) carries over.
class SceneManager final {
public:
    using Builder = std::function<void(Scene&)>;

    // `prepare` runs on every new scene before its builder: it binds the services that outlive
    // scenes into the scene's container.
    SceneManager(Time& time, Builder prepare);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Replaces the active scene now. Only outside a frame (start-up, tests): game code asks for
    // a load at the end of the frame. What the builder throws (broken content) propagates, and
    // then no scene is active.
    Scene& Load(std::string_view name);
    // At the end of this frame.
    void LoadAtEndOfFrame(std::string_view name);
    void ReloadActive();
    // At the end of the next frame; the operation reports progress until then.
    std::shared_ptr<const SceneLoad> LoadAsync(std::string_view name);
    std::shared_ptr<const SceneLoad> ReloadActiveAsync();

    Scene* Active() const { return _active.get(); }

    // Called by the frame loop as its last step.
    void ApplyPendingLoad();

private:
    const Builder& BuilderOf(std::string_view name) const;

    Time& _time;
    Builder _prepare;
    std::map<std::string, Builder, std::less<>> _builders;
    std::unique_ptr<Scene> _active;
    std::string _pendingName;
    std::shared_ptr<SceneLoad> _pendingLoad;
    bool _hasPending = false;
};

}  // namespace engine
