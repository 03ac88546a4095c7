/*
 * Checks the shipped castle content as it loads, then the messages the loader gives for damaged
 * copies of it. The first tests load the shipped directory and compare numbers between levels and
 * against the melee reach. The fixture copies three JSON files to a temporary directory, changes
 * one of them by regular expression and returns the text of the loader's error. The edits are
 * written over the copies, so each damaged case has to start from a fresh set of files.
 */
#include "CastleSceneFixture.h"

#include "castle/MeleeReach.h"
#include "engine/util/ContentReader.h"

#include <fstream>
#include <regex>

namespace castle {
namespace {

using authoring::CastleContent;
using authoring::EnemyKind;
using authoring::LoadCastleContent;

// The value of the kind is the index into content.enemies, so health belongs to the kind and not
// to the placement. Two placements of a kind with 100 and one of a kind with 50 give 250.
int EnemyHealth(const CastleContent& content, const authoring::LevelContent& level) {
    int total = 0;
    for (const authoring::EnemyPlacement& enemy : level.enemies)
        total += content.enemies[static_cast<size_t>(enemy.kind)].settings.CurrentHealth;
    return total;
}

// An enemy whose capsule is narrower than what a melee unit's stopping distance leaves beyond its
// own capsule is never touched, and the fight stands still for good (seen with a 1.1 m bomber:
// 0.01 m apart).
TEST(CastleContentTest, EveryEnemyKind_IsWithinReachOfAMeleeUnitStoppedBesideIt) {
    constexpr float Margin = 0.05f;  // how far short of its stopping distance an agent may halt
    const CastleContent content = LoadCastleContent(testing::CastleContentDirectory());
    for (size_t kind = 0; kind < authoring::EnemyKindCount; ++kind) {
        // EXPECT lets the loop go on after a failure, so the trace is what tells which kind was
        // too narrow.
        SCOPED_TRACE(kind);
        EXPECT_GT(MeleeReach::Radius + content.enemies[kind].triggerRadius,
                  MeleeReach::StoppingDistance + Margin);
    }
}

TEST(CastleContentTest, ShippedContent_HasTenLevelsOrMoreWithGrowingDifficultyAndEveryKind) {
    const CastleContent content = LoadCastleContent(testing::CastleContentDirectory());
    ASSERT_GE(content.levels.size(), 10u);
    bool kinds[authoring::EnemyKindCount] = {};
    // Starts at 1 because each level is compared with the one before it. The kinds are marked in
    // the same loop, so they are gathered from the second level on.
    for (size_t i = 1; i < content.levels.size(); ++i) {
        SCOPED_TRACE(i);
        // Enemy and obstacle counts may stay level, but the summed health must rise strictly:
        // swapping one enemy for a stronger one is enough growth.
        EXPECT_GE(content.levels[i].enemies.size(), content.levels[i - 1].enemies.size());
        EXPECT_GT(EnemyHealth(content, content.levels[i]),
                  EnemyHealth(content, content.levels[i - 1]));
        EXPECT_GE(content.levels[i].obstacles.size(), content.levels[i - 1].obstacles.size());
        for (const authoring::EnemyPlacement& enemy : content.levels[i].enemies)
            kinds[static_cast<size_t>(enemy.kind)] = true;
    }
    for (bool seen : kinds) EXPECT_TRUE(seen);
    EXPECT_TRUE(content.followers[0].settings.MeleeNormal);
    EXPECT_TRUE(content.followers[1].settings.MeleeHammer);
    EXPECT_EQ(content.followers[1].settings.PositionHammer, 18);
    EXPECT_TRUE(content.followers[2].settings.MeleeWeapon);
    EXPECT_FLOAT_EQ(content.hero.minXPosition, -5.389932f);
    EXPECT_FLOAT_EQ(content.hero.maxXPosition, 5.389932f);
}

// A copy of the shipped content with one text replaced in one file.
class BrokenContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        directory = std::filesystem::temp_directory_path() /
                    ("castle-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        // overwrite_existing lets SetUp run again over edited files; without it copy_file would
        // fail on a file that is already there.
        for (const char* file : {"scene.json", "levels.json", "meta.json"})
            std::filesystem::copy_file(testing::CastleContentDirectory() / file, directory / file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // The text is read whole before the output stream opens, because opening it empties the file.
    // The pattern is a regular expression, so brackets in it need escaping, and only the first
    // match changes. A pattern that matches nothing writes the file back as it was.
    void Replace(const char* file, const std::string& pattern, const std::string& with) {
        std::ifstream in(directory / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(directory / file) << std::regex_replace(
            text, std::regex(pattern), with, std::regex_constants::format_first_only);
    }
    // An empty result means that the content loaded. Only ContentError is turned into text;
    // another exception leaves this method and fails the test.
    std::string Error() {
        try {
            LoadCastleContent(directory);
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        return {};
    }

    std::filesystem::path directory;
};

TEST_F(BrokenContentTest, Errors_NameTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* file;
        const char* pattern;
        const char* with;
        std::vector<std::string> told;
    };
    // A row spoils one spot and lists words that must all occur in the message. The second row,
    // for example, puts a marker at x 40 in front of the others and expects the file, the field
    // and the word "road" to be told.
    const Case cases[] = {
        {"levels.json", "\"spider\"", "\"dragon\"", {"levels.json", "kind", "spider"}},
        {"levels.json",
         "\"markers\": \\[",
         "\"markers\": [[40, 0, 10], ",
         {"levels.json", "markers", "road"}},
        {"scene.json",
         "\"PositionHammer\": 18",
         "\"PositionHammer\": 40",
         {"scene.json", "PositionHammer"}},
        {"scene.json",
         "\"CurrentHealth\": 100",
         "\"CurrentHealth\": \"lots\"",
         {"scene.json", "CurrentHealth"}},
        {"levels.json", "\\{", "[", {"levels.json"}},
        {"meta.json", "\"below\": -28.571428", "\"below\": -30", {"meta.json", "zones", "from", "band before"}},
        {"meta.json", "\"coins\": 412", "\"coins\": 412, \"item\": \"Hat\"", {"meta.json", "sectors", "item"}},
        {"meta.json", "\"below\": 360", "\"below\": 400", {"meta.json", "sectors", "below"}},
        {"meta.json", "\"imageUrls\": \\[", "\"imageUrls\": [\"a\", \"b\", ", {"meta.json", "imageUrls", "at most 4"}},
        {"meta.json", "\"factor\": 5", "\"factor\": \"five\"", {"meta.json", "factor"}},
        {"meta.json", "\"LinkRateUs\"", "\"LinkRateUss\": \"x\", \"LinkRateUs\"", {"meta.json", "LinkRateUss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The framework has already run SetUp once; this call puts back what the row before
        // changed. Otherwise "dragon" from the first row would still be in levels.json when the
        // second row is tried.
        SetUp();
        Replace(c.file, c.pattern, c.with);
        const std::string error = Error();
        // Also catches a pattern that no longer matches the shipped text, since the unchanged copy
        // then loads without an error.
        ASSERT_FALSE(error.empty());
        for (const std::string& part : c.told)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace castle
