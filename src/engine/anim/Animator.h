#pragma once

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/anim/PoseBinding.h"
#include "engine/anim/StateId.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorCulling;
class Time;

// Plays one named state at a time and cross-fades between them, on scaled time, after Step and
// before LateStep (the Animate pass). Each frame it poses the figure under its object: the
// parts that the states' tracks name take the values of the playing clip, and during a
// cross-fade the two clips' values blended by the share of the fade gone by.
// Normalised time counts passes of the state's clip: 0 at its start, 1 at its end, 2.5 halfway
// through the third loop; a clip that does not loop ends at 1 and its time keeps growing.
// Clip events fire once each time the state's time passes them, also when a frame jumps past
// them, and for every loop; during a cross-fade both states fire theirs. A disabled animator
// advances nothing and fires nothing; it keeps its state for when it is enabled again.
class Animator final : public Component {
public:
    // What the animator does for a figure that no camera shows.
    enum class CullingMode : std::uint8_t {
        AlwaysAnimate,
        // The clock, the states, the fades and the clip events go on as ever, but the parts are
        // left as they stand while the scene's AnimatorCulling says that the sphere of the
        // bounds radius round the object cannot be seen (always, headless). The first frame in
        // which it may be seen poses it up to date, and so does UpdatePose.
        CullUpdateTransforms,
    };
    struct StateInfo {
        StateId id;
        float normalizedTime = 0.0f;
        // Seconds of one pass of the clip.
        float length = 0.0f;
        bool looping = false;

        bool IsName(std::string_view name) const { return id == StateId(name); }
    };

    Animator();
    // The first state is the one playing at the start.
    explicit Animator(std::vector<AnimatorState> states);
    // Plays a table shared with other animators; adding a state later gives this one its own.
    explicit Animator(SharedAnimatorStates states);

    // Throws std::invalid_argument for an empty name, a name whose id another state has, a
    // length that is not positive and finite, an event outside the clip or without handler, or
    // a track without part or keys, or with a key outside the clip or not finite.
    void AddState(AnimatorState state);
    bool HasState(StateId state) const;

    // Switches to the state at once from its start; the state already playing goes on.
    // An unknown state is logged as an error and ignored, here and below.
    void Play(StateId state);
    void Play(std::string_view state);
    // Switches to the state at once at that normalised time, restarting it if already playing.
    void Play(StateId state, float normalizedTime);
    // Fades to the state over `normalizedDuration` passes of the current state's clip, the
    // new state starting at `normalizedOffset`. Fading to the state playing restarts it with a
    // fade; fading to the state already faded to changes nothing. A fade begun during another
    // completes that one first.
    void CrossFade(StateId state, float normalizedDuration, float normalizedOffset = 0.0f);
    void CrossFade(std::string_view state, float normalizedDuration, float normalizedOffset = 0.0f);

    // The state playing; during a fade, the one faded from. Empty (id 0) without states.
    StateInfo GetCurrentStateInfo() const;
    // The state faded to, during a fade.
    std::optional<StateInfo> GetNextStateInfo() const;
    bool IsInTransition() const { return _fading; }

    CullingMode GetCullingMode() const { return _cullingMode; }
    // The radius is in world units.
    void SetCullingMode(CullingMode mode, float boundsRadius = 1.0f);
    // Poses the parts at the states' present time at once, seen or not and enabled or not, for
    // gameplay that reads the pose (a ragdoll starts from it).
    void UpdatePose();

protected:
    // Takes the scene's AnimatorCulling, when it has one.
    void Inject(Container& container) override;
    // Every frame: advances the states and the fade, poses the figure, then fires the clip
    // events passed.
    void Animate() override;

private:
    // A state being played: seconds since it began, and whether events at its very start are
    // still to fire.
    struct Playing {
        double time = 0.0;
        std::uint32_t state = 0;
        bool atStart = true;
    };

    const AnimatorState* Find(StateId id, std::string_view nameForErrors) const;
    Playing StartAt(const AnimatorState& state, float normalizedTime) const;
    StateInfo Info(const Playing& playing) const;
    void Advance(Playing& playing, double deltaTime, std::vector<std::string>& passed) const;
    PoseBinding::Sample SampleOf(const Playing& playing) const;
    bool MaySeeFigure() const;
    void Pose();
    void Fire(const std::vector<std::string>& handlers);
    void Call(const std::string& handler);

    // Right after the component's flags, what every frame reads, in 40 bytes (a culled figure's
    // frame reads nothing more), then what a fade reads besides, then the pose binding. The
    // clock is kept here, as reaching it through the object would read the object's line for it
    // alone; the two flags take the tail of the state playing.
    const Time* _time = nullptr;
    [[no_unique_address]] Playing _current;
    // Fading from _current to _next.
    bool _fading = false;
    CullingMode _cullingMode = CullingMode::AlwaysAnimate;
    const AnimatorCulling* _culling = nullptr;
    SharedAnimatorStates _states;
    float _boundsRadius = 1.0f;
    Playing _next;
    double _fadeSeconds = 0.0;
    double _fadeElapsed = 0.0;
    PoseBinding _pose;
};

}  // namespace engine
