#pragma once

#include "train/Game_States/GameStateManager.h"
#include "train/Levels/Chunk.h"
#include "train/Levels/LevelLocation.h"
#include "train/Levels/LevelManager.h"
#include "train/Money_Logic/MoneyWallet.h"
#include "train/Root/FogSettings.h"
#include "train/Train/Train.h"
#include "train/authoring/BattleContent.h"
#include "train/authoring/FlowContent.h"
#include "train/authoring/ShopContent.h"

#include <glm/glm.hpp>

#include <array>

namespace Scripts::authoring {

// One authored track piece, in the piece's own frame (start at the origin, heading +Z): where
// the builder puts the chunk's points and trigger volume.
struct ChunkPiece {
    glm::vec3 start{};
    glm::vec3 control{};
    glm::vec3 finish{};
    float finishYaw{};  // degrees: the heading of the next piece
    glm::vec3 triggerCenter{};
    glm::vec3 triggerSize{};
    Levels::Chunk::Settings chunk;
};

struct LocationContent {
    ChunkPiece straight;
    ChunkPiece turn;
    ChunkPiece turnTwo;
    glm::vec4 groundColor{};
    glm::vec4 railColor{};
    FogSettings::Settings fog;
};

// The train's body: its collider and trigger box, and where turrets climb to.
struct TrainBody {
    float climbingHeight{};
    glm::vec3 size{};
};

// Where things stand when the scene starts.
struct TrackLayout {
    glm::vec3 positionOne{};
    glm::vec3 positionTwo{};
    glm::vec3 trainStart{};
    glm::vec3 zombieGroupStart{};
};

// Everything the scene is built from: the components' settings as the loader read them, and
// what the builder needs to place and draw the objects.
struct TrainContent {
    Game_States::GameStateManager::Settings gameState;
    Money_Logic::MoneyWallet::Settings wallet;
    Train::Train::Settings train;
    TrainBody trainBody;
    TrackLayout layout;
    std::array<LocationContent, Levels::LevelLocationCount> locations;
    Levels::LevelManager::Settings levelManager;
    BattleContent battle;
    ShopContent shop;
    FlowContent flow;
};

}  // namespace Scripts::authoring
