/*
 * Starts, advances and frees tweens. Each starting call builds a tween in a storage slot, gives it
 * a track and then appends it to the one list that Update and KillAll walk. Update first advances
 * the listed tweens, then removes the inactive ones in a single sweep, so callbacks can kill or
 * start tweens mid-walk. A returned reference holds until the sweep that frees its tween.
 */
#include "engine/tween/TweenService.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine {

namespace {

// One property of a transform, through its own getter and setter.
template <TweenValue V, V (Transform::*Getter)() const, void (Transform::*Setter)(V)>
struct TransformAccess {
    // Not owned. Tweens over this access take the lifetime of the transform's own object, and the
    // tween's check of that lifetime guards the pointer.
    Transform* transform;

    V Get() const { return (transform->*Getter)(); }
    void Set(V value) const { (transform->*Setter)(value); }
};

}  // namespace

TweenService::~TweenService() {
    // The list holds plain pointers into slots, so nothing else would run the tweens' destructors.
    for (Tween* tween : _tweens) Free(tween);
}

template <TweenValue V, V (Transform::*Getter)() const, void (Transform::*Setter)(V)>
Tween& TweenService::OnTransform(Transform& transform, V end, float duration) {
    // Getter and setter are template arguments, so the access stores one pointer and each property
    // gets its own track type.
    return Add<ValueTrack<V, TransformAccess<V, Getter, Setter>>>(
        transform.Object().Life(), transform.Object().Name(), duration,
        TransformAccess<V, Getter, Setter>{&transform}, end);
}

Tween& TweenService::Move(Transform& transform, glm::vec3 end, float duration) {
    return OnTransform<glm::vec3, &Transform::Position, &Transform::SetPosition>(transform, end,
                                                                                 duration);
}

Tween& TweenService::MoveLocal(Transform& transform, glm::vec3 end, float duration) {
    return OnTransform<glm::vec3, &Transform::LocalPosition, &Transform::SetLocalPosition>(
        transform, end, duration);
}

Tween& TweenService::ScaleLocal(Transform& transform, glm::vec3 end, float duration) {
    return OnTransform<glm::vec3, &Transform::LocalScale, &Transform::SetLocalScale>(transform, end,
                                                                                     duration);
}

Tween& TweenService::Rotate(Transform& transform, glm::quat end, float duration) {
    // An end 270 degrees away is reached by turning 90 the other way, and a speed-based turn
    // measures those 90 too.
    return OnTransform<glm::quat, &Transform::Rotation, &Transform::SetRotation>(transform, end,
                                                                                 duration);
}

Tween& TweenService::ShakePosition(Transform& transform, float duration, float strength,
                                   int vibrato, float randomness, bool snapping, bool fadeOut) {
    // The lambdas refer to the transform itself, not to this call's parameter, so they stay usable
    // after the return.
    return AddShake(
        transform.Object().Life(), transform.Object().Name(),
        [&transform] { return transform.Position(); },
        [&transform](glm::vec3 position) { transform.SetPosition(position); },
        {duration, strength, vibrato, randomness, snapping, fadeOut});
}

Tween& TweenService::ShakeLocalPosition(Transform& transform, float duration, float strength,
                                        int vibrato, float randomness, bool snapping,
                                        bool fadeOut) {
    return AddShake(
        transform.Object().Life(), transform.Object().Name(),
        [&transform] { return transform.LocalPosition(); },
        [&transform](glm::vec3 position) { transform.SetLocalPosition(position); },
        {duration, strength, vibrato, randomness, snapping, fadeOut});
}

Tween& TweenService::Shake(const Lifetime& target, std::function<glm::vec3()> get,
                           std::function<void(glm::vec3)> set, const ShakeShape& shape) {
    return AddShake(target, "shake", std::move(get), std::move(set), shape);
}

void TweenService::KillAll(const Lifetime& target, bool complete) {
    // By index: an OnComplete may start new tweens, which are not this target's to kill.
    for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
        // Kill leaves the entry in the list, so the indices hold; Update's sweep frees it.
        if (_tweens[i]->Targets(target)) _tweens[i]->Kill(complete);
    }
}

void TweenService::Update(FrameLoopKey, float scaledDelta, float unscaledDelta) {
    const float scaled = Tween::FrameTime(scaledDelta);
    const float unscaled = Tween::FrameTime(unscaledDelta);
    // Tweens created by callbacks during this pass wait for the next one.
    constexpr size_t Ahead = 6;
    for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
        // Of 10 tweens, steps 0 to 3 prefetch numbers 6 to 9; the last six steps have nothing left
        // ahead.
        if (i + Ahead < count) _tweens[i + Ahead]->Prefetch();
        // A callback may grow the list and move its pointers, but the tween stays in its slot, so
        // this reference holds.
        Tween& tween = *_tweens[i];
        // An earlier callback in this pass may have killed it, and it stays listed until the
        // sweep.
        if (tween.IsActive()) tween.Advance(scaled, unscaled);
    }
    // Freeing waits until the walk is over, as a tween can end within its own Advance. The
    // predicate runs once per entry, so none is freed twice, and the survivors keep their creation
    // order.
    std::erase_if(_tweens, [this](Tween* tween) {
        if (tween->IsActive()) return false;
        Free(tween);
        return true;
    });
}

size_t TweenService::ActiveCount() const {
    // Tweens that ended since the last sweep are still listed, so the list's size would count too
    // many.
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                             [](const auto& tween) { return tween->IsActive(); }));
}

Tween& TweenService::Play(const Lifetime& target, std::unique_ptr<TweenTrack> track,
                          float duration) {
    Tween& tween = Make(target, "tween", duration);
    tween._track.Take(std::move(track));
    return Listed(tween);
}

Tween& TweenService::Make(const Lifetime& target, std::string name, float duration) {
    // Constructed in raw slot memory, so it must end through Free; a plain delete would hand the
    // slot to the heap.
    return *new (_storage.Take()) Tween(target, std::move(name), duration);
}

Tween& TweenService::Listed(Tween& tween) {
    _tweens.push_back(&tween);
    return tween;
}

void TweenService::Free(Tween* tween) {
    // Destroy first: once given back, the slot is the next one Take hands out. The caller must see
    // that the pointer leaves the list.
    tween->~Tween();
    _storage.Give(tween);
}

Tween& TweenService::AddShake(const Lifetime& target, std::string name,
                              std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                              const ShakeShape& shape) {
    // The duration goes to the tween and, within the shape, to the track. The ease is set before
    // the caller gets the tween, so a SetEase chained on the result replaces it.
    return Add<ShakeTrack>(target, std::move(name), shape.duration, std::move(get), std::move(set),
                           shape)
        .SetEase(Ease::Linear);
}

}  // namespace engine
