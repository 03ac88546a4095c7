#pragma once

#include "support/ApplicationFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// The application fixture with one scene built by the test and a journal for its callbacks.
class SceneFixture : public support::ApplicationFixture {
protected:
    Scene& Load(std::function<void(Scene&)> build) { return LoadScene("test", std::move(build)); }
    Scene& Load() {
        return Load([](Scene&) {});
    }
    Time& Clock() { return App().GetTime(); }

    // The scene is unloaded in TearDown, before the journal goes.
    std::vector<std::string> journal;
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
