/*
 * Loads the train game's content from disk and checks that the shipped files are accepted and that
 * damaged ones are refused with a useful error. Most tests build a ContentCopy, damage one file in
 * it, as parsed JSON or as raw text, and hand the directory to LoadTrainContent. The refusals are
 * table-driven: a row names the file, the damage and a fragment of the expected message, and
 * ExpectRefused looks for both the file name and the fragment. The expected paths use positions
 * and values of the shipped JSON, so changing that content can require changing rows here.
 */
#include "support/TempDir.h"

#include "engine/util/ContentReader.h"
#include "train/authoring/TrainContentLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace Scripts::authoring {
namespace {

namespace fs = std::filesystem;

// Read directly by the first test and copied by the others; nothing here writes to it.
const fs::path ShippedContent = fs::path(ARCADE_CONTENT_DIR) / "train";

// A copy of the shipped content in a temporary directory, edited by the test.
class ContentCopy {
public:
    // The member _directory is constructed before this body runs, so the target already exists and
    // the files land directly in it, without a further "train" level.
    ContentCopy() { fs::copy(ShippedContent, Directory(), fs::copy_options::recursive); }

    // Parses the file, lets the callback change the tree and writes it back whole. The result is
    // always well-formed JSON, so damage that a parsed tree cannot hold, such as a repeated key,
    // has to go through Write.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json document;
        // The temporary stream closes at the end of this statement, so the file is no longer open
        // for reading when it is truncated and rewritten below.
        std::ifstream(Directory() / file) >> document;
        edit(document);
        std::ofstream(Directory() / file) << document.dump(2);
    }
    // Replaces the whole file with the text as given. The string is written by its length, so a
    // NUL byte inside it reaches the file too.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Directory() / file) << text;
    }
    const fs::path& Directory() const { return _directory.Path(); }

private:
    // Removes the copied files when the ContentCopy goes out of scope, so a loop that makes one
    // per case cleans up before the next case.
    support::TempDir _directory;
};

TEST(TrainContent, ShippedContent_LoadsWithTenLevelsOverBothLocations) {
    const TrainContent content = LoadTrainContent(ShippedContent);
    ASSERT_GE(content.levelManager.levels.size(), 10u);
    bool seen[Levels::LevelLocationCount] = {};
    // Starting from zero also demands at least one zombie in the first level.
    int previousZombies = 0;
    for (const auto& level : content.levelManager.levels) {
        seen[static_cast<int>(level->LevelLocation())] = true;
        const Levels::ZombieCount count = level->ZombieCount();
        const int zombies =
            count.UsualZombieCount() + count.FastZombieCount() + count.BigZombieCount();
        // Strictly greater: two neighbouring levels with equal totals fail, even if their mix of
        // kinds differs.
        EXPECT_GT(zombies, previousZombies) << "waves grow from level to level";
        previousZombies = zombies;
    }
    // Names the two locations by index; a location added to the enum is not required here until it
    // is added to this line.
    EXPECT_TRUE(seen[0] && seen[1]);
}

// Passes only if loading throws a ContentError whose message holds both strings. They are searched
// for separately, so their order and the words between them are free. An exception of another type
// is not caught here and fails the test through GoogleTest.
void ExpectRefused(const ContentCopy& copy, const std::string& file, const std::string& fragment) {
    try {
        LoadTrainContent(copy.Directory());
        // Reached only when the load returned normally, which means the damage was accepted.
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

// One row of a refusal table: the damage, made on the parsed JSON, and the complaint it must
// cause.
struct BadContent {
    const char* name;
    const char* file;
    std::function<void(nlohmann::json&)> edit;
    const char* expectedFragment;  // in the error, after the file name
};

// Each edit on its own copy of the shipped content.
template <size_t N>
void ExpectEachRefused(const BadContent (&cases)[N]) {
    for (const BadContent& bad : cases) {
        // Adds the row's name to failures reported inside the loop; without it they would point at
        // the same shared lines for every row.
        SCOPED_TRACE(bad.name);
        const ContentCopy copy;
        copy.Edit(bad.file, bad.edit);
        ExpectRefused(copy, bad.file, bad.expectedFragment);
    }
}

// The places are slash-separated paths with indexes from zero, so an edit of levels[3] is reported
// under /levels/3. Several rows change one field and expect the complaint at another, because the
// loader compares fields with each other.
TEST(TrainContent, BrokenFile_IsRefusedWithTheFileThePlaceAndWhatWasExpected) {
    const BadContent cases[] = {
        {"wrong type", "scene.json", [](nlohmann::json& d) { d["train"]["health"] = "lots"; },
         "/train/health: expected a number"},
        {"missing field", "scene.json", [](nlohmann::json& d) { d["layout"].erase("positionTwo"); },
         "/layout/positionTwo: expected a value, but it is missing"},
        {"unknown location", "levels.json",
         [](nlohmann::json& d) { d["levels"][3]["location"] = "Moon"; },
         "/levels/3/location: expected one of \"Wasteland\", \"Metropolis\""},
        {"negative count", "levels.json",
         [](nlohmann::json& d) { d["levels"][0]["waves"][1]["subWaves"][0]["fast"] = -2; },
         "/levels/0/waves/1/subWaves/0/fast: expected a whole number from 0"},
        {"no levels", "levels.json",
         [](nlohmann::json& d) { d["levels"] = nlohmann::json::array(); },
         "/levels: expected at least one level"},
        {"bad vector", "scene.json",
         [](nlohmann::json& d) {
             // A braced list of numbers becomes a JSON array, here one element short of a vector.
             d["layout"]["trainStart"] = {1, 2};
         },
         "/layout/trainStart: expected a list of three numbers"},
        {"misspelt key", "levels.json",
         [](nlohmann::json& d) { d["levels"][0]["waves"][0]["speedMultiplie"] = 2; },
         "/levels/0/waves/0/speedMultiplie: unknown key; the nearest known key is "
         "\"speedMultiplier\""},
        {"unknown section", "scene.json", [](nlohmann::json& d) { d["wallets"] = 1; },
         "/wallets: unknown key; the nearest known key is \"wallet\""},
        {"train size of zero", "scene.json", [](nlohmann::json& d) { d["train"]["size"][1] = 0; },
         "/train/size/1: expected a number from 0.1"},
        {"point near 1e30", "scene.json",
         [](nlohmann::json& d) { d["locations"]["Metropolis"]["turn"]["control"][2] = 1e30; },
         "/locations/Metropolis/turn/control/2: expected a number from -1000 to 1000"},
        {"negative trigger size", "scene.json",
         [](nlohmann::json& d) { d["locations"]["Wasteland"]["straight"]["triggerSize"][0] = -4; },
         "/locations/Wasteland/straight/triggerSize/0: expected a number from 0.01"},
        {"speed past the limit", "scene.json",
         [](nlohmann::json& d) { d["train"]["gameSpeed"] = 1e6; },
         "/train/gameSpeed: expected a number from 0 to 50"},
        {"no waves", "levels.json",
         [](nlohmann::json& d) { d["levels"][2]["waves"] = nlohmann::json::array(); },
         "/levels/2/waves: expected at least one wave"},
        {"no sub-waves", "levels.json",
         [](nlohmann::json& d) {
             // An explicit empty array keeps the type right, so the complaint is about the count;
             // empty braces would give null instead.
             d["levels"][0]["waves"][1]["subWaves"] = nlohmann::json::array();
         },
         "/levels/0/waves/1/subWaves: expected at least one sub-wave"},
        {"no zombies in a level", "levels.json",
         [](nlohmann::json& d) {
             // The rule is for the level's total, so every sub-wave must be zeroed; one zombie
             // left in a later wave would make the level valid.
             for (auto& wave : d["levels"][1]["waves"])
                 for (auto& subWave : wave["subWaves"])
                     subWave["usual"] = subWave["fast"] = subWave["big"] = 0;
         },
         "/levels/1/waves: expected at least one zombie in the level"},
        // The promises of the track pieces.
        {"trigger at the piece's start", "scene.json",
         [](nlohmann::json& d) {
             // Puts the trigger on the piece's own start, which must be the origin, so the train
             // would be in it from the outset instead of meeting it later.
             d["locations"]["Wasteland"]["turn"]["triggerCenter"] = {0, 0, 0};
         },
         "/locations/Wasteland/turn/triggerCenter: expected a trigger the train meets after"},
        {"trigger the train never meets", "scene.json",
         [](nlohmann::json& d) {
             d["locations"]["Metropolis"]["straight"]["triggerCenter"] = {-1, -1, -100};
         },
         "/locations/Metropolis/straight/triggerCenter: expected a trigger volume the train "
         "passes"},
        {"trigger at the very end", "scene.json",
         [](nlohmann::json& d) {
             d["locations"]["Wasteland"]["straight"]["triggerCenter"] = {0, 1.5, 29};
         },
         "/locations/Wasteland/straight/triggerCenter: expected a trigger the train has left"},
        {"finish at the start", "scene.json",
         [](nlohmann::json& d) {
             // Moving the end also changes the direction in which the curve arrives, so the
             // refusal names finishYaw, which no longer matches, and not the edited finish.
             d["locations"]["Wasteland"]["straight"]["finish"] = {0, 0, 0};
         },
         "/locations/Wasteland/straight/finishYaw: expected the heading at the end of the curve"},
        {"finish behind the start", "scene.json",
         [](nlohmann::json& d) {
             d["locations"]["Wasteland"]["turnTwo"]["finish"] = {-1, -1, -1};
         },
         "/locations/Wasteland/turnTwo/finishYaw: expected the heading at the end of the curve"},
        {"piece that does not start at its origin", "scene.json",
         [](nlohmann::json& d) {
             d["locations"]["Metropolis"]["turn"]["start"] = {0, 0, 1};
         },
         "/locations/Metropolis/turn/start: expected [0, 0, 0]"},
        {"stored length not the curve's", "scene.json",
         [](nlohmann::json& d) { d["locations"]["Metropolis"]["turn"]["length"] = 31; },
         "/locations/Metropolis/turn/length: expected the curve's measured length (30.000)"},
        {"pieces of different lengths", "scene.json",
         [](nlohmann::json& d) {
             // Stretches the straight piece consistently: control halfway at 20, finish at 40,
             // stored length 40. The piece is then valid by itself, and the complaint falls on the
             // turn, whose length no longer equals it. The reference matters, since a copy would
             // leave the document unchanged.
             auto& straight = d["locations"]["Wasteland"]["straight"];
             straight["control"] = {0, 0, 20};
             straight["finish"] = {0, 0, 40};
             straight["length"] = 40;
         },
         "/locations/Wasteland/turn/length: expected the straight piece's length (40.000)"},
        {"starting pieces that do not join", "scene.json",
         [](nlohmann::json& d) {
             // Shifts the second starting piece so that it no longer begins where the first one
             // ends.
             d["layout"]["positionTwo"] = {0, 0, 31};
         },
         "/layout/positionTwo: expected the end of Wasteland's straight piece at positionOne"},
        {"no slots", "shop.json",
         [](nlohmann::json& d) { d["slots"]["positions"] = nlohmann::json::array(); },
         "/slots/positions: expected at least one slot position"},
        {"a bounce past twice the size", "shop.json",
         [](nlohmann::json& d) { d["slots"]["scaleEffect"] = 3; },
         "/slots/scaleEffect: expected a number from 0.5 to 2"},
        {"a turret level the templates lack", "shop.json",
         [](nlohmann::json& d) { d["weaponButton"]["weaponLevel"] = 10; },
         "/weaponButton/weaponLevel: expected a whole number from 1 to 9"},
        {"an upgrade that never completes", "shop.json",
         [](nlohmann::json& d) { d["upgrades"]["speed"]["upgradeStep"] = 0; },
         "/upgrades/speed/upgradeStep: expected a number from 0.001 to 10"},
        {"a shop button without a key", "shop.json",
         [](nlohmann::json& d) { d["upgrades"]["income"]["saveKey"] = ""; },
         "/upgrades/income/saveKey: expected a settings key"},
        {"a negative price", "shop.json",
         [](nlohmann::json& d) { d["weaponButton"]["startPrice"] = -5; },
         "/weaponButton/startPrice: expected a whole number from 0"},
    };
    ExpectEachRefused(cases);
}

TEST(TrainContent, BrokenBattle_IsRefusedWithThePlaceAndWhatWasExpected) {
    // The indexes rely on the order in battle.json: turrets 3 and 4 must be shotguns, and the copy
    // appended to projectiles is reported as /projectiles/2 only while two are shipped.
    // Projectiles and effects share one set of pool names, so a name may not repeat across the two
    // lists either.
    const BadContent cases[] = {
        {"turret without its projectile pool", "battle.json",
         [](nlohmann::json& d) { d["turrets"][1]["projectile"] = "Rocket"; },
         "/turrets/1/projectile: expected a pool defined under \"projectiles\" or \"effects\", "
         "not \"Rocket\""},
        {"shotgun firing bullets", "battle.json",
         [](nlohmann::json& d) { d["turrets"][3]["projectile"] = "Bullet"; },
         "/turrets/3/projectile: expected a shell (with a \"pelletPool\")"},
        {"shotgun of one pellet", "battle.json",
         [](nlohmann::json& d) { d["turrets"][4]["bulletCount"] = 1; },
         "/turrets/4/bulletCount: expected a whole number from 2"},
        {"unknown turret kind", "battle.json",
         [](nlohmann::json& d) { d["turrets"][0]["kind"] = "Cannon"; },
         "/turrets/0/kind: expected one of \"Pistol\", \"ShootGun\", \"Laser\""},
        {"two pools of one name", "battle.json",
         [](nlohmann::json& d) { d["projectiles"].push_back(d["projectiles"][0]); },
         "/projectiles/2/pool: expected a pool name not used before, not \"Bullet\" again"},
        {"an effect named as a projectile", "battle.json",
         [](nlohmann::json& d) { d["effects"][0]["pool"] = d["projectiles"][0]["pool"]; },
         "/effects/0/pool: expected a pool name not used before"},
        {"impact of no pool", "battle.json",
         [](nlohmann::json& d) { d["projectiles"][0]["impactPool"] = "Sparks"; },
         "/projectiles/0/impactPool: expected a pool defined"},
        {"no usual zombie", "battle.json",
         [](nlohmann::json& d) { d["zombies"]["usual"] = nlohmann::json::array(); },
         "/zombies/usual: expected at least one usual zombie"},
        {"spread past the train", "battle.json",
         [](nlohmann::json& d) { d["zombieManager"]["spreadTo"] = 1.3; },
         "/zombieManager/spreadTo: expected an offset at which every zombie still touches the "
         "train (BigZombie misses it)"},
        {"misspelt zombie key", "battle.json",
         [](nlohmann::json& d) { d["zombies"]["big"]["hpPerLvl"] = 3; },
         "/zombies/big/hpPerLvl: unknown key; the nearest known key is \"hpPerLevel\""},
    };
    ExpectEachRefused(cases);
}

// One row of a table of damage made in the raw text, for faults that would not survive being
// parsed and written again.
struct BadText {
    const char* name;
    const char* file;
    const char* from;  // the shipped text replaced
    // A std::string and not a C string, because one replacement contains a NUL byte, at which a C
    // string would end.
    std::string to;
    const char* expectedFragment;
};

TEST(TrainContent, BrokenText_IsRefusedWithTheFileAndThePlace) {
    // In the last row the length 9 is given explicitly: eight characters for the quoted word and
    // one for the NUL, which would be dropped if the length were found by searching for the
    // terminator.
    const BadText cases[] = {
        {"number beyond a double", "scene.json", "\"health\": 100", "\"health\": 1e309",
         "/train/health: a number outside the range of a double"},
        {"duplicate key", "scene.json", "\"victoryDelay\": 2.5",
         "\"victoryDelay\": 2.5, \"victoryDelay\": 9",
         "/gameState/victoryDelay: a key given twice"},
        {"text after a NUL byte", "levels.json", "\"levels\"", std::string("\"levels\"\0", 9),
         ": a NUL byte"},
    };
    for (const BadText& bad : cases) {
        SCOPED_TRACE(bad.name);
        const ContentCopy copy;
        std::string text;
        // With NUL as the delimiter, getline reads past the line breaks to the end of the file, as
        // long as the shipped text has no NUL.
        std::getline(std::ifstream(copy.Directory() / bad.file), text, '\0');
        const size_t at = text.find(bad.from);
        // The match is exact, spaces included, so reformatting the shipped file can stop the test
        // here. Going on would call replace with an invalid position, which throws.
        ASSERT_NE(at, std::string::npos);
        // Swaps only the first occurrence and leaves the rest of the file byte for byte.
        copy.Write(bad.file, text.replace(at, std::strlen(bad.from), bad.to));
        ExpectRefused(copy, bad.file, bad.expectedFragment);
    }
}

// Complements the refusals: values exactly on a limit must be accepted, here 0 and 1 for colour
// channels and 0 and 10000 for a zombie count.
TEST(TrainContent, NumbersAtTheEndsOfTheirRanges_Load) {
    const ContentCopy copy;
    copy.Edit("scene.json", [](nlohmann::json& d) {
        d["locations"]["Wasteland"]["groundColor"] = {1, 1, 1, 1};
        d["locations"]["Wasteland"]["fogColor"] = {0, 0, 0, 0};
    });
    copy.Edit("levels.json", [](nlohmann::json& d) {
        // The zeros go in first, since this loop would otherwise wipe out the 10000 set on the
        // next line.
        for (auto& subWave : d["levels"][0]["waves"][0]["subWaves"]) subWave["fast"] = 0;
        d["levels"][0]["waves"][0]["subWaves"][0]["fast"] = 10000;
    });
    const TrainContent content = LoadTrainContent(copy.Directory());
    const auto& wasteland = content.locations[static_cast<int>(Levels::LevelLocation::Wasteland)];
    EXPECT_EQ(wasteland.groundColor, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(wasteland.fog.fogColor, glm::vec4(0, 0, 0, 0));
    // At least, not exactly, because the level's total also includes the fast zombies of its other
    // waves.
    EXPECT_GE(content.levelManager.levels[0]->ZombieCount().FastZombieCount(), 10000);
}

TEST(TrainContent, NotJsonOrMissing_IsRefusedNamingTheFile) {
    const ContentCopy copy;
    copy.Write("levels.json", "{ \"levels\": [ ");
    EXPECT_THROW(
        {
            try {
                LoadTrainContent(copy.Directory());
            } catch (const engine::ContentError& error) {
                EXPECT_NE(std::string(error.what())
                              .find("levels.json: line 1, column 15: not valid JSON"),
                          std::string::npos);
                // Passes the error on after its message has been checked, so that the surrounding
                // EXPECT_THROW still sees it and checks its type.
                throw;
            }
        },
        engine::ContentError);
    fs::remove(copy.Directory() / "scene.json");
    EXPECT_THROW(LoadTrainContent(copy.Directory()), engine::ContentError);
}

TEST(TrainContent, LoadedAgain_GivesLevelsOfItsOwnAndAFileBrokenSinceGivesItsError) {
    const ContentCopy copy;
    const TrainContent first = LoadTrainContent(copy.Directory());
    const TrainContent second = LoadTrainContent(copy.Directory());
    // Must stop the test on a mismatch, because the loop indexes the second list by the size of
    // the first.
    ASSERT_EQ(first.levelManager.levels.size(), second.levelManager.levels.size());
    for (size_t i = 0; i < first.levelManager.levels.size(); ++i) {
        const Levels::Level& a = *first.levelManager.levels[i];
        const Levels::Level& b = *second.levelManager.levels[i];
        EXPECT_NE(&a, &b);  // a scene numbering its level leaves the other scene's alone
        EXPECT_EQ(a.ZombieCount().UsualZombieCount(), b.ZombieCount().UsualZombieCount());
    }
    // Breaks the file after two successful loads from the same directory, so a loader that kept
    // the earlier result would wrongly succeed. The check is made twice to show that a failed load
    // is refused again in the same way.
    copy.Edit("shop.json", [](nlohmann::json& d) { d["unknownKey"] = 1; });
    ExpectRefused(copy, "shop.json", "unknownKey");
    ExpectRefused(copy, "shop.json", "unknownKey");
}

}  // namespace
}  // namespace Scripts::authoring
