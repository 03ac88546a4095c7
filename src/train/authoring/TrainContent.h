#pragma once

#include "train/Levels/Level.h"
#include "train/Levels/LevelLocation.h"
#include "train/authoring/BattleContent.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Scripts::authoring {

// One authored track piece, in the piece's own frame (start at the origin, heading +Z).
struct ChunkPiece {
    glm::vec3 start{0.0f};
    glm::vec3 control{0.0f};
    glm::vec3 finish{0.0f};
    float finishYaw = 0.0f;  // degrees: the heading of the next piece
    glm::vec3 triggerCenter{0.0f};
    glm::vec3 triggerSize{1.0f};
    float length = 0.0f;  // stored; the curve's measured length
};

struct LocationContent {
    ChunkPiece straight;
    ChunkPiece turn;
    ChunkPiece turnTwo;
    glm::vec4 groundColor{0.5f};
    glm::vec4 railColor{0.3f};
    glm::vec4 fogColor{0.7f};
};

struct TrainSettings {
    float health = 100.0f;
    float speedForDistance = 4.0f;
    float menuSpeed = 2.0f;
    float gameSpeed = 6.0f;
    float climbingHeight = 2.0f;
    glm::vec3 size{2.0f, 2.0f, 6.0f};  // the train's body and trigger box
};

// Where things stand when the scene starts.
struct TrackLayout {
    glm::vec3 positionOne{0.0f};
    glm::vec3 positionTwo{0.0f};
    glm::vec3 trainStart{0.0f};
    glm::vec3 zombieGroupStart{0.0f};
};

struct TrainContent {
    float failDelay = 2.0f;
    float victoryDelay = 2.0f;
    float startingMoney = 0.0f;
    TrainSettings train;
    TrackLayout layout;
    std::array<LocationContent, Levels::LevelLocationCount> locations;
    std::vector<std::shared_ptr<Levels::Level>> levels;
    BattleContent battle;
};

}  // namespace Scripts::authoring
