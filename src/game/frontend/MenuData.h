#pragma once
// The menu scene's authored tables, read and checked in one go from data/menu/:
// the deathmatch bot profiles, the country flags, the avatars and the lobby rows.
// A missing or malformed field stops the load with an engine::DataError naming
// the file and the field; so does bot data too thin for the roster's draw.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "game/tdm/PlayerInfo.h"

namespace game {

struct BotProfile {
    int id = 0;
    std::string name;
    engine::Sprite avatar;
    int gunId = 0;
};

// One gun of the gun screen; gun n is the player's weapon slot n + 2, and its
// name is that slot's weapon name.
struct GunRow {
    std::string name;   // the slot's weapon name ("AssaultRifle")
    std::string title;  // what the screen shows ("Assault Rifle")
    int price = 0;
    float damage = 0, fireRate = 0, accuracy = 0, thread = 0;  // bars 0 to 1
};

// The screens of the front end: guns, maps and levels.
struct ShopData {
    std::vector<GunRow> guns;
    std::vector<engine::Vector3> gunFlyFrom;  // where a displayed gun flies in from
    engine::Vector3 gunStand;                 // the display stand
    int levelButtons = 0;                     // one per level of the map tables
    int mapPrices[3] = {0, 0, 0};             // maps 1, 2 and 3
    std::vector<std::string> mapTitles;       // the map buttons' captions, one per map
};

// One row of the deathmatch lobby, placed in its team's column.
struct LobbyRow {
    std::string name;
    engine::Vector3 position;
};

struct MenuData {
    static constexpr const char* kBotsFile = "menu/bots.json";
    static constexpr const char* kFlagsFile = "menu/flags.json";
    static constexpr const char* kAvatarsFile = "menu/avatars.json";
    static constexpr const char* kLobbyFile = "menu/lobby.json";
    static constexpr const char* kGunsFile = "menu/guns.json";
    static constexpr const char* kLevelsFile = "menu/levels.json";

    // In order: the first half (rounded down) is team A's pool, the rest team B's.
    std::vector<BotProfile> bots;
    std::vector<engine::Sprite> flags;    // indexed by the saved "CountryFlag"
    std::vector<engine::Sprite> avatars;  // indexed by the saved "PlayerAvatar"
    std::vector<LobbyRow> teamARows, teamBRows;
    float rowEntranceSeconds = 0.3f;
    ShopData shop;

    // Reads every table through the current world's data source. Throws engine::DataError.
    static MenuData Load();

    // Fresh participant records of the bot profiles, for the roster's pool.
    std::vector<PlayerInfoRef> MakeBots() const;
};

}  // namespace game
