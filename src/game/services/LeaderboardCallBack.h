#pragma once
// What gameplay reports to the games service: one operation per achievement
// (each unlocks it) and the two leaderboards the game posts its lifetime
// counters to. Each goes through GPGSManager::instance; the callers own the
// moments (the counters are raised first, thresholds are exact).
#include <string>

namespace game {

class LeaderboardCallBack {
public:
    LeaderboardCallBack() = delete;

    static void MajotAssault();
    static void Destructive_Killer();
    static void Short_Range_Pro();
    static void Health_Cautious();
    static void War_Strategist();
    static void Loyal_Beginner();
    static void HeadShooter();
    static void GunsLover();
    static void ShotGunMaster();
    static void TheSaviour();
    static void FuriousStriker();
    static void MrPerfectAim();

    static void TotalHeadShotsLeaderBoard(int score, const std::string& id);
    static void TotalKillsLeaderBoard(int score, const std::string& id);
};

}  // namespace game
