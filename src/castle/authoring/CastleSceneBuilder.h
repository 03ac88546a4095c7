#pragma once

#include "castle/authoring/CastleContent.h"

#include <filesystem>
#include <functional>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace castle::authoring {

inline constexpr const char* CastleSceneName = "castle";

// Creates every object of the castle scene. The managers come first, so that every later
// object finds them at its creation; the panels last, so that they draw over the world.
void BuildCastleScene(engine::Scene& scene, const CastleContent& content);

// Registers the scene so that each load reads the content again from the directory; `alsoBuild`
// adds objects of the caller's after the game's own.
void RegisterCastleScene(engine::SceneManager& scenes, std::filesystem::path contentDirectory,
                         std::function<void(engine::Scene&)> alsoBuild = {});

}  // namespace castle::authoring
