/*
 * Passes sign-in, score, achievement and screen requests on to the single PlayServices object.
 * Awake publishes this manager through instance, and Start configures the service, activates it
 * and then signs in. The member report calls go through the static SendScore and SendUnlock, so a
 * report is sent the same way with or without a manager.
 */
#include "game/services/GPGSManager.h"

#include "packages/gameservices/PlayServices.h"

namespace game {

engine::Ref<GPGSManager> GPGSManager::instance;

namespace {
gameservices::PlayServices& Service() { return gameservices::PlayServices::Get(); }
}  // namespace

void GPGSManager::Awake() { instance = this; }

void GPGSManager::Start() {
    Service().InitializeInstance(gameservices::ClientConfiguration::Default());
    Service().DebugLogEnabled(true);
    Service().Activate();
    SignInGooglePlayGames();
}

void GPGSManager::SignInGooglePlayGames() {
    Service().Authenticate(gameservices::SignInInteractivity::CanPromptAlways);
}

void GPGSManager::SignoutGooglePlay() {
    Service().SignOut();
    // Uses the same sign-in as Start, so the player may be prompted again right after signing out.
    SignInGooglePlayGames();
}

void GPGSManager::ShowLeaderBoard() { Service().ShowLeaderboardUI(); }

void GPGSManager::ShowAchievements() { Service().ShowAchievementsUI(); }

void GPGSManager::PostScoreToLeaderBoard(const std::string& id, int val) { SendScore(id, val); }

void GPGSManager::UnlockAchievement(const std::string& achievementId) { SendUnlock(achievementId); }

void GPGSManager::SendScore(const std::string& id, int val) { Service().ReportScore(static_cast<int64_t>(val), id); }

void GPGSManager::SendUnlock(const std::string& achievementId) {
    Service().ReportProgress(achievementId, gameservices::PlayServices::kComplete);
}

}  // namespace game
