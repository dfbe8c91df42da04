#include "game/services/SessionLenthCalculator.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPGSManager.h"
#include "game/state/SavedData.h"

namespace game {

double SessionLenthCalculator::sessionLegth = 0;

SessionLenthCalculator* SessionLenthCalculator::Ensure() {
    if (auto* live = engine::FindObjectOfType<SessionLenthCalculator>()) return live;
    return engine::GameObject::Create(kObjectName)->AddComponent<SessionLenthCalculator>();
}

void SessionLenthCalculator::Awake() {
    for (auto* other : engine::FindObjectsOfType<SessionLenthCalculator>()) {
        if (other == this || !other->counting_) continue;
        // Two counters would add every frame twice to the one play time.
        engine::Debug::LogWarning("a second play-time counter on \"" + gameObject()->name() +
                                  "\" was removed; the one kept across scenes counts on");
        counting_ = false;
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

void SessionLenthCalculator::Update() {
    if (counting_) sessionLegth += engine::Time::deltaTime();
}

void SessionLenthCalculator::OnApplicationPause(bool paused) {
    // Coming back from the background changes nothing.
    if (paused) RecordSession();
}

void SessionLenthCalculator::OnApplicationQuit() { RecordSession(); }

void SessionLenthCalculator::RecordSession() {
    if (!counting_) return;
    // Compared as it is saved, so a second report with no play in between
    // finds nothing new.
    const float played = float(sessionLegth);
    if (!(played > engine::PlayerPrefs::GetFloat(SavedData::kSessionLength))) return;
    // The record first: a report lost on the way is sent again only when a
    // longer play time is reached.
    engine::PlayerPrefs::SetFloat(SavedData::kSessionLength, played);

    // Milliseconds, truncated. An int holds 24 days of them; a longer run
    // reports the most the board takes rather than a wrapped-around number.
    const double ms = std::trunc(sessionLegth * 1000.0);
    const int score = ms >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(ms);
    const std::string& board = GPGSIds::leaderboard_loyalty_factor();
    if (auto* manager = GPGSManager::instance.get()) manager->PostScoreToLeaderBoard(board, score);
    else GPGSManager::SendScore(board, score);  // the manager's operations use none of its state
}

}  // namespace game
