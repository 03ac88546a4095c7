#pragma once

#include <glm/glm.hpp>

#include <string_view>

class BooleanManager;

namespace engine {
class Animator;
class Image;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

// The small lookups every castle class shares: sounds on named objects, the facing rule and
// the health bar of a unit. A sound or a part that the scene lacks is skipped.
namespace CastleLookups {

void PlaySound(const engine::Scene& scene, std::string_view objectName);
void StopSound(const engine::Scene& scene, std::string_view objectName);

// Turns about the vertical axis toward the point, with the height difference dropped.
void Face(engine::Transform& transform, glm::vec3 point);

// The image on "Root" -> child 1 -> child 0 -> child 1 of a unit; null when the path is absent.
engine::Image* HealthBar(const engine::SceneObject& unit);

// The finish check of a fighter that is no longer engaged: each pool at or below 0 ends the
// run, logs the enemies left and plays the fighter's "Victory"; both pools empty do it twice.
void FinishCheck(const engine::Scene& scene, BooleanManager& manager, engine::Animator* animator,
                 bool& youWin);

// Plays the state at once on an animator that may be missing.
void Play(engine::Animator* animator, std::string_view state);

// The distance in x and z only.
float FlatDistance(glm::vec3 a, glm::vec3 b);

}  // namespace CastleLookups
