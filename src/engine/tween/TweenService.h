#pragma once

#include "engine/core/FrameLoopKey.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStorage.h"
#include "engine/tween/ValueTrack.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Transform;

// The tweens of one scene. Each tween has a target lifetime and dies with it without touching
// its property again. Tweens update in creation order, so of two tweens driving one property
// the one started later wins; a tween made during Update starts on the next one.
class TweenService final {
public:
    TweenService() = default;
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Drives a property of `target` from where it is when the tween starts to `end`.
    template <TweenValue V>
    Tween& To(const Lifetime& target, std::type_identity_t<std::function<V()>> get,
              std::type_identity_t<std::function<void(V)>> set, V end, float duration) {
        return Drive<V>(target, FunctionAccess<V>{std::move(set), std::move(get)}, end, duration);
    }
    // The same through an access of the property (see ValueTrack): no std::function to allocate
    // or to call, for tweens that are made often.
    template <TweenValue V, typename Access>
    Tween& Drive(const Lifetime& target, Access access, std::type_identity_t<V> end,
                 float duration) {
        return Add<ValueTrack<V, Access>>(target, "tween", duration, std::move(access), end);
    }

    // Drives whatever the track writes, for a property that the tweens above do not cover.
    Tween& Play(const Lifetime& target, std::unique_ptr<TweenTrack> track, float duration);
    // The same with the track made in place from `args`: a small one in the tween's own room,
    // beside what a frame reads of the tween (see OwnedTrack), for tweens that are made often.
    template <std::derived_from<TweenTrack> Track, typename... Args>
    Tween& Play(const Lifetime& target, float duration, Args&&... args) {
        return Add<Track>(target, "tween", duration, std::forward<Args>(args)...);
    }

    // World position.
    Tween& Move(Transform& transform, glm::vec3 end, float duration);
    Tween& MoveLocal(Transform& transform, glm::vec3 end, float duration);
    Tween& ScaleLocal(Transform& transform, glm::vec3 end, float duration);
    // World rotation.
    Tween& Rotate(Transform& transform, glm::quat end, float duration);

    // Shakes the world position about where it is at the start and puts it back at the end;
    // linear unless eased otherwise.
    Tween& ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                         float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // The same for the local position, so that the object shakes about its place under a
    // parent that moves meanwhile (a turret on a running train).
    Tween& ShakeLocalPosition(Transform& transform, float duration, float strength,
                              int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                              bool fadeOut = true);
    // The same for any point, such as a camera offset.
    Tween& Shake(const Lifetime& target, std::function<glm::vec3()> get,
                 std::function<void(glm::vec3)> set, const ShakeShape& shape);

    // Every tween of the target; with `complete` each first jumps to its end.
    void KillAll(const Lifetime& target, bool complete = false);

    // Once per frame, after routines and before LateStep.
    void Update(FrameLoopKey, float scaledDelta, float unscaledDelta);
    size_t ActiveCount() const;

private:
    template <typename Track, typename... Args>
    Tween& Add(const Lifetime& target, std::string name, float duration, Args&&... args) {
        Tween& tween = Make(target, std::move(name), duration);
        try {
            tween._track.Make<Track>(std::forward<Args>(args)...);
        } catch (...) {
            Free(&tween);
            throw;
        }
        return Listed(tween);
    }
    // A tween in a slot, with no track yet and not yet listed.
    Tween& Make(const Lifetime& target, std::string name, float duration);
    Tween& Listed(Tween& tween);
    Tween& AddShake(const Lifetime& target, std::string name, std::function<glm::vec3()> get,
                    std::function<void(glm::vec3)> set, const ShakeShape& shape);
    template <TweenValue V, V (Transform::*Getter)() const, void (Transform::*Setter)(V)>
    Tween& OnTransform(Transform& transform, V end, float duration);
    void Free(Tween* tween);

    // Declared first, so that it outlives the tweens in it.
    TweenStorage _storage;
    // Creation order, each in `_storage`; killed and finished tweens are freed at the end of
    // Update.
    std::vector<Tween*> _tweens;
};

}  // namespace engine
