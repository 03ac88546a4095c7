#include "support/TempDir.h"

#include "engine/util/ContentReader.h"
#include "train/authoring/TrainContentLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace Scripts::authoring {
namespace {

namespace fs = std::filesystem;

const fs::path ShippedContent = fs::path(ARCADE_CONTENT_DIR) / "train";

// A copy of the shipped content in a temporary directory, edited by the test.
class ContentCopy {
public:
    ContentCopy() { fs::copy(ShippedContent, Directory(), fs::copy_options::recursive); }

    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json document;
        std::ifstream(Directory() / file) >> document;
        edit(document);
        std::ofstream(Directory() / file) << document.dump(2);
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Directory() / file) << text;
    }
    const fs::path& Directory() const { return _directory.Path(); }

private:
    support::TempDir _directory;
};

TEST(TrainContent, ShippedContent_LoadsWithTenLevelsOverBothLocations) {
    const TrainContent content = LoadTrainContent(ShippedContent);
    ASSERT_GE(content.levels.size(), 10u);
    bool seen[Levels::LevelLocationCount] = {};
    int previousZombies = 0;
    for (const auto& level : content.levels) {
        seen[static_cast<int>(level->LevelLocation())] = true;
        const Levels::ZombieCount count = level->ZombieCount();
        const int zombies =
            count.UsualZombieCount() + count.FastZombieCount() + count.BigZombieCount();
        EXPECT_GT(zombies, previousZombies) << "waves grow from level to level";
        previousZombies = zombies;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

struct BadContent {
    const char* name;
    const char* file;
    std::function<void(nlohmann::json&)> edit;
    const char* expectedFragment;  // in the error, after the file name
};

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
             d["layout"]["trainStart"] = {1, 2};
         },
         "/layout/trainStart: expected a list of three numbers"},
    };
    for (const BadContent& bad : cases) {
        SCOPED_TRACE(bad.name);
        const ContentCopy copy;
        copy.Edit(bad.file, bad.edit);
        try {
            LoadTrainContent(copy.Directory());
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(bad.file), std::string::npos) << message;
            EXPECT_NE(message.find(bad.expectedFragment), std::string::npos) << message;
        }
    }
}

TEST(TrainContent, NumbersAtTheEndsOfTheirRanges_Load) {
    const ContentCopy copy;
    copy.Edit("scene.json", [](nlohmann::json& d) {
        d["locations"]["Wasteland"]["groundColor"] = {1, 1, 1, 1};
        d["locations"]["Wasteland"]["fogColor"] = {0, 0, 0, 0};
    });
    copy.Edit("levels.json", [](nlohmann::json& d) {
        for (auto& subWave : d["levels"][0]["waves"][0]["subWaves"]) subWave["fast"] = 0;
        d["levels"][0]["waves"][0]["subWaves"][0]["fast"] = 10000;
    });
    const TrainContent content = LoadTrainContent(copy.Directory());
    const auto& wasteland = content.locations[static_cast<int>(Levels::LevelLocation::Wasteland)];
    EXPECT_EQ(wasteland.groundColor, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(wasteland.fogColor, glm::vec4(0, 0, 0, 0));
    EXPECT_GE(content.levels[0]->ZombieCount().FastZombieCount(), 10000);
}

TEST(TrainContent, NotJsonOrMissing_IsRefusedNamingTheFile) {
    const ContentCopy copy;
    copy.Write("levels.json", "{ \"levels\": [ ");
    EXPECT_THROW(
        {
            try {
                LoadTrainContent(copy.Directory());
            } catch (const engine::ContentError& error) {
                EXPECT_NE(std::string(error.what()).find("levels.json: not valid JSON"),
                          std::string::npos);
                throw;
            }
        },
        engine::ContentError);
    fs::remove(copy.Directory() / "scene.json");
    EXPECT_THROW(LoadTrainContent(copy.Directory()), engine::ContentError);
}

}  // namespace
}  // namespace Scripts::authoring
