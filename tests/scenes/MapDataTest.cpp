// Reading a map scene's file: the four shipped maps load whole, and every kind
// of broken file is refused with a message that names the file and the field.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Data.h"
#include "engine/DataFile.h"
#include "engine/World.h"
#include "native/FileDataSource.h"
#include "scenes/MapData.h"

namespace {

using nlohmann::json;

// ---- the shipped files

class ShippedMap : public ::testing::TestWithParam<std::string> {
protected:
    // LoadMapData is given only a scene name and reads through the data source of the world, so a
    // world with a source must exist before a test calls it.
    void SetUp() override { world.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR)); }
    engine::World world;
};

TEST_P(ShippedMap, LoadsWithOneRowForEachLevelFrom1To100) {
    scenes::MapData m = scenes::LoadMapData(GetParam());
    EXPECT_EQ(m.scene, GetParam());
    // One entry more than there are levels, because the level number is the index: 100 levels make
    // 101 entries. Asserted, since the loop below indexes up to 100.
    ASSERT_EQ(m.levelPoints.size(), size_t(scenes::kMapLevels) + 1);
    for (int k = 1; k <= scenes::kMapLevels; ++k) {
        EXPECT_EQ(m.levelPoints[k].level, k);
        EXPECT_GE(m.levelPoints[k].enemies, 1) << "level " << k;
    }
    // The table is what LevelController holds: indexed by level, entry 0 unused.
    std::vector<int> counts = m.LevelEnemyCounts();
    // Asserted before the lookups of entries 0 and 100, which would run past the end of a shorter
    // table.
    ASSERT_EQ(counts.size(), m.levelPoints.size());
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[100], m.levelPoints[100].enemies);
    // Later levels are harder than the first ones.
    EXPECT_GT(m.levelPoints[99].enemies, m.levelPoints[1].enemies + 10);
    EXPECT_FALSE(m.staticBoxes.empty());
    EXPECT_GE(m.environmentCount(), 2u);
    EXPECT_GT(m.SquadDisplayTime, 0.0f);
}

// The scene names double as test names, which works because they consist of letters only.
INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap, ::testing::ValuesIn(scenes::MapSceneNames()),
                         [](const auto& info) { return info.param; });

TEST(MapScenes, AreTheFourMapsByName) {
    // The vectors are compared in order, so the order of the maps is fixed here as well as their
    // names.
    EXPECT_EQ(scenes::MapSceneNames(), (std::vector<std::string>{"MapOne", "MapTwo", "MapThree", "MapFour"}));
    EXPECT_EQ(scenes::MapDataFile("MapThree"), "maps/MapThree.json");
}

// ---- small files in memory

json Point(float x, float y, float z, float yaw = 0) {
    // The yaw goes into the middle of the three angles: Point(1, 0, 2, 90) gives position 1, 0, 2
    // and euler 0, 90, 0.
    return {{"position", {x, y, z}}, {"euler", {0, yaw, 0}}};
}

// The smallest map that loads: one floor, a wall, a point or two per group.
json ValidMap() {
    json levels = json::array();
    // Integer division makes the count grow by one every four levels: level 1 has 3 enemies, level
    // 57 has 17 and level 100 has 28.
    for (int k = 1; k <= 100; ++k) levels.push_back({{"level", k}, {"enemies", 3 + k / 4}});
    // The JSON library turns braces holding only string-and-value pairs into an object and other
    // filled braces into an array, so a single Point in braces is a list of one. An empty list has
    // to be written as json::array(). The optional overrides are left out here; the tests that
    // want them add them.
    return {
        {"scene", "MapOne"},
        {"static",
         {{{"name", "Ground"}, {"center", {0, -0.5, 0}}, {"size", {40, 1, 40}}, {"tag", "Ground"}},
          {{"name", "Wall"}, {"center", {0, 2, 10}}, {"size", {20, 4, 1}}, {"layer", 3}}}},
        {"PlayerSpawnPoint", {Point(1, 0, 2, 90), Point(3, 0, 4)}},
        {"TDM_PlayerSpawnPoints", {{"spawnPoints", {Point(-5, 0, -5), Point(5, 0, -5)}}}},
        {"EnemySpawnPont", {Point(0, 0, 15, 180), Point(5, 0, 15)}},
        {"CompanionSpawnPoint", {Point(2, 0, 2), Point(4, 0, 4)}},
        {"sniperSpawn", Point(0, 4, 10, 180)},
        {"sniperEnemiesPos", {Point(0, 0, 18)}},
        {"HeliSpawnPoints",
         {{{"position", {-30, 20, 30}},
           {"euler", {0, 135, 0}},
           {"wayPoint", {Point(-10, 15, 10), Point(10, 15, 10), Point(10, 15, -10)}},
           {"Loop", true}}}},
        {"BombArray1", {Point(-8, 0, 0)}},
        {"BombArray2", {Point(8, 0, 0)}},
        {"ExplosiveBarrels", {Point(-3, 0, 6)}},
        {"spawnPositionsEnemy", {Point(0, 0, 18)}},
        {"spawnPositionsFriend", {Point(0, 0, -18)}},
        {"SpawnCoinsPickup", json::array()},
        {"SquadDisplayTime", 6.5},
        {"SkyboxMaterials", {"SkyA", "SkyB"}},
        {"RainSnowEffects", {"ClearAir", "RainFall"}},
        {"levelPoints", levels},
    };
}

class MemoryMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto src = std::make_unique<engine::MemoryDataSource>();
        // The raw pointer is taken before ownership moves to the world. The move leaves the object
        // where it is, so the pointer stays valid as long as the world keeps this source.
        files = src.get();
        world.SetData(std::move(src));
    }
    // Replaces the whole file, so edits made to the JSON after this call have no effect until it
    // is put again.
    void Put(const json& j) { files->files["maps/MapOne.json"] = j.dump(); }
    engine::World world;
    engine::MemoryDataSource* files = nullptr;
};

TEST_F(MemoryMap, ValidFileLoadsIntoTheRecords) {
    json j = ValidMap();
    j["missionTimeSeconds"] = 420;
    // Zero is a legal start timer and must stay distinct from a field left out: the comparison
    // below fails for an empty optional, even against 0.
    j["startTimerSeconds"] = 0;
    j["activeEnemies"] = 7;
    Put(j);
    scenes::MapData m = scenes::LoadMapData("MapOne");

    ASSERT_EQ(m.staticBoxes.size(), 2u);
    EXPECT_EQ(m.staticBoxes[0].tag, "Ground");
    // The floor gives no layer and the wall gives no tag, so these boxes show both defaults: layer
    // 0 and the tag "Untagged".
    EXPECT_EQ(m.staticBoxes[0].layer, 0);
    EXPECT_EQ(m.staticBoxes[1].tag, "Untagged");
    EXPECT_EQ(m.staticBoxes[1].layer, 3);
    EXPECT_EQ(m.staticBoxes[1].center, engine::Vector3(0, 2, 10));
    EXPECT_EQ(m.staticBoxes[1].size, engine::Vector3(20, 4, 1));

    ASSERT_EQ(m.PlayerSpawnPoint.size(), 2u);
    EXPECT_EQ(m.PlayerSpawnPoint[0].position, engine::Vector3(1, 0, 2));
    EXPECT_EQ(m.PlayerSpawnPoint[0].euler, engine::Vector3(0, 90, 0));
    EXPECT_EQ(m.TDM_PlayerSpawnPoints.spawnPoints[1].position, engine::Vector3(5, 0, -5));
    EXPECT_EQ(m.EnemySpawnPont[0].euler, engine::Vector3(0, 180, 0));
    EXPECT_EQ(m.sniperSpawn.position, engine::Vector3(0, 4, 10));
    EXPECT_EQ(m.BombArray2[0].position, engine::Vector3(8, 0, 0));
    EXPECT_EQ(m.spawnPositionsFriend[0].position, engine::Vector3(0, 0, -18));
    // The coin pickups may be an empty list, whereas an empty sniperEnemiesPos is refused in the
    // table below.
    EXPECT_TRUE(m.SpawnCoinsPickup.empty());

    ASSERT_EQ(m.HeliSpawnPoints.size(), 1u);
    const auto& heli = m.HeliSpawnPoints[0];
    EXPECT_EQ(heli.point.position, engine::Vector3(-30, 20, 30));
    EXPECT_EQ(heli.point.euler, engine::Vector3(0, 135, 0));
    ASSERT_EQ(heli.wayPoint.size(), 3u);
    EXPECT_EQ(heli.wayPoint[2].position, engine::Vector3(10, 15, -10));  // path order kept
    EXPECT_TRUE(heli.Loop);

    EXPECT_FLOAT_EQ(m.SquadDisplayTime, 6.5f);
    EXPECT_EQ(m.SkyboxMaterials, (std::vector<std::string>{"SkyA", "SkyB"}));
    EXPECT_EQ(m.RainSnowEffects[1], "RainFall");
    EXPECT_EQ(m.missionTimeSeconds, 420.0f);
    EXPECT_EQ(m.startTimerSeconds, 0.0f);
    EXPECT_EQ(m.activeEnemies, 7);
    EXPECT_EQ(m.levelPoints[1].enemies, 3);
    // 57 / 4 is 14, so the expected count is 17. A level from the middle would expose a table
    // shifted by one or more rows, where the neighbouring counts differ.
    EXPECT_EQ(m.levelPoints[57].enemies, 3 + 57 / 4);
}

// The three overrides are optional: leaving them out is accepted, and the records keep them empty
// rather than filling in a number.
TEST_F(MemoryMap, OverridesLeftOutStayUnset) {
    Put(ValidMap());
    scenes::MapData m = scenes::LoadMapData("MapOne");
    EXPECT_FALSE(m.missionTimeSeconds.has_value());
    EXPECT_FALSE(m.startTimerSeconds.has_value());
    EXPECT_FALSE(m.activeEnemies.has_value());
}

struct Refusal {
    const char* name;
    // A plain function pointer, so the edits must be lambdas without captures. It may be null only
    // when text is given, because the test calls it unchecked otherwise.
    void (*edit)(json&);       // applied to ValidMap(); unused when `text` is given
    const char* text;          // the whole file, when it is not JSON built from ValidMap()
    std::vector<std::string> says;  // each must appear in the message, after the file name
};

// Each edit breaks one rule of a map that otherwise loads. Rows count from 0 and levels from 1,
// which explains the level cases: erasing row 41 removes level 42, so that row now holds 43; row
// 10 should be level 11 and is set to 10; erasing row 99 removes level 100; a row pushed at the
// end lands at index 100. Limits are tried just outside, such as 0 and 13 for a wave of 1 to 12,
// or layer 32 where 31 is the highest.
const Refusal kRefusals[] = {
    {"MissingField", [](json& j) { j.erase("SquadDisplayTime"); }, nullptr,
     {"SquadDisplayTime", "the field is missing"}},
    {"MissingGroup", [](json& j) { j.erase("EnemySpawnPont"); }, nullptr, {"EnemySpawnPont", "missing"}},
    {"MissingNestedField", [](json& j) { j["HeliSpawnPoints"][0].erase("Loop"); }, nullptr,
     {"HeliSpawnPoints[0].Loop", "missing"}},
    {"MissingEuler", [](json& j) { j["CompanionSpawnPoint"][1].erase("euler"); }, nullptr,
     {"CompanionSpawnPoint[1].euler", "missing"}},
    {"EnemiesNotAnInteger", [](json& j) { j["levelPoints"][3]["enemies"] = "five"; }, nullptr,
     {"levelPoints[3].enemies", "expected an integer"}},
    {"LoopNotABool", [](json& j) { j["HeliSpawnPoints"][0]["Loop"] = 1; }, nullptr,
     {"HeliSpawnPoints[0].Loop", "true or false"}},
    {"PositionOfTwoNumbers", [](json& j) { j["PlayerSpawnPoint"][0]["position"] = {1, 2}; }, nullptr,
     {"PlayerSpawnPoint[0].position", "three numbers"}},
    {"CoordinateNotANumber", [](json& j) { j["static"][1]["center"][2] = "x"; }, nullptr,
     {"static[1].center[2]", "expected a number"}},
    {"GroupNotAList", [](json& j) { j["BombArray1"] = json::object(); }, nullptr,
     {"BombArray1", "expected an array"}},
    {"EmptyGroup", [](json& j) { j["sniperEnemiesPos"] = json::array(); }, nullptr,
     {"sniperEnemiesPos", "at least one point"}},
    {"FewerCompanionPointsThanPlayerPoints", [](json& j) { j["CompanionSpawnPoint"].erase(1); }, nullptr,
     {"CompanionSpawnPoint", "at least as many as PlayerSpawnPoint"}},
    {"LevelLeftOut", [](json& j) { j["levelPoints"].erase(41); }, nullptr,
     {"levelPoints[41].level", "expected level 42, found level 43"}},
    {"LevelTwice", [](json& j) { j["levelPoints"][10]["level"] = 10; }, nullptr,
     {"levelPoints[10].level", "expected level 11"}},
    {"LastLevelMissing", [](json& j) { j["levelPoints"].erase(99); }, nullptr,
     {"levelPoints", "level 100 is missing"}},
    {"LevelBeyond100", [](json& j) { j["levelPoints"].push_back({{"level", 101}, {"enemies", 30}}); }, nullptr,
     {"levelPoints[100]", "ends at level 100"}},
    {"RowForLevel0", [](json& j) { j["levelPoints"].insert(j["levelPoints"].begin(), json{{"level", 0}, {"enemies", 0}}); },
     nullptr, {"levelPoints[0].level", "expected level 1, found level 0"}},
    {"LevelWithoutEnemies", [](json& j) { j["levelPoints"][5]["enemies"] = 0; }, nullptr,
     {"levelPoints[5].enemies", "at least 1 enemy"}},
    {"SkiesAndEffectsDiffer", [](json& j) { j["SkyboxMaterials"].erase(1); }, nullptr,
     {"SkyboxMaterials", "one sky per environment"}},
    {"NoEnvironment", [](json& j) { j["SkyboxMaterials"] = j["RainSnowEffects"] = json::array(); }, nullptr,
     {"RainSnowEffects", "at least one environment"}},
    {"MisspeltOverride", [](json& j) { j["missionTimeSecond"] = 200; }, nullptr,
     {"missionTimeSecond", "unknown field"}},
    {"OverrideNotANumber", [](json& j) { j["missionTimeSeconds"] = "300"; }, nullptr,
     {"missionTimeSeconds", "expected a number"}},
    {"NoMissionTime", [](json& j) { j["missionTimeSeconds"] = 0; }, nullptr, {"missionTimeSeconds", "above 0"}},
    {"NoOpeningWave", [](json& j) { j["activeEnemies"] = 0; }, nullptr, {"activeEnemies", "1 to 12"}},
    {"OpeningWaveTooLarge", [](json& j) { j["activeEnemies"] = 13; }, nullptr, {"activeEnemies", "1 to 12"}},
    {"NegativeCountDown", [](json& j) { j["startTimerSeconds"] = -1; }, nullptr,
     {"startTimerSeconds", "0 or more"}},
    {"FlatBox", [](json& j) { j["static"][0]["size"][1] = 0; }, nullptr, {"static[0].size", "above 0"}},
    {"TwoBoxesOneName", [](json& j) { j["static"][1]["name"] = "Ground"; }, nullptr,
     {"static[1].name", "used by another box"}},
    {"LayerOutOfRange", [](json& j) { j["static"][1]["layer"] = 32; }, nullptr, {"static[1].layer", "0 to 31"}},
    {"PathOfOnePoint", [](json& j) { j["HeliSpawnPoints"][0]["wayPoint"] = {Point(1, 15, 1)}; }, nullptr,
     {"HeliSpawnPoints[0].wayPoint", "at least two waypoints"}},
    {"FileOfAnotherScene", [](json& j) { j["scene"] = "MapTwo"; }, nullptr,
     {"scene", "says \"MapTwo\", expected \"MapOne\""}},
    {"NotJson", nullptr, "{\"scene\": \"MapOne\", \"static\": [", {"not valid JSON"}},
    {"NotAnObject", nullptr, "[1, 2, 3]", {"expected an object"}},
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedMap : public MemoryMap, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedMap, StopsWithTheFileAndTheField) {
    const Refusal& c = GetParam();
    // Broken syntax or a top level that is not an object cannot be made by editing ValidMap, so
    // such text is stored as it stands, without going through Put.
    if (c.text) {
        files->files["maps/MapOne.json"] = c.text;
    } else {
        json j = ValidMap();
        c.edit(j);
        Put(j);
    }
    // Caught by hand because the message is examined, not just the type. An exception of another
    // type leaves the test body and fails it.
    try {
        scenes::LoadMapData("MapOne");
        FAIL() << "the file was accepted";
    } catch (const engine::DataError& e) {
        std::string msg = e.what();
        // The message must begin with the file's path; searching back from position 0 finds it
        // only there. The expected pieces may then appear anywhere in the message.
        ASSERT_EQ(msg.rfind("maps/MapOne.json: ", 0), 0u) << msg;
        for (const auto& s : c.says) EXPECT_NE(msg.find(s), std::string::npos) << "\"" << s << "\" not in: " << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedMap, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoryMap, MissingFileIsNamed) {
    try {
        // MapFour is a known scene, so its name is accepted and the load gets as far as the absent
        // file; the memory source holds nothing under that path.
        scenes::LoadMapData("MapFour");
        FAIL() << "loaded without a file";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(), "maps/MapFour.json: the file is missing");
    }
}

TEST_F(MemoryMap, UnknownSceneIsRefusedBeforeAnyFileIsRead) {
    // A file under the name must not make the name acceptable, nor may a name reach outside maps/.
    files->files["maps/MapFive.json"] = ValidMap().dump();
    // This is the path the name "../maps/MapOne" would lead to. With a valid map stored there,
    // only the check of the name itself can refuse it.
    files->files["maps/../maps/MapOne.json"] = ValidMap().dump();
    // The names cover a scene that does not exist, wrong case, an empty name, a path that climbs
    // out of the folder, and a real scene that is not a map.
    for (std::string name : {"MapFive", "mapone", "", "../maps/MapOne", "MainMenu"}) {
        try {
            scenes::LoadMapData(name);
            // Records the failure without leaving the test, so the remaining names are still
            // tried.
            ADD_FAILURE() << "accepted \"" << name << "\"";
        } catch (const engine::DataError& e) {
            std::string msg = e.what();
            // The message opens with the quoted name and not with a file path, which sets this
            // refusal apart from the one for a missing file.
            EXPECT_EQ(msg.rfind("\"" + name + "\" is not a map scene", 0), 0u) << msg;
        }
    }
}

}  // namespace
