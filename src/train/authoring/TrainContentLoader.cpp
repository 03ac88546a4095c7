#include "train/authoring/TrainContentLoader.h"

#include "engine/util/ContentReader.h"

namespace Scripts::authoring {

namespace {

using engine::ContentNode;

constexpr float MaxSeconds = 3600.0f;
constexpr float MaxSpeed = 1000.0f;
constexpr int MaxCount = 10000;

ChunkPiece ReadPiece(const ContentNode& node) {
    ChunkPiece piece;
    piece.start = node["start"].Vec3();
    piece.control = node["control"].Vec3();
    piece.finish = node["finish"].Vec3();
    piece.finishYaw = node["finishYaw"].Float(-180.0f, 180.0f);
    piece.triggerCenter = node["triggerCenter"].Vec3();
    piece.triggerSize = node["triggerSize"].Vec3();
    piece.chunk.length = node["length"].Float(0.01f, 1e4f);
    return piece;
}

LocationContent ReadLocation(const ContentNode& node) {
    LocationContent location;
    location.straight = ReadPiece(node["straight"]);
    location.turn = ReadPiece(node["turn"]);
    location.turnTwo = ReadPiece(node["turnTwo"]);
    location.groundColor = node["groundColor"].Color();
    location.railColor = node["railColor"].Color();
    location.fog.fogColor = node["fogColor"].Color();
    return location;
}

Levels::SubWave ReadSubWave(const ContentNode& node) {
    Levels::SubWave subWave;
    subWave.timeBetweenZombie =
        node.FloatOr("timeBetweenZombie", subWave.timeBetweenZombie, 0, MaxSeconds);
    subWave.timeBetweenWaves =
        node.FloatOr("timeBetweenWaves", subWave.timeBetweenWaves, 0, MaxSeconds);
    subWave.zombieCount =
        Levels::ZombieCount(node["usual"].Int(0, MaxCount), node["fast"].Int(0, MaxCount),
                            node["big"].Int(0, MaxCount));
    return subWave;
}

std::shared_ptr<Levels::Level> ReadLevel(const ContentNode& node) {
    auto level = std::make_shared<Levels::Level>();
    level->levelLocation =
        static_cast<Levels::LevelLocation>(node["location"].Choice({"Wasteland", "Metropolis"}));
    for (const ContentNode& waveNode : node["waves"].Elements()) {
        auto wave = std::make_shared<Levels::Wave>();
        wave->timeBetweenWaves =
            waveNode.FloatOr("timeBetweenWaves", wave->timeBetweenWaves, 0, MaxSeconds);
        wave->speedMultiplier =
            waveNode.FloatOr("speedMultiplier", wave->speedMultiplier, 0.01f, 100.0f);
        for (const ContentNode& subWave : waveNode["subWaves"].Elements()) {
            wave->subWaves.push_back(ReadSubWave(subWave));
        }
        level->zombiesWaves.push_back(std::move(wave));
    }
    return level;
}

void ReadScene(const ContentNode& root, TrainContent& content) {
    const ContentNode state = root["gameState"];
    content.gameState.failDelay = state["failDelay"].Float(0, MaxSeconds);
    content.gameState.victoryDelay = state["victoryDelay"].Float(0, MaxSeconds);
    content.wallet.moneyCount = root["wallet"]["moneyCount"].Float(0, 1e9f);

    const ContentNode train = root["train"];
    content.train.health = train["health"].Float(1, 1e7f);
    content.train.speedForDistance = train["speedForDistance"].Float(0, MaxSpeed);
    content.train.menuSpeed = train["menuSpeed"].Float(0, MaxSpeed);
    content.train.gameSpeed = train["gameSpeed"].Float(0, MaxSpeed);
    content.trainBody.climbingHeight = train["climbingHeight"].Float(0, 100);
    content.trainBody.size = train["size"].Vec3();

    const ContentNode layout = root["layout"];
    content.layout.positionOne = layout["positionOne"].Vec3();
    content.layout.positionTwo = layout["positionTwo"].Vec3();
    content.layout.trainStart = layout["trainStart"].Vec3();
    content.layout.zombieGroupStart = layout["zombieGroupStart"].Vec3();

    const ContentNode locations = root["locations"];
    content.locations[0] = ReadLocation(locations["Wasteland"]);
    content.locations[1] = ReadLocation(locations["Metropolis"]);
}

}  // namespace

TrainContent LoadTrainContent(const std::filesystem::path& directory) {
    TrainContent content;
    const engine::ContentDocument scene(directory / "scene.json");
    ReadScene(scene.Root(), content);

    const engine::ContentDocument levels(directory / "levels.json");
    const ContentNode list = levels.Root()["levels"];
    auto& levelList = content.levelManager.levels;
    for (const ContentNode& level : list.Elements()) levelList.push_back(ReadLevel(level));
    if (levelList.empty()) list.Fail("at least one level");
    return content;
}

}  // namespace Scripts::authoring
