// fps map: the picture of a map scene from above, as text and as SVG.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FpsProcess.h"
#include "app/MapCommand.h"
#include "engine/World.h"
#include "native/FileDataSource.h"

namespace {

namespace fs = std::filesystem;
using apptest::ReadFile;
using apptest::RunFps;
using apptest::TempDir;

// Fixture that loads one map scene, has it drawn as text and keeps the rows of that drawing, so
// that a test can ask with world coordinates what was drawn there. The frame's corner is worked
// out again from the map data instead of being read from the text, so a drawing shifted by a metre
// fails the tests.
class MapPicture : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        world.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        map = scenes::LoadMapData(GetParam());
        nav = fps::app::BuildMapNavigation(map);
        std::istringstream in(fps::app::MapText(map, *nav));
        std::string line;
        // The rows are the lines between the title and the scale line. Any other line let in here
        // would shift every row, because At counts from the last one.
        std::getline(in, line);  // the title
        while (std::getline(in, line) && line.find(" m east to west") == std::string::npos) rows.push_back(line);
        // The frame's corner, as the picture lays it out: what it must contain.
        float x0 = 1e30f, z0 = 1e30f;
        // Only the lowest x and z matter: the corner is all that At needs to turn a position into
        // a column and a row.
        auto take = [&](engine::Vector3 p) { x0 = std::min(x0, p.x), z0 = std::min(z0, p.z); };
        for (const auto& b : map.staticBoxes) take(b.center - b.size * 0.5f);
        for (const auto& h : map.HeliSpawnPoints) {
            take(h.point.position);
            // The path points count as well as the helicopter's spawn, since a path may reach
            // beyond the boxes.
            for (const auto& w : h.wayPoint) take(w.position);
        }
        for (const auto& p : map.PlayerSpawnPoint) take(p.position);
        // Floor, not a plain cast, which rounds towards zero: a corner at -3.4 belongs to the
        // metre that starts at -4, and a cast would give -3.
        fx = int(std::floor(x0)), fz = int(std::floor(z0));
    }
    // The character drawn for the metre holding (x, z).
    char At(float x, float z) const {
        // Both steps floor before subtracting, as the corner did. With fz = -4, a z of -2.5 floors
        // to -3 and gives k = 1.
        int i = int(std::floor(x)) - fx, k = int(std::floor(z)) - fz;
        // The rows run from the highest z down to the lowest, so k = 0 is the last row and k = 1
        // the one above it. The position must lie on a drawn row; only the column is checked.
        const std::string& row = rows[rows.size() - 1 - size_t(k)];
        // A row may end before the picture's right edge, and what lies past its end reads as
        // blank.
        return size_t(i) < row.size() ? row[size_t(i)] : ' ';
    }
    // Declared first and so destroyed last, after the map and the navigation data built while it
    // existed.
    engine::World world;
    scenes::MapData map;
    std::shared_ptr<engine::NavMeshData> nav;
    std::vector<std::string> rows;
    int fx = 0, fz = 0;
};

TEST_P(MapPicture, SpawnsWallsAndWalkableGroundAreWhereTheMapHasThem) {
    // A spawn's letter must win over whatever else falls in the same metre.
    for (const auto& p : map.PlayerSpawnPoint) EXPECT_EQ(At(p.position.x, p.position.z), 'P');
    // The middle of every wall or building is a box; the metre beside the first
    // player spawn (it stands in the open) is walkable.
    for (const auto& b : map.staticBoxes) {
        if (b.tag == "Ground" && b.name == "Ground") continue;
        char c = At(b.center.x, b.center.z);
        // The height of the box's top: centre 0.2 and height 0.4 give 0.4, low enough to be
        // skipped, while centre 1 and height 2 give 2 and must be drawn. The extra 1e-3 absorbs
        // float rounding at the limit.
        bool stepOnto = b.center.y + b.size.y / 2 <= 0.4f + 1e-3f;
        if (!stepOnto) {
            // A marker or a path may be drawn over the box, so those characters pass too; a blank
            // or a '.' does not.
            EXPECT_TRUE(c == '#' || std::string("~HPTECSNRFX12O").find(c) != std::string::npos) << b.name << ": " << c;
        }
    }
    const auto spawn = map.PlayerSpawnPoint.front().position;
    // One walkable side is enough, as the other may hold a wall or another mark.
    EXPECT_EQ(At(spawn.x + 1, spawn.z + 0.5f) == '.' || At(spawn.x - 1, spawn.z) == '.', true);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapPicture, testing::Values("MapOne", "MapTwo", "MapThree", "MapFour"));

class MapCommand : public testing::Test {
protected:
    // The record goes to home and the pictures to scratch, so a listing of scratch shows only what
    // the test and the --svg option put there.
    TempDir home, scratch;
    std::string env() const { return "FPS_DATA_DIR='" + home.path.string() + "'"; }
    apptest::FpsRun Run(const std::string& args) const { return RunFps(args, env()); }
};

TEST_F(MapCommand, PrintsEveryMapWithItsLegendAndRefusesOthers) {
    for (const char* name : {"MapOne", "MapTwo", "MapThree", "MapFour"}) {
        auto r = Run(std::string("map ") + name);
        EXPECT_EQ(r.code, 0) << name << r.err;
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the output begins with the name.
        EXPECT_EQ(r.out.rfind(std::string(name) + ": ", 0), 0u) << name;
        for (const char* key : {"  P  PlayerSpawnPoint", "  1  BombArray1", "  2  BombArray2", "  ~  helicopter path",
                                "  E  EnemySpawnPont", "  #  box"})
            EXPECT_NE(r.out.find(key), std::string::npos) << name << " lacks " << key;
    }
    // The shell strips the single quotes: the last two arrive as a path and as an empty argument.
    // "mapone" shows that case matters.
    for (const char* bad : {"MapFive", "mapone", "MainMenu", "'../maps/MapOne'", "''"}) {
        auto r = Run(std::string("map ") + bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("MapOne, MapTwo, MapThree and MapFour"), std::string::npos) << bad << ": " << r.err;
        EXPECT_EQ(r.out, "") << bad;
    }
    // The shell's printf turns \033 into a real escape byte inside the name.
    auto escaped = Run("map \"$(printf 'Map\\033One')\"");
    EXPECT_EQ(escaped.code, 2);
    EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos) << "a control character reached the terminal";
}

TEST_F(MapCommand, WritesTheSvgReplacingOnlyARegularFile) {
    const fs::path svg = scratch.path / "one.svg";
    {
        std::ofstream(svg) << "old";
    }
    auto r = Run("map MapOne --svg '" + svg.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    std::string text = ReadFile(svg);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("</svg>\n"), std::string::npos);
    EXPECT_NE(text.find("<circle"), std::string::npos);
    EXPECT_NE(text.find("<polyline"), std::string::npos);
    // Through a link: the file it names is replaced, the link stays a link.
    const fs::path link = scratch.path / "link.svg";
    {
        std::ofstream(scratch.path / "target.svg") << "old";
    }
    fs::create_symlink(scratch.path / "target.svg", link);
    // A different map from the one above, so finding its name in the target proves that the write
    // went through the link.
    ASSERT_EQ(Run("map MapTwo --svg '" + link.string() + "'").code, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadFile(scratch.path / "target.svg").find("MapTwo"), std::string::npos);
    // Nothing of a temporary file is left beside them.
    int files = 0;
    // Counts the names that start with a dot; the three files made here have none.
    for (auto& e : fs::directory_iterator(scratch.path)) files += e.path().filename().string().front() == '.';
    EXPECT_EQ(files, 0);
}

TEST_F(MapCommand, RefusesToWriteOverADirectoryAPipeOrADevice) {
    const fs::path dir = scratch.path / "dir.svg", fifo = scratch.path / "pipe.svg";
    fs::create_directory(dir);
    // Opening a pipe for writing waits until someone reads it, so a command that merely opened it
    // would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {dir, fifo, fs::path("/dev/null")}) {
        auto r = Run("map MapOne --svg '" + p.string() + "'");
        EXPECT_EQ(r.code, 1) << p;
        EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    }
    // The refusals must also have left all three as they were, not replaced by a regular file.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A folder that does not exist; no name at all.
    EXPECT_EQ(Run("map MapOne --svg '" + (scratch.path / "no" / "such.svg").string() + "'").code, 1);
    // An empty name is a mistake on the command line, hence 2; a missing folder is a failed write,
    // hence 1.
    EXPECT_EQ(Run("map MapOne --svg ''").code, 2);
}

TEST_F(MapCommand, AFailedWriteOfThePictureIsAnError) {
    // Every write to /dev/full fails as if the disk were full. The command is spelled out because
    // RunFps sends standard output to its own file.
    const std::string cmd = "FPS_DATA_DIR='" + home.path.string() + "' '" + FPS_BINARY + "' map MapOne >/dev/full 2>/dev/null";
    int status = std::system(cmd.c_str());
    // The exit status has a meaning only if the process ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
