#pragma once

#include "castle/BombBlast.h"
#include "castle/MainCharacterController.h"
#include "castle/Melee2Controller.h"
#include "castle/SpiderEnemy.h"
#include "castle/authoring/CastleMetaContent.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace castle::authoring {

// A unit template: the component's tuning, how its navigation agent walks and how it looks.
struct AgentLook {
    float agentSpeed = 3.5f;
    float scale = 1.0f;
    engine::Color color{1.0f};
};

enum class FollowerKind { Normal, Hammer, Weapon };
inline constexpr int FollowerKindCount = 3;

struct FollowerContent {
    Melee2Controller::Settings settings;
    AgentLook look;
};

enum class EnemyKind { Spider, HammerMan, Toilet, Bomber };
inline constexpr int EnemyKindCount = 4;

struct EnemyContent {
    SpiderEnemy::Settings settings;
    AgentLook look;
    float triggerRadius = 1.0f;
};

// One road controller of a level root and the markers it creates followers at.
struct RoadGroup {
    enum class Controller { LevelOne, LevelTwo, LevelThree };
    Controller controller = Controller::LevelOne;
    FollowerKind follower = FollowerKind::Normal;  // the TypeModren template
    std::vector<glm::vec3> markers;
    std::vector<glm::vec3> weaponMarkers;  // LevelThree only
};

struct EnemyPlacement {
    EnemyKind kind = EnemyKind::Spider;
    glm::vec3 position{0.0f};  // from the castle yard's front edge
};

struct LevelContent {
    std::vector<RoadGroup> groups;
    std::vector<glm::vec3> obstacles;
    std::vector<glm::vec3> keys;
    std::vector<EnemyPlacement> enemies;
};

// Where things are: the road runs along +z from the hero's start to the castle entrance, the
// yard with the grid and the enemies lies behind it.
struct Layout {
    float roadLength = 70.0f;
    float roadWidth = 12.0f;
    float yardWidth = 30.0f;
    float yardDepth = 40.0f;
    int gridColumns = 5;
    int gridRows = 5;
    float cellSpacing = 2.4f;
    float gridFront = 5.0f;  // from the yard's front edge
};

struct CastleContent {
    MainCharacterController::Settings hero;
    AgentLook heroLook;
    std::array<FollowerContent, FollowerKindCount> followers;
    std::array<EnemyContent, EnemyKindCount> enemies;
    BombBlast::Settings bomb;
    Layout layout;
    std::vector<LevelContent> levels;
    MetaContent meta;
};

}  // namespace castle::authoring
