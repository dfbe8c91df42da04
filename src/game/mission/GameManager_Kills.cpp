// Kill accounting: the deathmatch scores, the player's death, headshots with
// their badge, the kill streak and its clips, the lifetime kill statistics with
// their leaderboard reports, and the rows of the kill feed.
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/LeaderboardCallBack.h"
#include "game/state/SavedData.h"
#include "game/tdm/KillNotificationCallBack.h"
#include "game/tdm/PlayerInfo.h"
#include "packages/killfeed/KillFeedRow.h"
#include "packages/killfeed/KillFeedWidget.h"
#include "packages/killfeed/LocalKillRow.h"
#include "packages/player/PlayerController.h"

namespace game {

namespace {
constexpr double kHeadshotBadgeSeconds = 1.5;
constexpr int kFuriousStrikerKills = 100;
constexpr int kHeadShooterHeadshots = 25;
constexpr int kMrPerfectAimHeadshots = 100;

// Read, add one, write: the saved statistics only grow.
int AddOne(const char* key) {
    const int now = engine::PlayerPrefs::GetInt(key) + 1;
    engine::PlayerPrefs::SetInt(key, now);
    return now;
}
}  // namespace

void GameManager::WireKillHooks() {
    if (killfeed::KillFeedWidget* widget = killFeed.get()) {
        widget->hooks.setKillFeed.Wire(this, [this](const killfeed::KillFeedEntry& feed) { SetKillFeed(feed); });
        widget->hooks.setLocalKillFeed.Wire(this, [this](const killfeed::LocalKillRecord& info,
                                                         killfeed::DisplayMode display) {
            SetLocalKillFeed(info, display);
        });
    }
    auto* controller = _activePlayer->GetComponent<player::PlayerController>();
    if (!controller) return;  // WirePlayerHooks has said so
    player::PlayerHooks& hooks = controller->hooks;
    hooks.clearKillStreak.Wire(this, [this] { killStreak = 0; });
    hooks.checkKillStreak.Wire(this, [this] { CheckKillStreak(); });
    // The hook lives in the controller: whenever it runs, the controller does.
    hooks.death.Wire(this, [this, controller] {
        Death();
        if (!isTdm) return;
        // The player package keeps the record of the soldier that hit last in this life.
        if (auto* callback = _activePlayer->GetComponent<KillNotificationCallBack>())
            callback->PlayerDied(std::static_pointer_cast<PlayerInfo>(controller->lastAttacker));
    });
    hooks.onRespawn.Wire(this, [this] {
        if (auto* callback = _activePlayer->GetComponent<KillNotificationCallBack>()) callback->OnRespawn();
    });
    hooks.addHeadShots.Wire(this, [this] { AddHeadShots(); });
}

// ---------------------------------------------------------------- scores

void GameManager::AddEnemiesKilled() {
    engine::Debug::Log("Player Score Added");
    if (playerPointsAnim) playerPointsAnim->Play("OurScore");
    ++userPoints;
    ++playerScore;
    UpdateScore();
    const int kills = AddOne(SavedData::kEnemyBotsKilled);
    if (kills == kFuriousStrikerKills) LeaderboardCallBack::FuriousStriker();
    LeaderboardCallBack::TotalKillsLeaderBoard(kills, GPGSIds::leaderboard_total_kills());
}

void GameManager::AddPlayerKilled() {
    engine::Debug::Log("Enemy Score Added");
    ++enemyPoints;
    ++enemyScore;
    if (enemyPointsAnim) enemyPointsAnim->Play("Them");
    UpdateScore();
    AddOne(SavedData::kFriendlyBotsKilled);
}

void GameManager::Death() {
    if (!isTdm) {
        GameLoose(kLossDelay);
        return;
    }
    engine::Debug::Log("Enemy Score Added");
    ++enemyScore;
    ++enemyPoints;
    AddOne(SavedData::kPlayerDeaths);
    UpdateScore();
}

// ---------------------------------------------------------------- headshots

void GameManager::AddHeadShots() {
    if (isTdm) {
        ++headShots;
        UpdateScore();
    } else {
        ++headshotLvlScore;
    }
    const int total = AddOne(SavedData::kHeadshotKills);
    // A repeated headshot keeps the badge on until 1.5 s after the last one.
    CancelInvoke("DisableHeadshotImage");
    if (headShotImage) headShotImage->SetActive(true);
    Invoke("DisableHeadshotImage", kHeadshotBadgeSeconds, [this] { DisableHeadshotImage(); });

    if (SoundManager* sound = SoundManager::instance.get()) sound->HeadShot_Fun();
    LeaderboardCallBack::TotalHeadShotsLeaderBoard(total, GPGSIds::leaderboard_headshots());
    if (total == kMrPerfectAimHeadshots) LeaderboardCallBack::MrPerfectAim();
    if (total == kHeadShooterHeadshots) LeaderboardCallBack::HeadShooter();
}

void GameManager::DisableHeadshotImage() {
    if (headShotImage) headShotImage->SetActive(false);
    if (KillShotImage) KillShotImage->SetActive(false);
}

// ---------------------------------------------------------------- streaks

void GameManager::AddKillStreak() {
    ++killStreak;
    CheckKillStreak();
}

void GameManager::CheckKillStreak() {
    if (streakSource && streakSounds.size() >= 3) {
        if (killStreak == 3) streakSource->PlayOneShot(streakSounds[0]);
        else if (killStreak == 4) streakSource->PlayOneShot(streakSounds[1]);
        else if (killStreak >= 5) streakSource->PlayOneShot(streakSounds[2]);
    }
    if (killStreak >= matchMaxStreak) matchMaxStreak = killStreak;
    if (killStreak >= engine::PlayerPrefs::GetInt(SavedData::kMaxKillStreak))
        engine::PlayerPrefs::SetInt(SavedData::kMaxKillStreak, killStreak);
}

// ---------------------------------------------------------------- the kill feed

engine::Sprite GameManager::GetWeapon(int id) const {
    // A gun id from a record that has no icon shows none rather than reading past the list.
    if (id < 0 || size_t(id) >= gunsIcon.size()) return {};
    return gunsIcon[size_t(id)];
}

void GameManager::PlaceRow(const engine::Prefab& row, const engine::Ref<engine::GameObject>& panel,
                           const std::function<void(engine::GameObject&)>& init) {
    engine::GameObject* made = engine::Instantiate(row);
    made->SetParent(panel.get(), false);
    made->SetAsFirstSibling();
    init(*made);
}

void GameManager::SetKillFeed(const killfeed::KillFeedEntry& feed) {
    PlaceRow(KillfeedPrefab, KillfeedPanel, [&](engine::GameObject& made) {
        if (auto* row = made.GetComponent<killfeed::KillFeedRow>()) {
            row->hooks.getWeapon.Wire(this, [this](int id) { return GetWeapon(id); });
            row->Init(feed);
        }
    });
}

void GameManager::SetLocalKillFeed(const killfeed::LocalKillRecord& info, killfeed::DisplayMode display) {
    if (display == killfeed::DisplayMode::Individual) {
        if (killfeed::LocalKillView* view = LocalKillIndividual.get()) view->Show(info);
        return;
    }
    auto place = [&](bool headshotRow) {
        PlaceRow(LocalKillPrefab, LocalKillPanel, [&](engine::GameObject& made) {
            if (auto* row = made.GetComponent<killfeed::LocalKillRow>()) row->Init(info, headshotRow);
        });
    };
    // The plain kill row ends on top of the headshot row.
    if (info.headshot) place(true);
    place(false);
}

}  // namespace game
