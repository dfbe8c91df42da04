#pragma once
// The texts of the game's analytics progression events, in one place: the
// analytics side receives exactly these, so callers use the names, never
// their own spelling of a text.
#include <string>
#include <string_view>

#include "game/state/GameMode.h"

namespace game::AnalyticsEvents {

// Status Start.
inline constexpr std::string_view MainMenu = "Main Menu";
inline constexpr std::string_view LevelSelection = "Level Selection";
inline constexpr std::string_view LevelModeSelected = "Level Mode Selected";
inline constexpr std::string_view TDMModeSelected = "TDM Mode Selected";
inline constexpr std::string_view BombModeSelected = "Bomb Mode Selected";
inline constexpr std::string_view GrenadeModeSelected = "Grenade Mode Selected";
inline constexpr std::string_view CompanionModeSelected = "Companion Mode Selected";
inline constexpr std::string_view TimeModeSelected = "Time Mode Selected";
inline constexpr std::string_view GunSelection = "Gun Selection";
inline constexpr std::string_view TDMModeStart = "TDM Mode Start";
inline constexpr std::string_view TDMWin = "TDM Win";
inline constexpr std::string_view TDMLose = "TDM Lose";

// Appended straight to a mission text, with no space: won (status Start) and lost (status Fail).
inline constexpr std::string_view Completed = "Completed";
inline constexpr std::string_view Failed = "Failed";

// A mission's text: "LevelBased Level 3 Start Map 0" for the level-based
// mode, level index 3, map index 0.
std::string MissionText(GameMode mode, int level, int map);
// "LevelBased Level 3 Start Map 0Completed".
std::string MissionCompletedText(GameMode mode, int level, int map);
// "LevelBased Level 3 Start Map 0Failed".
std::string MissionFailedText(GameMode mode, int level, int map);

}  // namespace game::AnalyticsEvents
