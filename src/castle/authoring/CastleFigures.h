#pragma once

#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace castle::authoring {

// What the figure builders hand back: the model that carries the animator, and the parts the
// rules reach for.
struct Figure {
    engine::SceneObject* root = nullptr;   // the unit's child "Root"
    engine::SceneObject* model = nullptr;  // Root's child 0, with the animator
    engine::Animator* animator = nullptr;
    engine::SceneObject* healthBar = nullptr;  // Root's child 1, hidden until the fight
    engine::SceneObject* hand = nullptr;       // the right hand, for hammers and muzzles
};

enum class FigureShape { Person, Spider, Toilet };

// A figure of primitives under a new child "Root" of the unit: the model named `modelName` as
// Root's child 0, with an animator of `states` (the first plays at the start), and a world
// health bar as Root's child 1 whose fill image is Root -> 1 -> 0 -> 1.
Figure BuildFigure(engine::SceneObject& unit, FigureShape shape, std::string_view modelName,
                   engine::Color color, float height, const std::vector<std::string_view>& states);

// A one-shot burst of particles: at once when the object is enabled, or when asked.
engine::ParticleSystem& AddBurst(engine::SceneObject& object, engine::Color color, int count,
                                 float speed, bool playOnAwake = false);
// A child with a looping glow that plays while shown.
engine::ParticleSystem& AddGlow(engine::SceneObject& parent, std::string_view name,
                                engine::Color color);

}  // namespace castle::authoring
