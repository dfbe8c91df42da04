#include "packages/gameservices/PlayServices.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace gameservices {

PlayServices& PlayServices::Get() {
    static PlayServices service;
    return service;
}

void PlayServices::Reset() {
    PlayServices& s = Get();
    auto store = std::move(s.store_);
    s = PlayServices{};
    s.store_ = std::move(store);
}

// The service outlives worlds: a report made while none is current (a quit
// in progress) is still handled, only not logged.
void PlayServices::log(const std::string& line) const {
    if (debugLog_ && engine::World::currentOrNull()) engine::Debug::Log("Games service: " + line);
}

void PlayServices::save() {
    saveQueued_ = false;  // this write takes a waiting score too
    if (store_) store_->Save(state_);
}

// A kill with a headshot reports two scores in one frame step, and every write
// of the state file waits for the disk; so scores are written once, when the
// step ends. A process killed inside that step loses at most the boards' last
// raise, which the next report of the same lifetime count writes again.
// Achievements are written at once: an unlock is reported only once.
void PlayServices::saveAtFrameEnd() {
    engine::World* world = engine::World::currentOrNull();
    if (!world || !world->inFrame()) return save();
    if (saveQueued_ || !store_) return;
    saveQueued_ = true;
    world->AtFrameEnd([] { Get().writeQueued(); });
}

void PlayServices::writeQueued() {
    if (saveQueued_) save();
}

void PlayServices::InitializeInstance(const ClientConfiguration&) {
    if (initialized_) return;
    initialized_ = true;
    if (store_) state_ = store_->Load();
}

void PlayServices::Activate() {
    activated_ = true;
    log("activated as the social platform");
}

void PlayServices::Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> callback) {
    auto answer = [&](SignInStatus status) {
        if (callback) callback(status);
    };
    if (!initialized_) {
        log("sign-in refused: the service is not initialised");
        return answer(SignInStatus::NotInitialized);
    }
    if (authenticated_) return answer(SignInStatus::Success);
    const bool mayPrompt = interactivity == SignInInteractivity::CanPromptAlways ||
                           (interactivity == SignInInteractivity::CanPromptOnce && !promptAnswered_);
    if (!mayPrompt) {
        log("silent sign-in failed: the player has to sign in");
        return answer(SignInStatus::UiSignInRequired);
    }
    ++promptsShown_;
    promptAnswered_ = true;
    authenticated_ = promptAnswer_;
    log(authenticated_ ? "signed in" : "sign-in canceled");
    answer(authenticated_ ? SignInStatus::Success : SignInStatus::Canceled);
}

void PlayServices::SignOut() {
    if (authenticated_) log("signed out");
    authenticated_ = false;
    screen_ = Screen::None;
}

void PlayServices::ShowLeaderboardUI() {
    if (!ready()) {
        log("the leaderboards are not shown: nobody is signed in");
        return;
    }
    screen_ = Screen::Leaderboards;
    log("showing the leaderboards");
}

void PlayServices::ShowAchievementsUI() {
    if (!ready()) {
        log("the achievements are not shown: nobody is signed in");
        return;
    }
    screen_ = Screen::Achievements;
    log("showing the achievements");
}

void PlayServices::ReportScore(int64_t score, std::string_view board, std::function<void(bool)> callback) {
    const bool taken = ready() && !board.empty();
    if (taken) {
        auto [it, added] = state_.leaderboards.try_emplace(std::string(board), score);
        const bool better = added || score > it->second;
        it->second = std::max(it->second, score);
        if (better) saveAtFrameEnd();
        log("score " + std::to_string(score) + " on " + std::string(board));
    } else {
        log("score on " + std::string(board) + " lost: nobody is signed in");
    }
    if (callback) callback(taken);
}

void PlayServices::ReportProgress(std::string_view achievement, double progress, std::function<void(bool)> callback) {
    const bool taken = ready() && !achievement.empty() && std::isfinite(progress);
    if (taken) {
        const double clamped = std::clamp(progress, 0.0, kComplete);
        auto [it, added] = state_.achievements.try_emplace(std::string(achievement), clamped);
        const bool further = added || clamped > it->second;
        it->second = std::max(it->second, clamped);
        if (further) save();
        log("progress " + std::to_string(clamped) + " on " + std::string(achievement));
    } else {
        log("progress on " + std::string(achievement) + " lost: nobody is signed in");
    }
    if (callback) callback(taken);
}

bool PlayServices::isUnlocked(std::string_view achievement) const {
    auto it = state_.achievements.find(std::string(achievement));
    return it != state_.achievements.end() && it->second >= kComplete;
}

}  // namespace gameservices
