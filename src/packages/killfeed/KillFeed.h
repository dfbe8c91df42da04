#pragma once
// The records of the kill feed: one kill event as the feed shows it, and one
// of the player's own kills as the local-kill view shows it, with the two ways
// the local kills are shown.
#include <string>

#include "engine/UI.h"

namespace killfeed {

struct KillFeedEntry {
    std::string killerName;
    std::string victimName;
    std::string message;
    bool headshot = false;
    int gunId = 0;             // the weapon icon's index
    float displayTime = 3;     // seconds the row stays
    int killerTeam = 0, victimTeam = 0;      // left at their defaults by the game
    engine::Color killerColor, victimColor;  // likewise
};

struct LocalKillRecord {
    std::string killerName;
    std::string victimName;
    std::string killMethod;
    bool headshot = false;
};

// Individual: one view shows the latest kill. Multiple: every kill gets rows of
// its own, stacked newest on top.
enum class DisplayMode { Individual, Multiple };

}  // namespace killfeed
