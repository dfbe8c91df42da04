// The map scenes' physical world: their boxes stop shots, and the walkable grid
// their surface builds joins every walking point to the player's spawn.
#include <gtest/gtest.h>

#include "MapSceneFixture.h"

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

class MapWorld : public maptest::MapSceneTest, public testing::WithParamInterface<std::string> {
protected:
    // The scene as a mission brings it up, one frame on: the surface has built.
    void Bring() {
        map = scenes::LoadMapData(GetParam());
        Select(game::GameMode::LevelBased, 0, 7);
        engine::SceneManager::LoadScene(GetParam());
        w.Step();
        ASSERT_TRUE(w.navMesh()) << "the map's surface built nothing";
    }
    scenes::MapData map;
};

TEST_P(MapWorld, EveryWalkingPointIsReachedFromThePlayerSpawnOnFoot) {
    Bring();
    const Vector3 start = map.PlayerSpawnPoint[0].position;
    struct Group {
        const char* name;
        const std::vector<scenes::PointData>& points;
    };
    const Group groups[] = {{"PlayerSpawnPoint", map.PlayerSpawnPoint},
                            {"TDM_PlayerSpawnPoints", map.TDM_PlayerSpawnPoints.spawnPoints},
                            {"EnemySpawnPont", map.EnemySpawnPont},
                            {"CompanionSpawnPoint", map.CompanionSpawnPoint},
                            {"BombArray1", map.BombArray1},
                            {"BombArray2", map.BombArray2},
                            {"spawnPositionsEnemy", map.spawnPositionsEnemy},
                            {"spawnPositionsFriend", map.spawnPositionsFriend},
                            {"SpawnCoinsPickup", map.SpawnCoinsPickup}};
    for (const Group& g : groups) {
        for (size_t i = 0; i < g.points.size(); ++i) {
            const Vector3 goal = g.points[i].position;
            NavMeshPath path;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(start, goal, engine::kAllLayers, path))
                << "the player spawn is off the walkable grid";
            EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << g.name << "[" << i << "] cannot be reached";
            EXPECT_NEAR(path.corners.back().x, goal.x, 1e-3) << g.name << "[" << i << "]";
            EXPECT_NEAR(path.corners.back().z, goal.z, 1e-3) << g.name << "[" << i << "]";
        }
    }
}

TEST_P(MapWorld, ShotsStopAtTheMapsWalls) {
    Bring();
    // From the player's spawn, level with a chest, every way round: a ray meets
    // a box before it leaves the map, and never one further than the far walls.
    const Vector3 eye = map.PlayerSpawnPoint[0].position + Vector3{0, 1.5f, 0};
    for (int yaw = 0; yaw < 360; yaw += 15) {
        Vector3 dir = engine::Quaternion::Euler(0, float(yaw), 0) * Vector3::forward();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(eye, dir, hit, 1000)) << "a shot left the map at yaw " << yaw;
        EXPECT_LT(hit.distance, 200) << yaw;
        EXPECT_NE(hit.gameObject()->name(), "Ground") << "a level shot cannot meet the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapWorld, testing::Values("MapOne", "MapTwo", "MapThree", "MapFour"));

}  // namespace
