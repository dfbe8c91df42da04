#pragma once
// A fixture for tests that run `fps sim`'s own code path in this process: a
// fresh data folder of its own and the game's data from the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FpsProcess.h"
#include "app/Cli.h"
#include "app/SimCommand.h"

namespace apptest {

// Every file of a folder with its bytes, in name order: the same bytes before
// and after a run mean the run wrote nothing there.
inline std::vector<std::pair<std::string, std::string>> FolderBytes(const std::filesystem::path& dir) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!std::filesystem::exists(dir)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.emplace_back(e.path().filename().string(), ReadFile(e.path()));
    std::sort(out.begin(), out.end());
    return out;
}

class SimInProcessTest : public testing::Test {
protected:
    TempDir scratch;  // checked, under TMPDIR, removed after
    std::filesystem::path dir = scratch.path;
    fps::app::Context ctx;

    SimInProcessTest() {
        ctx.dataDir = dir;
        ctx.gameData = FPS_TEST_DATA_DIR;
    }

    // The run of a mission scene check: `frames` after the map loads (0: until
    // the test stops it), pressing `taps` in order.
    static fps::app::SimOptions Options(const std::string& mode, int map, int level,
                                        std::vector<std::string> taps = {}, int frames = 0) {
        fps::app::SimOptions o;
        o.mode = mode;
        o.map = map;
        o.level = level;
        o.frames = frames;
        o.taps = std::move(taps);
        return o;
    }
};

}  // namespace apptest
