#pragma once
// The scene's door to the games service: every scene holds one (the menu and
// each map), so reports made in any scene reach the service. When its scene
// starts it configures and activates the service and signs the player in.
// The operations use no state of the object: a report made where no manager
// is alive still goes through the newest one's operations.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class GPGSManager : public engine::Component {
public:
    // The newest scene's manager; replaced by each new one.
    static engine::Ref<GPGSManager> instance;

    void Awake() override;
    void Start() override;

    // Sign-in that may show the prompt every time; the outcome is not used.
    void SignInGooglePlayGames();
    // Signs out, then starts a new sign-in at once.
    void SignoutGooglePlay();
    void ShowLeaderBoard();
    void ShowAchievements();
    // `val` is widened to the service's 64-bit score; the outcome is not used.
    void PostScoreToLeaderBoard(const std::string& id, int val);
    // Progress 100: complete. The outcome is not used.
    void UnlockAchievement(const std::string& achievementId);

    // The two reports without a manager object, for callers that find none.
    static void SendScore(const std::string& id, int val);
    static void SendUnlock(const std::string& achievementId);
};

}  // namespace game
