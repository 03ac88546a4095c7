/*
 * Turns one directory's five JSON files into a single TrainContent, or throws at the first value
 * that breaks a rule. LoadTrainContent asks a cache, which runs ReadTrainContent when the files
 * have to be parsed. That reads the scene first and checks its tracks as a whole, then the levels,
 * then hands the battle, shop and flow files to their own loaders. The order matters: the battle
 * loader needs the train's width from the scene, and the shop loader needs the number of turrets
 * the battle loader found.
 */
#include "train/authoring/TrainContentLoader.h"

#include "engine/util/ContentCache.h"
#include "engine/util/ContentReader.h"
#include "train/authoring/BattleContentLoader.h"
#include "train/authoring/FlowContentLoader.h"
#include "train/authoring/ShopContentLoader.h"
#include "train/authoring/TrackRules.h"

namespace Scripts::authoring {

namespace {

using engine::ContentNode;

constexpr float MaxSeconds = 3600.0f;
constexpr float MaxSpeed = 50.0f;  // metres per second: a frame never jumps a trigger volume
constexpr float MaxSpeedMultiplier = 10.0f;
constexpr float MaxReach = 1000.0f;  // metres from a piece's or the scene's origin
constexpr float MinSize = 0.01f;
constexpr float MaxSize = 100.0f;
constexpr int MaxCount = 10000;

// Checks each number against its own range only. Whether the pieces join and the length fits the
// curve is judged by CheckTracks, once the whole scene is read.
ChunkPiece ReadPiece(const ContentNode& node) {
    ChunkPiece piece;
    piece.start = node["start"].Vec3(-MaxReach, MaxReach);
    piece.control = node["control"].Vec3(-MaxReach, MaxReach);
    piece.finish = node["finish"].Vec3(-MaxReach, MaxReach);
    piece.finishYaw = node["finishYaw"].Float(-180.0f, 180.0f);
    piece.triggerCenter = node["triggerCenter"].Vec3(-MaxReach, MaxReach);
    piece.triggerSize = node["triggerSize"].Vec3(MinSize, MaxReach);
    piece.chunk.length = node["length"].Float(0.01f, 1e4f);
    return piece;
}

// Of the fog only the colour is read; anything else in its settings keeps its default.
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
    // The struct's own initial value is the fallback, so a missing pause keeps the default set
    // where SubWave is declared. The three counts below are required.
    subWave.timeBetweenZombie =
        node.FloatOr("timeBetweenZombie", subWave.timeBetweenZombie, 0, MaxSeconds);
    subWave.timeBetweenWaves =
        node.FloatOr("timeBetweenWaves", subWave.timeBetweenWaves, 0, MaxSeconds);
    // All three counts may be zero here: a sub-wave without zombies is accepted as long as the
    // level has one elsewhere.
    subWave.zombieCount =
        Levels::ZombieCount(node["usual"].Int(0, MaxCount), node["fast"].Int(0, MaxCount),
                            node["big"].Int(0, MaxCount));
    return subWave;
}

std::shared_ptr<Levels::Level> ReadLevel(const ContentNode& node) {
    auto level = std::make_shared<Levels::Level>();
    // The position of the chosen name becomes the enum's value, so the names must stand in the
    // enum's order: the second name gives location 1. A further location has to be added to this
    // list by hand.
    level->levelLocation = static_cast<Levels::LevelLocation>(
        node["location"].Choice({Levels::LevelLocationNames[0], Levels::LevelLocationNames[1]}));
    const ContentNode waves = node["waves"];
    for (const ContentNode& waveNode : waves.NonEmptyElements("wave")) {
        auto wave = std::make_shared<Levels::Wave>();
        wave->timeBetweenWaves =
            waveNode.FloatOr("timeBetweenWaves", wave->timeBetweenWaves, 0, MaxSeconds);
        wave->speedMultiplier =
            waveNode.FloatOr("speedMultiplier", wave->speedMultiplier, 0.01f, MaxSpeedMultiplier);
        for (const ContentNode& subWave : waveNode["subWaves"].NonEmptyElements("sub-wave"))
            wave->subWaves.push_back(ReadSubWave(subWave));
        level->zombiesWaves.push_back(std::move(wave));
    }
    // A level is won by killing its zombies: with none it could never be won.
    const Levels::ZombieCount count = level->ZombieCount();
    // The sum runs over the whole level, so sub-waves of 0, 0, 0 and 0, 1, 0 pass together with a
    // total of 1. A total of zero is reported at the waves, as no single count is at fault.
    if (count.UsualZombieCount() + count.FastZombieCount() + count.BigZombieCount() == 0)
        waves.Fail("at least one zombie in the level");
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
    // Optional, and at least 1, so that a speed-up can never slow the train.
    content.train.speedUp = train.FloatOr("speedUp", content.train.speedUp, 1, MaxSpeedMultiplier);
    content.trainBody.climbingHeight = train["climbingHeight"].Float(0, MaxSize);
    content.trainBody.size = train["size"].Vec3(0.1f, MaxSize);

    const ContentNode layout = root["layout"];
    content.layout.positionOne = layout["positionOne"].Vec3(-MaxReach, MaxReach);
    content.layout.positionTwo = layout["positionTwo"].Vec3(-MaxReach, MaxReach);
    content.layout.trainStart = layout["trainStart"].Vec3(-MaxReach, MaxReach);
    content.layout.zombieGroupStart = layout["zombieGroupStart"].Vec3(-MaxReach, MaxReach);

    const ContentNode locations = root["locations"];
    // Looked up by name, so the order in the file is free, while index i stays the LevelLocation
    // value that CheckTracks casts back.
    for (size_t i = 0; i < content.locations.size(); ++i)
        content.locations[i] = ReadLocation(locations[Levels::LevelLocationNames[i]]);
}

void CheckTracks(const ContentNode& root, const TrainContent& content) {
    for (int i = 0; i < Levels::LevelLocationCount; ++i) {
        const auto fault = CheckTrack(content, static_cast<Levels::LevelLocation>(i));
        if (!fault) continue;
        // Follows the fault's keys down from the root, one per step, so that the error names the
        // exact place in the file.
        ContentNode node = root;
        for (const std::string& key : fault->keys) node = node[key];
        node.Fail(fault->expected);
    }
}

TrainContent ReadTrainContent(const std::filesystem::path& directory) {
    TrainContent content;
    const engine::ContentDocument scene(directory / "scene.json");
    ReadScene(scene.Root(), content);
    // Comes after ReadScene, since a key counts as known once it has been read. Coming before the
    // track check, it reports a misspelt key ahead of any track fault.
    scene.RefuseUnknownKeys();
    CheckTracks(scene.Root(), content);

    const engine::ContentDocument levels(directory / "levels.json");
    const ContentNode list = levels.Root()["levels"];
    for (const ContentNode& level : list.NonEmptyElements("level"))
        content.levelManager.levels.push_back(ReadLevel(level));
    levels.RefuseUnknownKeys();
    content.battle = LoadBattleContent(directory / "battle.json", content.trainBody.size.x);
    // The turret count is the bound on the bought turret's level: with three turrets in the battle
    // content, 3 is passed.
    content.shop = LoadShopContent(directory / "shop.json",
                                   static_cast<int>(content.battle.turrets.size()));
    content.flow = LoadFlowContent(directory / "flow.json");
    return content;
}

}  // namespace

TrainContent LoadTrainContent(const std::filesystem::path& directory) {
    // Static, so that all loads in the process share it.
    static engine::ContentCache<TrainContent> cache;
    std::vector<std::filesystem::path> files;
    // Must list every file ReadTrainContent opens: a change in one left out would not cause a new
    // parse.
    for (const char* name : {"scene.json", "levels.json", "battle.json", "shop.json", "flow.json"})
        files.push_back(directory / name);
    // Copying the content copies only the pointers to its levels, hence the loop below. The new
    // levels still point to the same waves, so a wave must not be changed after loading.
    TrainContent content = cache.Get(files, [&directory] { return ReadTrainContent(directory); });
    // The level manager numbers the level it picks: every scene gets levels of its own.
    for (std::shared_ptr<Levels::Level>& level : content.levelManager.levels)
        level = std::make_shared<Levels::Level>(*level);
    return content;
}

}  // namespace Scripts::authoring
