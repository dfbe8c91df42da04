// A refused prop file stops the program before a half-built scene is shown:
// exit 1 and a message naming the file and the field, for the menu and the maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FpsProcess.h"

namespace {

// Runs the program on a scratch copy of the shipped game data in which one field of props.json has
// been spoiled. A table pairs each command with an edit and the field name its error must contain.
// The copy is reached through an environment variable and the record through an option, so both
// stay inside the fixture's folder.
struct PropDataTest : ::testing::Test {
    apptest::TempDir dir;

    // The shipped data with props.json changed by `edit`.
    std::string GameData(const std::function<void(nlohmann::json&)>& edit) {
        const auto data = dir.path / "game";
        std::filesystem::copy(FPS_TEST_DATA_DIR, data, std::filesystem::copy_options::recursive);
        nlohmann::json j = nlohmann::json::parse(apptest::ReadFile(data / "props.json"));
        edit(j);
        // The temporary stream closes with this statement, so the program started next reads the
        // whole edited file.
        std::ofstream(data / "props.json") << j.dump();
        return data.string();
    }
    apptest::FpsRun Fps(const std::string& args, const std::string& gameData) {
        return apptest::RunFps(args + " --data-dir '" + (dir.path / "record").string() + "'",
                               "FPS_GAME_DATA='" + gameData + "'");
    }
};

TEST_F(PropDataTest, ARefusedPropFileStopsTheMenuAndTheMapsNamingTheField) {
    const struct {
        const char* command;
        std::function<void(nlohmann::json&)> edit;
        // Looked for as a part of the message. For the erased tripwireSize only the enclosing
        // object, maps.ledge, is required.
        const char* field;
    } cases[] = {
        {"menu", [](nlohmann::json& j) { j["menu"]["searchlight"]["curve"] = nlohmann::json::array(); },
         "menu.searchlight.curve"},
        {"menu", [](nlohmann::json& j) { j["menu"]["promotionCloseDelay"] = -1; }, "menu.promotionCloseDelay"},
        {"sim", [](nlohmann::json& j) { j["maps"]["rain"]["dropGenerateTime"] = 0; }, "maps.rain.dropGenerateTime"},
        {"sim", [](nlohmann::json& j) { j["maps"]["ledge"].erase("tripwireSize"); }, "maps.ledge"},
    };
    for (const auto& c : cases) {
        // Copying onto files that already exist would throw, so the previous case's copy has to go
        // first.
        std::filesystem::remove_all(dir.path / "game");
        std::filesystem::remove_all(dir.path / "record");
        apptest::FpsRun r = Fps(c.command, GameData(c.edit));
        EXPECT_EQ(r.code, 1) << c.field << ": " << r.err;
        EXPECT_NE(r.err.find("props.json"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
    }
}

}  // namespace
