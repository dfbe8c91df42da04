#!/usr/bin/env python3
"""Writes data/maps/<Scene>.json for the four map scenes.

The JSON files are what the game reads and what is committed; this script is
only how they were authored. Geometry is easier to lay out with a few helpers
than by hand, and the level tables follow one rule per map, so re-running the
script after an edit here rewrites the files:

    python3 data/tools/make_maps.py

Coordinates: metres, y up, the ground's top at y = 0. A point is a position and
Euler angles in degrees (yaw about y; yaw 0 looks along +z). Every ground point
must stand on the top of a box and keep a soldier's width clear of every other
box; tests/scenes checks that over these files, so run the scene tests after
moving anything.
"""
import json
import math
import os

LEVELS = 100


def box(name, x0, x1, z0, z1, y0=0.0, y1=3.0, tag=None, layer=None):
    b = {
        "name": name,
        "center": [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2],
        "size": [x1 - x0, y1 - y0, z1 - z0],
    }
    if tag is not None:
        b["tag"] = tag
    if layer is not None:
        b["layer"] = layer
    return b


def ground(half_x, half_z, wall):
    # The ground reaches under the perimeter walls so that nothing inside
    # stands at an edge.
    return box("Ground", -half_x - wall, half_x + wall, -half_z - wall, half_z + wall,
               -1.0, 0.0, tag="Ground")


def perimeter(half_x, half_z, height, names):
    """Four walls, 1 m thick, just outside the walkable rectangle."""
    n, s, e, w = names
    t = 1.0
    return [
        box(n, -half_x - t, half_x + t, half_z, half_z + t, 0, height),
        box(s, -half_x - t, half_x + t, -half_z - t, -half_z, 0, height),
        box(e, half_x, half_x + t, -half_z, half_z, 0, height),
        box(w, -half_x - t, -half_x, -half_z, half_z, 0, height),
    ]


def yaw_to(frm, to):
    dx, dz = to[0] - frm[0], to[2] - frm[2]
    return round(math.degrees(math.atan2(dx, dz))) % 360


def pt(x, y, z, yaw=0, facing=None):
    if facing is not None:
        yaw = yaw_to((x, y, z), facing)
    return {"position": [x, y, z], "euler": [0, yaw % 360, 0]}


def heli(start, path, loop):
    sx, sy, sz = start
    first = path[0]
    return {
        **pt(sx, sy, sz, facing=first),
        "wayPoint": [pt(x, y, z) for (x, y, z) in path],
        "Loop": loop,
    }


def level_table(offset, sniper_map):
    """Enemies per level, levels 1..100.

    A slow climb from 4 to about three dozen, one or two extra on some levels
    so neighbouring levels do not feel the same, a bigger fight on every tenth.
    Maps bought later start harder (`offset`). On the two maps where every
    fifth level is played from the sniper post, those levels are short: each
    ground sniper sits at a post and every other enemy is a helicopter.
    """
    bump = [0, 0, 0, 1, 0, 1, 0, 0, 1, 0]
    rows = []
    for k in range(1, LEVELS + 1):
        if sniper_map and k % 5 == 0:
            n = 3 + k // 10
        else:
            n = 3 + math.ceil(k * 0.24) + offset + bump[k % 10] + (2 if k % 10 == 0 else 0)
        rows.append({"level": k, "enemies": n})
    return rows


# ---------------------------------------------------------------------------
# MapOne: a walled army yard, 80 x 80 m. A watchtower in the south-east corner
# is the sniper post; the warehouse and the barracks roofs are enemy posts.

def map_one():
    hx = hz = 40
    tower = (32, 9, -34)
    s = [ground(hx, hz, 1.0)] + perimeter(hx, hz, 4.0, ["WallNorth", "WallSouth", "WallEast", "WallWest"]) + [
        box("Warehouse", -12, 12, 12, 26, 0, 8, tag="Ground"),
        box("Barracks", -36, -24, -30, -12, 0, 5, tag="Ground"),
        box("Watchtower", 30, 34, -36, -32, 0, 9, tag="Ground"),
        box("GuardHut", 28, 36, 30, 36, 0, 3.5, tag="Ground"),
        box("ContainerA", 14, 20, -6, -3.5, 0, 2.6, tag="Ground"),
        box("ContainerB", 14, 20, -3, -0.5, 0, 2.6, tag="Ground"),
        box("ContainerC", 14, 20, -3, -0.5, 2.6, 5.2, tag="Ground"),
        box("ContainerD", -6, -3.5, -22, -16, 0, 2.6, tag="Ground"),
        box("SandbagsWest", -18, -12, 0, 1, 0, 1.1),
        box("SandbagsEast", 4, 10, -14, -13, 0, 1.1),
        box("FuelTank", 24, 30, 8, 14, 0, 3.5),
        box("TruckBed", -22, -16, 30, 32.5, 0, 2.2, tag="Ground"),
        box("GeneratorShed", -8, -2, 32, 37, 0, 3),
    ]
    centre = (0, 0, 0)
    player = [pt(22, 0, -28), pt(10, 0, -32), pt(-2, 0, -30, 10), pt(26, 0, -20, 330)]
    companion = [pt(24, 0, -28), pt(12, 0, -32), pt(0, 0, -30, 10), pt(28, 0, -20, 330)]
    return {
        "description": "A walled army yard with a warehouse, barracks, containers and a watchtower.",
        "static": s,
        "PlayerSpawnPoint": player,
        "TDM_PlayerSpawnPoints": {"spawnPoints": [
            pt(-30, 0, -36, 45), pt(0, 0, -36), pt(36, 0, 0, 270),
            pt(-20, 0, 20, 135), pt(20, 0, 24, 180), pt(-36, 0, -4, 90)]},
        "EnemySpawnPont": [
            pt(-30, 0, 35, 180), pt(-12, 0, 35, 180), pt(0, 0, 29, 180),
            pt(20, 0, 34, 180), pt(35, 0, 20, 225), pt(-34, 0, 4, 135)],
        "CompanionSpawnPoint": companion,
        "sniperSpawn": pt(*tower, facing=centre),
        "sniperEnemiesPos": [
            pt(0, 8, 20, facing=tower), pt(-30, 5, -20, facing=tower),
            # Every post must be in the tower's sight: the player cannot leave the
            # tower, and a ground sniper behind the warehouse left the level unwinnable.
            pt(17, 5.2, -1.75, facing=tower), pt(-34, 0, 4, facing=tower),
            pt(32, 3.5, 33, facing=tower), pt(-4.75, 2.6, -19, facing=tower)],
        "HeliSpawnPoints": [
            heli((-70, 30, 60), [(-30, 22, 30), (25, 22, 25), (25, 22, -15), (-25, 22, -15)], True),
            heli((70, 35, 70), [(40, 28, 40), (0, 24, 10), (-20, 24, -25), (20, 24, -10)], False),
        ],
        "BombArray1": [pt(-14, 0, 18), pt(14, 0, 20), pt(0, 0, 10)],
        "BombArray2": [pt(-22, 0, -20), pt(-30, 0, -8), pt(-30, 0, -33)],
        "ExplosiveBarrels": [
            pt(12, 0, -2), pt(-20, 0, 2), pt(22, 0, 10),
            pt(-4, 0, 30), pt(8, 0, -12), pt(-9, 0, -19)],
        "spawnPositionsEnemy": [pt(-20, 0, 36, 180), pt(10, 0, 36, 180), pt(38, 0, 26, 225), pt(-36, 0, 30, 135)],
        "spawnPositionsFriend": [pt(-20, 0, -36), pt(6, 0, -36), pt(36, 0, -28, 315), pt(-36, 0, -36, 45)],
        "SpawnCoinsPickup": [pt(0, 0, 0), pt(-26, 0, -36), pt(38, 0, 38), pt(-38, 0, 38), pt(25, 0, -8)],
        "SquadDisplayTime": 6.5,
        "activeEnemies": 4,
        "SkyboxMaterials": ["SkyClearNoon", "SkyOvercast", "SkyWinterDusk"],
        "RainSnowEffects": ["ClearAir", "RainFall", "SnowFall"],
        "levelPoints": level_table(1, sniper_map=True),
    }


# ---------------------------------------------------------------------------
# MapTwo: a town block, 100 x 100 m, closed by tall façades. Two streets cross
# in the middle; the north-west quarter is a plaza with a fountain. Also the
# deathmatch map.

def map_two():
    hx = hz = 50
    post = (39, 14, 20)
    s = [ground(hx, hz, 1.0)] + perimeter(hx, hz, 12.0, ["FacadeNorth", "FacadeSouth", "FacadeEast", "FacadeWest"]) + [
        # north-east quarter
        box("BankNE", 10, 28, 10, 24, 0, 10, tag="Ground"),
        box("OfficeNE", 32, 46, 10, 30, 0, 14, tag="Ground"),
        box("CafeNE", 10, 24, 30, 46, 0, 8, tag="Ground"),
        # north-west plaza
        box("Fountain", -28, -22, 22, 28, 0, 1.2),
        box("Kiosk", -42, -36, 36, 42, 0, 3, tag="Ground"),
        box("BusShelter", -14, -8, 14, 16, 0, 2.6, tag="Ground"),
        box("Statue", -28, -22, 40, 46, 0, 4),
        # south-west quarter
        box("ApartmentsSW", -46, -10, -46, -34, 0, 12, tag="Ground"),
        box("ShopsSW", -30, -10, -28, -10, 0, 9, tag="Ground"),
        # south-east quarter
        box("MarketSE", 10, 22, -46, -10, 0, 7, tag="Ground"),
        box("HotelSE", 28, 46, -30, -10, 0, 11, tag="Ground"),
        box("GarageSE", 28, 46, -46, -36, 0, 6, tag="Ground"),
        # street furniture
        box("CarA", -3, -1.2, 20, 24.5, 0, 1.5, tag="Ground"),
        box("CarB", 2, 6.5, -4.4, -2.6, 0, 1.5, tag="Ground"),
        box("CarC", -20, -15.5, 3, 4.8, 0, 1.5, tag="Ground"),
        box("Bus", 30, 40.5, 3.5, 6, 0, 3.2, tag="Ground"),
        box("Dumpster", -8, -6, -30, -28.5, 0, 1.4),
    ]
    player = [pt(-4, 0, -44), pt(4, 0, -44), pt(-40, 0, -4, 90), pt(0, 0, -20)]
    companion = [pt(-6, 0, -42), pt(6, 0, -42), pt(-40, 0, -8, 90), pt(2, 0, -22)]
    return {
        "description": "A town block: two crossing streets, a plaza with a fountain, shops, offices and a hotel.",
        "static": s,
        "PlayerSpawnPoint": player,
        "TDM_PlayerSpawnPoints": {"spawnPoints": [
            pt(-44, 0, 0, 90), pt(44, 0, 0, 270), pt(0, 0, 44, 180),
            pt(0, 0, -44), pt(-30, 0, 30, 135), pt(26, 0, -34, 315),
            pt(-8, 0, 8, 45), pt(8, 0, -8, 225)]},
        "EnemySpawnPont": [
            pt(-4, 0, 44, 180), pt(28, 0, 48, 180), pt(44, 0, 34, 225),
            pt(-44, 0, 30, 135), pt(48, 0, 2, 270), pt(-16, 0, 30, 160)],
        "CompanionSpawnPoint": companion,
        "sniperSpawn": pt(*post, facing=(-20, 0, -20)),
        "sniperEnemiesPos": [
            pt(-20, 9, -19, facing=post), pt(-28, 12, -40, facing=post),
            pt(16, 7, -30, facing=post), pt(37, 11, -20, facing=post),
            pt(-39, 3, 39, facing=post), pt(14, 10, 14, facing=post)],
        "HeliSpawnPoints": [
            heli((-80, 40, -80), [(-30, 26, -30), (30, 26, -30), (30, 26, 30), (-30, 26, 30)], True),
            heli((80, 40, -60), [(40, 30, -20), (0, 28, 0), (-30, 28, 20)], False),
        ],
        "BombArray1": [pt(-25, 0, 18), pt(-32, 0, 25), pt(-18, 0, 30)],
        "BombArray2": [pt(25, 0, -6), pt(34, 0, -33), pt(25, 0, -40)],
        "ExplosiveBarrels": [
            pt(-5, 0, 28), pt(8, 0, 5), pt(-22, 0, 6),
            pt(26, 0, 2), pt(-6, 0, -26), pt(24, 0, -26)],
        "spawnPositionsEnemy": [pt(-2, 0, 47, 180), pt(20, 0, 48, 180), pt(-34, 0, 47, 180), pt(47, 0, 6, 270)],
        "spawnPositionsFriend": [pt(-2, 0, -47), pt(6, 0, -47), pt(-47, 0, -6, 90), pt(25, 0, -47)],
        "SpawnCoinsPickup": [pt(0, 0, 0), pt(-25, 0, 32), pt(47, 0, 47), pt(-47, 0, -30), pt(25, 0, -20)],
        "SquadDisplayTime": 7.0,
        "activeEnemies": 5,
        "SkyboxMaterials": ["SkyCityMorning", "SkyCityStorm", "SkyCityNight"],
        "RainSnowEffects": ["ClearAir", "HeavyRain", "NightMist"],
        "levelPoints": level_table(0, sniper_map=False),
    }


# ---------------------------------------------------------------------------
# MapThree: a container harbour, 120 x 80 m. The quay fence runs along the
# north side with a ship moored beyond it; the sniper post is on the crane beam.

def map_three():
    hx, hz = 60, 40
    crane = (0, 22, 25)
    s = [ground(hx, hz, 1.0)] + perimeter(hx, hz, 3.0, ["QuayFence", "YardFenceSouth", "YardFenceEast", "YardFenceWest"]) + [
        box("ShipHull", -40, 20, 44, 56, -3, 6),
        box("WarehouseW", -50, -26, -34, -14, 0, 10, tag="Ground"),
        box("HarbourOffice", 30, 44, -34, -24, 0, 6, tag="Ground"),
        box("CraneLegWest", -6, -4, 24, 26, 0, 20),
        box("CraneLegEast", 4, 6, 24, 26, 0, 20),
        box("CraneBeam", -6, 6, 24, 26, 20, 22, tag="Ground"),
        box("FuelTanks", 46, 56, 10, 20, 0, 8),
        # container rows, one, two or three high
        box("StackA1", -40, -34, 6, 8.5, 0, 2.6, tag="Ground"),
        box("StackA2", -40, -34, 6, 8.5, 2.6, 5.2, tag="Ground"),
        box("StackB1", -24, -18, 6, 8.5, 0, 2.6, tag="Ground"),
        box("StackC1", -8, -2, 0, 2.5, 0, 2.6, tag="Ground"),
        box("StackC2", -8, -2, 0, 2.5, 2.6, 5.2, tag="Ground"),
        box("StackC3", -8, -2, 0, 2.5, 5.2, 7.8, tag="Ground"),
        box("StackD1", 10, 16, 6, 8.5, 0, 2.6, tag="Ground"),
        box("StackE1", 24, 30, -6, -3.5, 0, 2.6, tag="Ground"),
        box("StackE2", 24, 30, -6, -3.5, 2.6, 5.2, tag="Ground"),
        box("StackF1", -20, -14, -12, -9.5, 0, 2.6, tag="Ground"),
        box("Forklift", 8, 10.5, -14, -12, 0, 2.2),
        box("TruckCab", 38, 41, 0, 2.5, 0, 3.2),
        box("Bollards", -30, 10, 36.5, 37, 0, 0.8),
    ]
    player = [pt(-54, 0, -36, 45), pt(-44, 0, -38, 30), pt(-56, 0, -8, 90), pt(-10, 0, -36)]
    companion = [pt(-52, 0, -37, 45), pt(-42, 0, -38, 30), pt(-56, 0, -11, 90), pt(-8, 0, -36)]
    return {
        "description": "A container harbour: a quay with a moored ship, container stacks, a crane, a warehouse and fuel tanks.",
        "static": s,
        "PlayerSpawnPoint": player,
        "TDM_PlayerSpawnPoints": {"spawnPoints": [
            pt(-56, 0, 0, 90), pt(56, 0, 0, 270), pt(0, 0, 34, 180),
            pt(0, 0, -36), pt(-30, 0, 20, 135), pt(30, 0, -16, 315)]},
        "EnemySpawnPont": [
            pt(-36, 0, 32, 180), pt(24, 0, 32, 200), pt(56, 0, 30, 225),
            pt(56, 0, -20, 270), pt(20, 0, 18, 200), pt(-12, 0, 16, 180)],
        "CompanionSpawnPoint": companion,
        "sniperSpawn": pt(*crane, facing=(0, 0, -10)),
        "sniperEnemiesPos": [
            pt(-37, 5.2, 7.25, facing=crane), pt(-5, 7.8, 1.25, facing=crane),
            pt(27, 5.2, -4.75, facing=crane), pt(-38, 10, -24, facing=crane),
            pt(37, 6, -29, facing=crane), pt(13, 2.6, 7.25, facing=crane),
            pt(50, 0, -10, facing=crane)],
        "HeliSpawnPoints": [
            heli((-90, 35, 70), [(-40, 28, 20), (40, 28, 20), (40, 28, -25), (-40, 28, -25)], True),
            heli((90, 40, -70), [(50, 30, -30), (10, 30, 0), (-30, 32, 30), (-60, 36, 60)], False),
            heli((0, 45, 90), [(0, 32, 40), (-20, 30, 0), (20, 30, -20)], False),
        ],
        "BombArray1": [pt(-30, 0, 2), pt(-12, 0, 6), pt(-21, 0, 12)],
        "BombArray2": [pt(34, 0, -20), pt(48, 0, 4), pt(20, 0, -10)],
        "ExplosiveBarrels": [
            pt(-32, 0, 10), pt(-10, 0, -2), pt(18, 0, 6),
            pt(44, 0, 8), pt(8, 0, -17), pt(-24, 0, -9)],
        "spawnPositionsEnemy": [pt(-20, 0, 34, 180), pt(20, 0, 34, 180), pt(57, 0, 34, 225), pt(57, 0, -37, 315)],
        "spawnPositionsFriend": [pt(-57, 0, -37, 45), pt(-57, 0, 34, 135), pt(-20, 0, -37), pt(20, 0, -37)],
        "SpawnCoinsPickup": [pt(0, 0, 10), pt(-56, 0, 36), pt(56, 0, -37), pt(-38, 0, -10), pt(36, 0, 12)],
        "SquadDisplayTime": 6.0,
        "activeEnemies": 5,
        "SkyboxMaterials": ["SkyHarbourDawn", "SkySeaFog", "SkyHarbourRain", "SkyHarbourSunset"],
        "RainSnowEffects": ["SeaSpray", "FogBank", "RainFall", "ClearAir"],
        "levelPoints": level_table(0, sniper_map=True),
    }


# ---------------------------------------------------------------------------
# MapFour: a desert village, 90 x 90 m inside a low mud wall: houses along two
# lanes, a market row, a well and a water tower.

def map_four():
    hx = hz = 45
    tower = (32, 12, 32)
    s = [ground(hx, hz, 1.0)] + perimeter(hx, hz, 3.0, ["MudWallNorth", "MudWallSouth", "MudWallEast", "MudWallWest"]) + [
        box("HouseA", -40, -30, 20, 30, 0, 3.5, tag="Ground"),
        box("HouseB", -26, -16, 24, 34, 0, 4.5, tag="Ground"),
        box("HouseC", -12, -2, 22, 30, 0, 3.5, tag="Ground"),
        box("HouseD", 6, 16, 24, 36, 0, 4.0, tag="Ground"),
        box("HouseE", -40, -30, -10, 4, 0, 4.0, tag="Ground"),
        box("HouseF", -24, -14, -12, -2, 0, 3.5, tag="Ground"),
        box("HouseG", 14, 26, -14, -2, 0, 5.0, tag="Ground"),
        box("HouseH", 30, 40, -12, 0, 0, 3.5, tag="Ground"),
        box("Granary", -38, -24, -38, -26, 0, 6.0, tag="Ground"),
        box("CourtyardWall", 6, 24, -34, -33, 0, 2.2),
        box("MarketStallA", -8, -4, -20, -16, 0, 2.4, tag="Ground"),
        box("MarketStallB", 0, 4, -20, -16, 0, 2.4, tag="Ground"),
        box("Well", -1.5, 1.5, 4, 7, 0, 1.0),
        box("WaterTower", 30, 34, 30, 34, 0, 12, tag="Ground"),
        box("Cart", 26, 29, 12, 14, 0, 1.6),
    ]
    player = [pt(0, 0, -40), pt(-10, 0, -42), pt(12, 0, -40), pt(36, 0, -38, 315)]
    companion = [pt(2, 0, -40), pt(-8, 0, -42), pt(14, 0, -40), pt(38, 0, -38, 315)]
    return {
        "description": "A desert village inside a mud wall: houses along two lanes, a granary, a market, a well and a water tower.",
        "static": s,
        "PlayerSpawnPoint": player,
        "TDM_PlayerSpawnPoints": {"spawnPoints": [
            pt(-42, 0, 40, 135), pt(42, 0, -42, 315), pt(0, 0, 12, 180),
            pt(-20, 0, -40, 45), pt(40, 0, 16, 270), pt(-42, 0, 10, 90)]},
        "EnemySpawnPont": [
            pt(-34, 0, 40, 180), pt(-10, 0, 40, 180), pt(22, 0, 40, 180),
            pt(42, 0, 24, 225), pt(-42, 0, 14, 135), pt(0, 0, 16, 180)],
        "CompanionSpawnPoint": companion,
        "sniperSpawn": pt(*tower, facing=(-10, 0, -10)),
        "sniperEnemiesPos": [
            pt(-35, 4, -3, facing=tower), pt(-31, 6, -32, facing=tower),
            pt(20, 5, -8, facing=tower), pt(-19, 3.5, -7, facing=tower),
            pt(2, 2.4, -18, facing=tower), pt(-6, 0, -30, facing=tower)],
        "HeliSpawnPoints": [
            heli((-70, 35, -70), [(-25, 24, -25), (25, 24, -25), (25, 24, 25), (-25, 24, 25)], True),
            heli((70, 40, 0), [(35, 28, 0), (0, 24, -20), (-30, 26, 10)], False),
        ],
        "BombArray1": [pt(-28, 0, 16), pt(-14, 0, 18), pt(-20, 0, 38)],
        "BombArray2": [pt(20, 0, -20), pt(36, 0, -20), pt(28, 0, -6)],
        "ExplosiveBarrels": [
            pt(-6, 0, 10), pt(4, 0, 20), pt(-28, 0, -16),
            pt(10, 0, -6), pt(30, 0, 8), pt(-10, 0, -14)],
        "spawnPositionsEnemy": [pt(-40, 0, 42, 180), pt(0, 0, 42, 180), pt(26, 0, 42, 180), pt(42, 0, 40, 225)],
        "spawnPositionsFriend": [pt(-42, 0, -42, 45), pt(-4, 0, -42), pt(22, 0, -42), pt(42, 0, -42, 315)],
        "SpawnCoinsPickup": [pt(0, 0, 0), pt(-42, 0, 42), pt(42, 0, -28), pt(-20, 0, 8), pt(18, 0, 18)],
        "SquadDisplayTime": 7.5,
        "activeEnemies": 4,
        "SkyboxMaterials": ["SkyDesertNoon", "SkyDustHaze", "SkyDesertDusk"],
        "RainSnowEffects": ["HeatShimmer", "SandStorm", "DustMotes"],
        "levelPoints": level_table(3, sniper_map=False),
    }


# ---------------------------------------------------------------------------

def number(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, float):
        return round(v, 3)
    return v


def clean(v):
    if isinstance(v, dict):
        return {k: clean(x) for k, x in v.items()}
    if isinstance(v, list):
        return [clean(x) for x in v]
    return number(v)


def render(v, indent=0, width=110):
    """JSON with short values on one line, so a point or a box reads as one row."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(v, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = [f'{pad}{json.dumps(k)}: {render(x, indent + 2, width)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + render(x, indent + 2, width) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "maps")
    os.makedirs(out, exist_ok=True)
    for name, make in [("MapOne", map_one), ("MapTwo", map_two), ("MapThree", map_three), ("MapFour", map_four)]:
        data = {"scene": name, **make()}
        with open(os.path.join(out, name + ".json"), "w") as f:
            f.write(render(clean(data)) + "\n")


if __name__ == "__main__":
    main()
