#pragma once
// The games service's identifiers of our achievements and leaderboards. The
// values are the service's, authored in data/gameservice.json; each is read
// and checked (present, non-empty, printable, unique) once per process, on
// first use. A missing or bad one stops the load with an engine::DataError
// naming the file and the field.
#include <string>

namespace game {

struct GPGSIds {
    static constexpr const char* kFile = "gameservice.json";

    static const std::string& achievement_major_assault();
    static const std::string& achievement_destructive_killer();
    static const std::string& achievement_short_range_pro();
    static const std::string& achievement_health_cautious();
    static const std::string& achievement_war_strategist();
    static const std::string& achievement_loyal_beginner();
    static const std::string& achievement_head_shooter();
    static const std::string& achievement_guns_lover();
    static const std::string& achievement_shotgun_master();
    static const std::string& achievement_the_savior();
    static const std::string& achievement_furious_striker();
    static const std::string& achievement_mr_perfect_aim();
    static const std::string& leaderboard_total_kills();
    static const std::string& leaderboard_headshots();
    static const std::string& leaderboard_loyalty_factor();

    // Reads every identifier now (a check at start-up, and for tests).
    static void Load();
    // Drops the kept ids: the next use reads the file again.
    static void Forget();
};

}  // namespace game
