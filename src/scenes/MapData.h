#pragma once
// The authored data of a map scene ("MapOne" … "MapFour"), read from
// data/maps/<scene>.json. The game's components trust whatever the scene gives
// them, so this loader is where the file is checked, once: a missing or
// malformed field stops the load with an engine::DataError naming the file and
// the field, and a MapData that comes back is complete enough for every mode.
//
// The scene builder turns these plain records into objects: one object per
// static box, one child per point of a group (in file order, since the game
// gathers a group as the children of its holder), a LevelController with the
// enemy counts, and the controller's authored values.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace scenes {

// A placed point: where an object stands and how it is turned.
struct PointData {
    engine::Vector3 position;
    engine::Vector3 euler;  // degrees, applied as engine::Quaternion::Euler does
};

// A piece of static world: an axis-aligned box that blocks movement and sight
// and that the navigation grid is built from.
struct StaticBox {
    std::string name;  // object name below the scene's static dressing, unique in the map
    engine::Vector3 center;
    engine::Vector3 size;  // full extents, every one above 0
    std::string tag = "Untagged";  // "Ground" on floors and roofs soldiers may land on
    int layer = 0;                 // 0 to 31
};

// A helicopter start point (it carries a HeliPointHolder) and the path that a
// helicopter starting there flies.
struct HeliPointData {
    PointData point;
    std::vector<PointData> wayPoint;  // at least two
    bool Loop = false;                // the path is flown as a closed loop
};

// The team deathmatch player spawn points, held by the PlayerSpawnPoints
// component on TDM_PlayerSpawnPoints (its children are the same points).
struct SpawnPointHolder {
    std::vector<PointData> spawnPoints;
};

// One level of the map's enemy table.
struct LevelRow {
    int level = 0;    // the level number, 1 to 100; the row's index in MapData::levelPoints
    int enemies = 0;  // enemies of that level, every mode on this map: the mission's maxEnemies
};

struct MapData {
    std::string scene;        // "MapOne" …
    std::string description;  // what the place is, for people reading the file

    std::vector<StaticBox> staticBoxes;  // "static" in the file

    // The groups held by EnableGame. Every list has at least one point, except
    // ExplosiveBarrels (a map may have none).
    std::vector<PointData> PlayerSpawnPoint;
    SpawnPointHolder TDM_PlayerSpawnPoints;
    std::vector<PointData> EnemySpawnPont;
    std::vector<PointData> CompanionSpawnPoint;  // at least as many as PlayerSpawnPoint
    PointData sniperSpawn;
    std::vector<PointData> sniperEnemiesPos;
    std::vector<HeliPointData> HeliSpawnPoints;
    std::vector<PointData> BombArray1;  // candidate bombs of the first site
    std::vector<PointData> BombArray2;  // … and of the second
    std::vector<PointData> ExplosiveBarrels;

    // The deathmatch bot spawner's points of the two teams (SpawnManager).
    std::vector<PointData> spawnPositionsEnemy;
    std::vector<PointData> spawnPositionsFriend;
    // Coins lying on the map: one SpawnCoinsPickup each. May be empty.
    std::vector<PointData> SpawnCoinsPickup;

    float SquadDisplayTime = 0;  // seconds of squad display and cut-scene before the player's view

    // One entry per environment, same index: the sky material's name and the
    // weather effect object's name. Equal lengths, at least one.
    std::vector<std::string> SkyboxMaterials;
    std::vector<std::string> RainSnowEffects;
    size_t environmentCount() const { return RainSnowEffects.size(); }

    // Authored overrides; absent means the controller keeps its own defaults.
    std::optional<float> missionTimeSeconds;  // above 0
    std::optional<float> startTimerSeconds;   // 0 or more
    // The opening wave the scene authors, 1 to kMaxActiveEnemies; the levels
    // past sixty keep it (without it they would open with none and never end).
    std::optional<int> activeEnemies;

    // Indexed by level number: 101 rows, row k is level k, row 0 unused (level 0, no enemies).
    std::vector<LevelRow> levelPoints;
    // The same table as LevelController.levelPoints holds it: entry k is the
    // enemy count of level k, entry 0 is 0.
    std::vector<int> LevelEnemyCounts() const;
};

// The largest authored opening wave: soldiers alive at once.
inline constexpr int kMaxActiveEnemies = 12;

// Levels of every map's table: exactly 1 to this.
inline constexpr int kMapLevels = 100;

// The map scenes, in the order their names are numbered: MapOne, MapTwo, MapThree, MapFour.
const std::vector<std::string>& MapSceneNames();
bool IsMapScene(const std::string& sceneName);

// Path below data/ of a map scene's file: "maps/MapOne.json".
std::string MapDataFile(const std::string& sceneName);

// Reads and checks maps/<sceneName>.json through the current world's data
// source. Throws engine::DataError for an unknown scene name, a missing or
// unreadable file, or any missing, malformed or out-of-range field.
MapData LoadMapData(const std::string& sceneName);

}  // namespace scenes
