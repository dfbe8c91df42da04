/*
 * Turns named game events into reports to the games service. The achievement methods fetch their
 * id from GPGSIds, while the leaderboard methods get theirs from the caller. They all end in
 * Unlock or Post, which use the current manager if there is one and the static calls otherwise.
 */
#include "game/services/LeaderboardCallBack.h"

#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"

namespace game {

namespace {
// The manager's operations use none of its state, so once the last manager
// is gone (a scene without one) a report still goes the same way.
void Unlock(const std::string& id) {
    // Both branches end in the same SendUnlock, since UnlockAchievement only forwards to it.
    if (auto* manager = GPGSManager::instance.get()) manager->UnlockAchievement(id);
    else GPGSManager::SendUnlock(id);
}

void Post(const std::string& id, int score) {
    if (auto* manager = GPGSManager::instance.get()) manager->PostScoreToLeaderBoard(id, score);
    else GPGSManager::SendScore(id, score);
}
}  // namespace

// The id is fetched before Unlock runs, so if the id file is bad the error is thrown here and
// nothing is reported.
void LeaderboardCallBack::MajotAssault() { Unlock(GPGSIds::achievement_major_assault()); }
void LeaderboardCallBack::Destructive_Killer() { Unlock(GPGSIds::achievement_destructive_killer()); }
void LeaderboardCallBack::Short_Range_Pro() { Unlock(GPGSIds::achievement_short_range_pro()); }
void LeaderboardCallBack::Health_Cautious() { Unlock(GPGSIds::achievement_health_cautious()); }
void LeaderboardCallBack::War_Strategist() { Unlock(GPGSIds::achievement_war_strategist()); }
void LeaderboardCallBack::Loyal_Beginner() { Unlock(GPGSIds::achievement_loyal_beginner()); }
void LeaderboardCallBack::HeadShooter() { Unlock(GPGSIds::achievement_head_shooter()); }
void LeaderboardCallBack::GunsLover() { Unlock(GPGSIds::achievement_guns_lover()); }
void LeaderboardCallBack::ShotGunMaster() { Unlock(GPGSIds::achievement_shotgun_master()); }
void LeaderboardCallBack::TheSaviour() { Unlock(GPGSIds::achievement_the_savior()); }
void LeaderboardCallBack::FuriousStriker() { Unlock(GPGSIds::achievement_furious_striker()); }
void LeaderboardCallBack::MrPerfectAim() { Unlock(GPGSIds::achievement_mr_perfect_aim()); }

// The id alone decides which board gets the score, not the method called. The score comes first
// here but second in Post.
void LeaderboardCallBack::TotalHeadShotsLeaderBoard(int score, const std::string& id) { Post(id, score); }
void LeaderboardCallBack::TotalKillsLeaderBoard(int score, const std::string& id) { Post(id, score); }

}  // namespace game
