// fps sim and fps menu with a broken file among the game's own data: a refused
// input file (exit 1) whose file and field are named on standard error,
// --verbose or not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "FpsProcess.h"
#include "native/RecordTestSupport.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ::testing::HasSubstr;

struct Broken {
    const char* name;
    const char* file;  // below data/
    std::function<void(json&)> change;
    const char* field;  // named in the message
    bool menuReadsIt;   // the menu scene is built from it too
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class BrokenGameData : public ::testing::TestWithParam<Broken> {
protected:
    // The game's data with the case's change, and a run of fps on it.
    apptest::FpsRun Run(const std::string& command) {
        const fs::path data = tmp_ / "game-data";
        fs::copy(FPS_TEST_DATA_DIR, data, fs::copy_options::recursive);
        const fs::path file = data / GetParam().file;
        json doc = json::parse(recordtest::ReadBytes(file));
        GetParam().change(doc);
        recordtest::WriteBytes(file, doc.dump());
        return apptest::RunFps("--data-dir '" + (tmp_ / "data").string() + "' " + command,
                               "FPS_GAME_DATA='" + data.string() + "'");
    }
    void ExpectRefused(const apptest::FpsRun& r) {
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, HasSubstr(GetParam().file));
        EXPECT_THAT(r.err, HasSubstr(GetParam().field));
    }
    recordtest::TempDir tmp_;
};

TEST_P(BrokenGameData, IsARefusedInputFileNamedWithoutVerbose) {
    // Map 0 of the missions is the scene MapTwo.
    ExpectRefused(Run("sim --mode LevelBased --map 0 --level 1 --json"));
}

TEST_P(BrokenGameData, RefusesTheMenuItIsPartOf) {
    const apptest::FpsRun r = Run("menu --json");
    if (GetParam().menuReadsIt) {
        ExpectRefused(r);
    } else {
        EXPECT_EQ(r.code, 0) << r.err;  // a map's file is no part of the menu
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGameData,
    ::testing::Values(
        Broken{"MenuScene", "menu/scene.json", [](json& d) { d["sensitivitySlider"]["min"] = "low"; },
               "sensitivitySlider.min", true},
        Broken{"Sounds", "sounds.json", [](json& d) { d["sources"]["GameMusic"]["loop"] = 3; }, "loop", true},
        Broken{"MapFile", "maps/MapTwo.json", [](json& d) { d["scene"] = 5; }, "scene", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
