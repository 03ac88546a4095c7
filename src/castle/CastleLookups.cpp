/*
 * Stateless helpers for sounds, facing, distance and the end of a fight, shared by the castle
 * classes. Objects are searched for on each call and nothing is cached, so a renamed or removed
 * object is noticed at the next call.
 */
#include "castle/CastleLookups.h"

#include "castle/BooleanManager.h"
#include "castle/CastleRoster.h"
#include "castle/SceneContract.h"
#include "castle/SpiderEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

#include <cmath>

namespace CastleLookups {

namespace {

engine::AudioSource* SoundOf(const engine::Scene& scene, std::string_view objectName) {
    engine::SceneObject* object = scene.FindByName(objectName);
    if (object == nullptr) return nullptr;
    engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
    // A source that is disabled or inactive counts as missing, so neither Play nor Stop reaches
    // it.
    return source != nullptr && source->IsActiveAndEnabled() ? source : nullptr;
}

// Null in gives null out, which lets HealthBar chain three steps and test only the last result.
engine::Transform* ChildAt(engine::Transform* parent, int index) {
    if (parent == nullptr || index >= parent->ChildCount()) return nullptr;
    return &parent->GetChild(index);
}

}  // namespace

void PlaySound(const engine::Scene& scene, std::string_view objectName) {
    if (engine::AudioSource* source = SoundOf(scene, objectName)) source->Play();
}

void StopSound(const engine::Scene& scene, std::string_view objectName) {
    if (engine::AudioSource* source = SoundOf(scene, objectName)) source->Stop();
}

void Face(engine::Transform& transform, glm::vec3 point) {
    glm::vec3 direction = point - transform.Position();
    direction.y = 0.0f;
    // A point straight above or below gives no heading, so the rotation is kept. The limit applies
    // to the squared length, which makes it a millionth of a unit.
    if (glm::dot(direction, direction) < 1e-12f) return;
    // With x as the first argument, yaw counts from +z toward +x: an offset of (1, 0, 1) gives 45
    // degrees and one along +x gives 90.
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    transform.SetEulerAngles({0.0f, yaw, 0.0f});
}

engine::Image* HealthBar(const engine::SceneObject& unit) {
    engine::Transform* root = unit.GetTransform().Find(SceneContract::Root);
    engine::Transform* bar = ChildAt(ChildAt(ChildAt(root, 1), 0), 1);
    return bar != nullptr ? bar->Object().GetComponent<engine::Image>() : nullptr;
}

void FinishCheck(const engine::Scene& scene, BooleanManager& manager, engine::Animator* animator,
                 bool& youWin) {
    const auto finish = [&] {
        manager.GameFinish = true;
        engine::Log::Info("Player Finish{}", CastleRoster::Of(scene).Enemies().size());
        Play(animator, SceneContract::Victory);
        youWin = false;
    };
    if (manager.CurrentHealthPlayers <= 0.0f) finish();
    if (manager.CurrentHealthEnemys <= 0.0f) finish();
}

void Play(engine::Animator* animator, std::string_view state) {
    if (animator != nullptr) animator->Play(state);
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    // For (0, 5, 0) and (3, 0, 4) this gives 5, whatever the heights are.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace CastleLookups
