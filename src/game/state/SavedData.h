#pragma once
// The player's saved record: flat named entries in the preferences store,
// written the moment they change and read the moment they are needed. This is
// the one place that spells the keys and builds the run-time key patterns;
// everything else calls these instead of writing strings, so a typo cannot
// quietly start a second record. The spellings (including "TDMLoose" and
// "cameraSenstivity") are what installed games already hold: never change one.
//
// Every key is an integer entry unless its comment says float or string.
#include <cstdint>
#include <optional>
#include <string>

#include "game/state/GameMode.h"

namespace game {

struct SavedData {
    // ---- economy and inventory
    static constexpr char kCoins[] = "Coins";
    static constexpr char kMedKitCount[] = "MedKitCount";  // see the medkit readers below
    static constexpr char kGrenadeCount[] = "GrenadeCount";  // may go below zero
    static constexpr char kCashEarned[] = "CashEarned";
    static constexpr char kDiamondsEarned[] = "DiamondsEarned";

    // ---- progression
    static constexpr char kIsTutorialDone[] = "isTutorialDone";
    static constexpr char kFirstReward[] = "1st";  // the one-off 5000-coin end-of-mission bonus was paid
    static constexpr char kFirstWin[] = "firstWin";

    // ---- statistics
    static constexpr char kEnemyBotsKilled[] = "EnemyBotsKilled";
    static constexpr char kHeadshotKills[] = "HeadshotKills";
    static constexpr char kPlayerDeaths[] = "PlayerDeaths";
    static constexpr char kMaxKillStreak[] = "MaxKillStreak";
    static constexpr char kFriendlyBotsKilled[] = "FriendlyBotsKilled";
    static constexpr char kTDMWins[] = "TDMWins";
    static constexpr char kTDMLoose[] = "TDMLoose";
    static constexpr char kShortRange[] = "ShortRange";

    // ---- profile
    static constexpr char kPlayerName[] = "PlayerName";  // string
    static constexpr char kPlayerAvatar[] = "PlayerAvatar";
    static constexpr char kCountryFlag[] = "CountryFlag";
    static constexpr char kFirstTime[] = "FirstTime";

    // ---- settings
    static constexpr char kFirstPlay[] = "FirstPlay";
    static constexpr char kMusic[] = "music";  // 1 = audible, anything else silent
    static constexpr char kSound[] = "sound";  // 1 = audible, anything else silent
    static constexpr char kCameraSenstivity[] = "cameraSenstivity";  // float
    static constexpr char kAutoShoot[] = "autoShoot";  // read it with GetAutoShoot()
    static constexpr char kAutoAimAssist[] = "autoAimAssist";

    // ---- sequencing and measurement
    static constexpr char kTeamsArrangement[] = "TeamsArrangement";
    static constexpr char kSessionLength[] = "SessionLength";  // float, seconds
    static constexpr char kThree[] = "three";  // rate prompt after more than 2 levels was shown
    static constexpr char kSeven[] = "seven";  // rate prompt after more than 6 levels was shown

    // ---- read by the game, written by nothing (they keep their default)
    static constexpr char kLevelsCompleted[] = "LevelsCompleted";
    static constexpr char kHighScore[] = "HighScore";
    static constexpr char kGoToStore[] = "GoToStore";
    static constexpr char kGunNumber[] = "GunNumber";

    // ---- keys built at run time: prefix and plain decimal numbers, nothing between
    // "Gun" + gun index (GunSelection.currentGun): 1 = owned.
    static std::string GunKey(int gun);
    // "Map" + map index 1 to 3: 1 = bought. Map 0 is always open and has no key.
    static std::string MapKey(int map);
    // "Mode" + mode slot 2 to 5: 1 = mode open. See ModeSlot.
    static std::string ModeKey(int slot);
    // "UnlockLevels" + map index + mode digit: levels completed in order there.
    // Throws std::invalid_argument for a mode that keeps no level progress
    // (TDM, MiniGun, Sniper): asking for one is a bug in the caller — a sniper
    // level records its progress under the mode it interrupted.
    static std::string UnlockLevelsKey(int map, GameMode mode);
    // "RewardDone" + level number (counted from 1): the gun reward of that level was given.
    static std::string RewardDoneKey(int level);
    // The ownership key of an outfit item: the CurrentCategory name of
    // category + item + colour, or that sum in decimal from 11 up. Items with
    // the same sum share a key on purpose; stored records rely on it.
    static std::string OutfitKey(int category, int item, int colour);

    // ---- the mode tables behind those keys
    // Digit of the mode in "UnlockLevels" keys: LevelBased 0, BombDiffuse 1,
    // Companion 2, TimeTrial 3, Grenade 4; nothing for the other modes.
    static std::optional<int> ModeDigit(GameMode mode);
    // Slot of the "Mode" key that opens the mode: BombDiffuse 2, Companion 3,
    // TimeTrial 4, Grenade 5; nothing for modes that are always open or never chosen.
    static std::optional<int> ModeSlot(GameMode mode);
    // Slot opened by winning the fifth level of `mode`: the campaign opens 2,
    // bomb defusal 3, companion 4, time trial 5; the last mode of the chain opens nothing.
    static std::optional<int> NextModeSlot(GameMode mode);

    // ---- reads whose default is not the store's 0
    static constexpr int32_t kMedKitCountMenuDefault = 2;
    static constexpr int32_t kAutoShootDefault = 1;
    // A mission counts only medkits actually kept (it adds its own 2 free ones).
    static int32_t GetMedKitCountInMission();
    // The main menu shows 2 on a fresh installation.
    static int32_t GetMedKitCountInMenu();
    static int32_t GetAutoShoot();

    // ---- counters and balances: read (default 0), add, write the result at once.
    // The sum saturates at the limits of a 32-bit integer instead of wrapping,
    // so a huge balance can never flip negative. Returns the value written.
    static int32_t AddInt(const std::string& key, int32_t delta);
};

}  // namespace game
