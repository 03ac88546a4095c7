#include "engine/core/Application.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"

#include <stdexcept>

namespace engine {

Application::Application(SettingsStore& settings, const std::filesystem::path& dataDirectory)
    : _settings(settings),
      _platform(PlatformServices::Headless(dataDirectory)),
      _scenes(_time, [this](Scene& scene) { BindServices(scene); }) {}

void Application::SetPlatformServices(PlatformServices services) {
    if (_scenes.Active() != nullptr) {
        throw std::logic_error("platform services are replaced before the first scene loads");
    }
    services.CheckComplete();
    _platform = std::move(services);
}

void Application::BindServices(Scene& scene) {
    scene.GetContainer().Bind<Application>(*this);
    scene.GetContainer().Bind<SettingsStore>(_settings);
    scene.GetContainer().Bind<Input>(_input);
    scene.GetContainer().Bind<Downloads>(_downloads);
    _platform.BindInto(scene.GetContainer());
}

// The order of a frame. Every callback of game code runs in exactly one of these phases.
void Application::RunFrame(double unscaledDeltaSeconds) {
    _time.BeginFrame(unscaledDeltaSeconds);
    _downloads.DeliverCompleted();
    Scene* scene = _scenes.Active();
    if (scene != nullptr) {
        scene->Ui().HandlePointer(_input);
        scene->StartPending();
        while (_time.TakeFixedStep()) {
            scene->PhysicsStep();
            scene->Navigation().Step(_time.FixedDeltaTime());  // agents write their transforms
            scene->Physics().Step(_time.FixedDeltaTime());     // trigger callbacks run in here
            scene->StartPending();  // components enabled by a fixed step start before Step
        }
        _time.EndFixedSteps();
        scene->Step();
        scene->Routines().ResumeFramePhase(FrameLoopKey{});  // routines and delayed calls
        scene->AdvanceTweens();
        scene->Animate();  // poses, after everything that steps and before LateStep
        scene->LateStep();
        if (_render) _render(*scene);
        // End-of-frame routines see the frame's destructions done; what they destroy goes at
        // once after them, still in this frame.
        scene->FlushDestroyed();
        scene->Routines().ResumeEndOfFrame(FrameLoopKey{});
        scene->FlushDestroyed();  // last, so that everything above still finds its objects
    }
    _input.EndFrame();
    _scenes.ApplyPendingLoad();
}

}  // namespace engine
