/*
 * Loads the service's ids from a data file into one cached array and hands out references to its
 * strings. Each public getter passes its Id to Value, which fills the cache through LoadIds when
 * it is empty and then indexes it. LoadIds walks kFields, so the enum, the table and the array
 * share one order.
 */
#include "game/services/GPGSIds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/DataFile.h"

namespace game {

namespace {

// Positions in kFields and Ids. Count stays last so that it equals the number of ids, 15.
enum Id {
    MajorAssault, DestructiveKiller, ShortRangePro, HealthCautious, WarStrategist, LoyalBeginner, HeadShooter,
    GunsLover, ShotgunMaster, TheSavior, FuriousStriker, MrPerfectAim, TotalKills, Headshots, LoyaltyFactor, Count
};

struct Field {
    const char* group;
    const char* name;
};
// Rows follow the order of Id: TotalKills is 12, and row 12 is leaderboard_total_kills. Swapping
// two rows still compiles but makes two getters return each other's id.
constexpr std::array<Field, Count> kFields{{
    {"achievements", "achievement_major_assault"},
    {"achievements", "achievement_destructive_killer"},
    {"achievements", "achievement_short_range_pro"},
    {"achievements", "achievement_health_cautious"},
    {"achievements", "achievement_war_strategist"},
    {"achievements", "achievement_loyal_beginner"},
    {"achievements", "achievement_head_shooter"},
    {"achievements", "achievement_guns_lover"},
    {"achievements", "achievement_shotgun_master"},
    {"achievements", "achievement_the_savior"},
    {"achievements", "achievement_furious_striker"},
    {"achievements", "achievement_mr_perfect_aim"},
    {"leaderboards", "leaderboard_total_kills"},
    {"leaderboards", "leaderboard_headshots"},
    {"leaderboards", "leaderboard_loyalty_factor"},
}};

using Ids = std::array<std::string, Count>;

// Empty means not loaded yet. A static inside the function is built on the first call, so it does
// not depend on the order in which source files initialise their globals.
std::optional<Ids>& cachedIds() {
    static std::optional<Ids> ids;
    return ids;
}

// Ids go into the service's state file and onto the command line's output:
// printable ASCII only, so neither can be bent by one.
std::string IdValue(const engine::DataNode& node) {
    std::string s = node.String();
    // The lower bound shuts out spaces and control characters, the upper one DEL and all bytes
    // beyond ASCII.
    bool printable = std::all_of(s.begin(), s.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
    if (s.empty() || s.size() > 128 || !printable)
        node.Fail("expected an identifier of 1 to 128 printable characters without spaces");
    return s;
}

Ids LoadIds() {
    nlohmann::json j = engine::DataNode::Load(GPGSIds::kFile);
    engine::DataNode root(j, GPGSIds::kFile);
    Ids ids;
    std::set<std::string> seen;
    for (size_t i = 0; i < kFields.size(); ++i) {
        engine::DataNode node = root[kFields[i].group][kFields[i].name];
        ids[i] = IdValue(node);
        // One set covers both groups, so an achievement and a leaderboard cannot share an id
        // either.
        if (!seen.insert(ids[i]).second) node.Fail("the identifier is already used by another constant");
    }
    return ids;
}

const std::string& Value(Id id) {
    // The cache is assigned only once LoadIds has returned, so a load that throws leaves it empty
    // and the next call tries again.
    if (!cachedIds()) cachedIds() = LoadIds();
    return (*cachedIds())[id];
}

}  // namespace

// Asking for one id is enough, as filling the cache reads and checks the whole table.
void GPGSIds::Load() { Value(MajorAssault); }

// References handed out earlier point into the cache and must not be used after this; call the
// getter again.
void GPGSIds::Forget() { cachedIds().reset(); }

const std::string& GPGSIds::achievement_major_assault() { return Value(MajorAssault); }
const std::string& GPGSIds::achievement_destructive_killer() { return Value(DestructiveKiller); }
const std::string& GPGSIds::achievement_short_range_pro() { return Value(ShortRangePro); }
const std::string& GPGSIds::achievement_health_cautious() { return Value(HealthCautious); }
const std::string& GPGSIds::achievement_war_strategist() { return Value(WarStrategist); }
const std::string& GPGSIds::achievement_loyal_beginner() { return Value(LoyalBeginner); }
const std::string& GPGSIds::achievement_head_shooter() { return Value(HeadShooter); }
const std::string& GPGSIds::achievement_guns_lover() { return Value(GunsLover); }
const std::string& GPGSIds::achievement_shotgun_master() { return Value(ShotgunMaster); }
const std::string& GPGSIds::achievement_the_savior() { return Value(TheSavior); }
const std::string& GPGSIds::achievement_furious_striker() { return Value(FuriousStriker); }
const std::string& GPGSIds::achievement_mr_perfect_aim() { return Value(MrPerfectAim); }
const std::string& GPGSIds::leaderboard_total_kills() { return Value(TotalKills); }
const std::string& GPGSIds::leaderboard_headshots() { return Value(Headshots); }
const std::string& GPGSIds::leaderboard_loyalty_factor() { return Value(LoyaltyFactor); }

}  // namespace game
