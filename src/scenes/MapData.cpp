/*
 * Turns the JSON of one map scene into a MapData record, or stops with an error at the first thing
 * that breaks a rule. LoadMapData refuses unknown scene names, fetches the parsed file and hands
 * its root node to Read, which goes through the fields with small readers for points, names,
 * boxes, helicopters and levels. Those readers check a value as they convert it. Rules that span
 * two lists, such as companion points against player points, are checked in Read once both lists
 * are in.
 */
#include "scenes/MapData.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "engine/Data.h"
#include "engine/DataFile.h"
#include "game/state/DataMemo.h"
#include "engine/World.h"

namespace scenes {

namespace {

using engine::DataError;
using engine::DataNode;

// A misspelt optional field ("missionTimeSecond") would otherwise be dropped
// without a word and the map would quietly play with the default.
void OnlyFields(const DataNode& n, std::initializer_list<const char*> allowed) {
    // Comes first so that a list or a number where an object belongs is reported as that, before
    // its contents are looked at as fields.
    if (!n.json().is_object()) n.Fail("expected an object");
    for (const auto& item : n.json().items()) {
        // The match is exact, capitals included: a helicopter point knows "Loop" but refuses
        // "loop".
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* a) { return item.key() == a; });
        // Failing on the child node rather than on n makes the error point at the unknown field
        // itself.
        if (!known) n[item.key()].Fail("unknown field");
    }
}

engine::Vector3 ReadVector(const DataNode& n) {
    // The size test runs only on arrays. Both [1, 2] and [1, 2, 3, 4] are refused here, so a
    // surplus number is not silently dropped.
    if (!n.json().is_array() || n.Size() != 3) n.Fail("expected three numbers [x, y, z]");
    return {n[0].Float(), n[1].Float(), n[2].Float()};
}

PointData ReadPoint(const DataNode& n) {
    // Also refuses a bare [x, y, z] written in place of a point, since that is not an object.
    OnlyFields(n, {"position", "euler"});
    return {ReadVector(n["position"]), ReadVector(n["euler"])};
}

// Points keep the order of the file, because other code pairs them by index. Callers pass
// mayBeEmpty only for lists a map can do without: the barrels and the coins.
std::vector<PointData> ReadPoints(const DataNode& n, bool mayBeEmpty = false) {
    size_t count = n.Size();
    // The game draws from these lists uniformly and never checks them.
    if (count == 0 && !mayBeEmpty) n.Fail("needs at least one point");
    std::vector<PointData> points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) points.push_back(ReadPoint(n[i]));
    return points;
}

std::string ReadName(const DataNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("must not be empty");
    return s;
}

std::vector<StaticBox> ReadStatic(const DataNode& n) {
    size_t count = n.Size();
    if (count == 0) n.Fail("needs at least one box to stand on");
    std::vector<StaticBox> boxes;
    // Holds the names met so far in this list. insert reports false in its second member when the
    // name was already there, which is how the second box of a pair is the one named in the error.
    std::set<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        DataNode b = n[i];
        OnlyFields(b, {"name", "center", "size", "tag", "layer"});
        StaticBox box;
        box.name = ReadName(b["name"]);
        // The builder names the box's object after it, and path lookups need one answer.
        if (!names.insert(box.name).second) b["name"].Fail("\"" + box.name + "\" is used by another box");
        box.center = ReadVector(b["center"]);
        box.size = ReadVector(b["size"]);
        // Checked per axis, so a floor written as [20, 0, 20] is refused although two of its
        // extents are fine; a flat floor needs a small height.
        if (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0) b["size"].Fail("every extent must be above 0");
        if (b.Has("tag")) box.tag = ReadName(b["tag"]);
        if (b.Has("layer")) {
            box.layer = b["layer"].Int();
            if (box.layer < 0 || box.layer > 31) b["layer"].Fail("a layer is 0 to 31");
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}

std::vector<HeliPointData> ReadHelis(const DataNode& n) {
    size_t count = n.Size();
    if (count == 0) n.Fail("needs at least one helicopter start point");
    std::vector<HeliPointData> helis;
    for (size_t i = 0; i < count; ++i) {
        DataNode h = n[i];
        OnlyFields(h, {"position", "euler", "wayPoint", "Loop"});
        HeliPointData heli;
        heli.point = {ReadVector(h["position"]), ReadVector(h["euler"])};
        heli.wayPoint = ReadPoints(h["wayPoint"]);
        // ReadPoints has already refused an empty list, so this catches a path of exactly one
        // point.
        if (heli.wayPoint.size() < 2) h["wayPoint"].Fail("a path needs at least two waypoints");
        heli.Loop = h["Loop"].Bool();
        helis.push_back(std::move(heli));
    }
    return helis;
}

std::vector<std::string> ReadNames(const DataNode& n) {
    size_t count = n.Size();
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back(ReadName(n[i]));
    return names;
}

// Row k of the result is level k; rows must come in order 1 to kMapLevels, so
// a level left out, written twice or added beyond the last is named.
std::vector<LevelRow> ReadLevels(const DataNode& n) {
    size_t count = n.Size();
    // The unused first row makes the index equal the level number, so that rows[7] is level 7. Its
    // enemy count stays at the default 0.
    std::vector<LevelRow> rows(1);  // row 0: no level 0
    // Stops at kMapLevels even when the file has more rows, leaving the surplus to the check after
    // the loop. With rows 1, 2, 4 the third pass expects level 3, finds 4 and fails there.
    for (size_t i = 0; i < count && i < size_t(kMapLevels); ++i) {
        DataNode r = n[i];
        OnlyFields(r, {"level", "enemies"});
        LevelRow row;
        row.level = r["level"].Int();
        int expected = int(i) + 1;
        if (row.level != expected)
            r["level"].Fail("expected level " + std::to_string(expected) + ", found level " +
                            std::to_string(row.level) + "; rows run from level 1 to " +
                            std::to_string(kMapLevels) + " in order");
        row.enemies = r["enemies"].Int();
        // A level without enemies could never be won: only kills count toward it.
        if (row.enemies < 1) r["enemies"].Fail("a level needs at least 1 enemy");
        rows.push_back(row);
    }
    // Reached only when the rows present are in order, so the gap is at the end. 99 rows give
    // "level 100 is missing", 97 rows give "levels 98 to 100 are missing".
    if (count < size_t(kMapLevels)) {
        std::string last = std::to_string(kMapLevels);
        std::string next = std::to_string(count + 1);
        n.Fail(count + 1 == size_t(kMapLevels) ? "level " + last + " is missing"
                                               : "levels " + next + " to " + last + " are missing");
    }
    // Node indices start at 0, so index 100 is the 101st row, the first one too many.
    if (count > size_t(kMapLevels))
        n[size_t(kMapLevels)].Fail("the table ends at level " + std::to_string(kMapLevels));
    return rows;
}

// zeroAllowed separates times that may be skipped, such as the squad display, from the mission
// time, where 0 is refused.
float ReadSeconds(const DataNode& n, bool zeroAllowed) {
    float s = n.Float();
    if (s < 0 || (!zeroAllowed && s == 0)) n.Fail(zeroAllowed ? "must be 0 or more" : "must be above 0");
    return s;
}

MapData Read(const DataNode& root, const std::string& sceneName) {
    // A new field of the map file has to be added to this list as well as read below, or files
    // that use it are refused.
    OnlyFields(root, {"scene", "description", "static", "PlayerSpawnPoint", "TDM_PlayerSpawnPoints",
                      "EnemySpawnPont", "CompanionSpawnPoint", "sniperSpawn", "sniperEnemiesPos",
                      "HeliSpawnPoints", "BombArray1", "BombArray2", "ExplosiveBarrels",
                      "spawnPositionsEnemy", "spawnPositionsFriend", "SpawnCoinsPickup",
                      "SquadDisplayTime", "SkyboxMaterials", "RainSnowEffects", "missionTimeSeconds",
                      "startTimerSeconds", "activeEnemies", "levelPoints"});
    MapData m;
    m.scene = root["scene"].String();
    // A file copied from another map and not renamed inside is a mistake worth stopping at.
    if (m.scene != sceneName) root["scene"].Fail("says \"" + m.scene + "\", expected \"" + sceneName + "\"");
    if (root.Has("description")) m.description = root["description"].String();

    m.staticBoxes = ReadStatic(root["static"]);

    m.PlayerSpawnPoint = ReadPoints(root["PlayerSpawnPoint"]);
    // The group is an object with a single list inside, mirroring SpawnPointHolder, so its own
    // fields are checked before the list is read.
    DataNode tdm = root["TDM_PlayerSpawnPoints"];
    OnlyFields(tdm, {"spawnPoints"});
    m.TDM_PlayerSpawnPoints.spawnPoints = ReadPoints(tdm["spawnPoints"]);
    m.EnemySpawnPont = ReadPoints(root["EnemySpawnPont"]);
    m.CompanionSpawnPoint = ReadPoints(root["CompanionSpawnPoint"]);
    // The companion appears at the point with the player's own spawn index.
    if (m.CompanionSpawnPoint.size() < m.PlayerSpawnPoint.size())
        root["CompanionSpawnPoint"].Fail("has " + std::to_string(m.CompanionSpawnPoint.size()) +
                                         " points, needs at least as many as PlayerSpawnPoint (" +
                                         std::to_string(m.PlayerSpawnPoint.size()) + ")");
    m.sniperSpawn = ReadPoint(root["sniperSpawn"]);
    m.sniperEnemiesPos = ReadPoints(root["sniperEnemiesPos"]);
    m.HeliSpawnPoints = ReadHelis(root["HeliSpawnPoints"]);
    m.BombArray1 = ReadPoints(root["BombArray1"]);
    m.BombArray2 = ReadPoints(root["BombArray2"]);
    m.ExplosiveBarrels = ReadPoints(root["ExplosiveBarrels"], true);
    m.spawnPositionsEnemy = ReadPoints(root["spawnPositionsEnemy"]);
    m.spawnPositionsFriend = ReadPoints(root["spawnPositionsFriend"]);
    m.SpawnCoinsPickup = ReadPoints(root["SpawnCoinsPickup"], true);

    m.SquadDisplayTime = ReadSeconds(root["SquadDisplayTime"], true);

    m.SkyboxMaterials = ReadNames(root["SkyboxMaterials"]);
    m.RainSnowEffects = ReadNames(root["RainSnowEffects"]);
    if (m.RainSnowEffects.empty()) root["RainSnowEffects"].Fail("needs at least one environment");
    // The drawn environment indexes both lists.
    if (m.SkyboxMaterials.size() != m.RainSnowEffects.size())
        root["SkyboxMaterials"].Fail("has " + std::to_string(m.SkyboxMaterials.size()) +
                                     " skies for " + std::to_string(m.RainSnowEffects.size()) +
                                     " weather effects; one sky per environment");

    // Left empty when the file has no such field, which tells the scene builder to keep the
    // controller's default. A field that is present must still pass its check.
    if (root.Has("missionTimeSeconds")) m.missionTimeSeconds = ReadSeconds(root["missionTimeSeconds"], false);
    if (root.Has("startTimerSeconds")) m.startTimerSeconds = ReadSeconds(root["startTimerSeconds"], true);
    if (root.Has("activeEnemies")) {
        // The opening wave of the levels past sixty, which keep the authored size.
        const int wave = root["activeEnemies"].Int();
        if (wave < 1 || wave > kMaxActiveEnemies)
            root["activeEnemies"].Fail("must be 1 to " + std::to_string(kMaxActiveEnemies));
        m.activeEnemies = wave;
    }

    m.levelPoints = ReadLevels(root["levelPoints"]);
    return m;
}

}  // namespace

// Drops the level numbers and keeps the positions. A loaded map gives 101 entries: entry 0 is 0
// and entry 100 is the last level.
std::vector<int> MapData::LevelEnemyCounts() const {
    std::vector<int> counts;
    counts.reserve(levelPoints.size());
    for (const auto& row : levelPoints) counts.push_back(row.enemies);
    return counts;
}

const std::vector<std::string>& MapSceneNames() {
    // Made on the first call and kept for the rest of the program, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"MapOne", "MapTwo", "MapThree", "MapFour"};
    return names;
}

bool IsMapScene(const std::string& sceneName) {
    const auto& names = MapSceneNames();
    return std::find(names.begin(), names.end(), sceneName) != names.end();
}

std::string MapDataFile(const std::string& sceneName) { return "maps/" + sceneName + ".json"; }

MapData LoadMapData(const std::string& sceneName) {
    // The name becomes part of a path: only the four known names get that far.
    if (!IsMapScene(sceneName))
        throw DataError("\"" + sceneName + "\" is not a map scene; the map scenes are MapOne, MapTwo, "
                        "MapThree and MapFour");
    std::string file = MapDataFile(sceneName);
    // Held in a local so that the parsed document outlives the nodes Read makes from it. The
    // MapData returned has its own strings and lists and does not depend on it.
    const auto json = game::LoadDataMemo(file);
    const engine::DataSource* src = engine::World::current().data();
    // Describe supplies the file's name for error messages. A current world with a data source is
    // needed by this point.
    return Read(DataNode(*json, src->Describe(file)), sceneName);
}

}  // namespace scenes
