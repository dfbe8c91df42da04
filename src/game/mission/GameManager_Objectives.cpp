// The mission's objective and clock: closing the objective window starts the
// mission, the per-frame update runs the pre-match and mission count-downs,
// kills and bombs are counted until the mission is won or lost.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/frontend/MainMenuManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelController.h"
#include "game/state/SavedData.h"
#include "game/tdm/SpawnManager.h"
#include "packages/touch/TouchInput.h"

namespace game {

namespace {
constexpr float kCountdownEnd = 0.1f;  // both count-downs end at or below this
constexpr float kAutoFireHintDelay = 1.5f;
constexpr int kAutoFireHintLevel = 2;
constexpr float kBombPopUpSeconds = 2;

void ShowParent(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::GameObject* panel = text->gameObject()->parent()) panel->SetActive(on);
}

// A number written at least two wide, zero first, as "{:02}" writes it ("-5"
// is two already). By hand, since the timer is written every frame.
void ObjectivesTwoDigits(int v, std::string& out) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    if (end - buf < 2) out += '0';
    out.append(buf, end);
}

std::string MinutesSeconds(float seconds) {
    const int minutes = int(std::floor(seconds / 60));
    const int rest = int(std::floor(std::fmod(seconds, 60.0f)));
    std::string out;
    ObjectivesTwoDigits(minutes, out);
    out += ':';
    ObjectivesTwoDigits(rest, out);
    return out;
}
}  // namespace

int GameManager::LevelEnemies() {
    const std::vector<int>& table = level->levelPoints;
    if (currentLevel >= 0 && size_t(currentLevel) < table.size()) return table[size_t(currentLevel)];
    // The menu never offers such a level; a mission that gets one anyway still
    // comes up with the hardest level's enemies rather than none.
    if (!levelPastTableLogged_) {
        levelPastTableLogged_ = true;
        engine::Debug::LogError("GameManager: level " + std::to_string(currentLevel) +
                                " is not in the map's level table; its last entry is used");
    }
    return table.empty() ? 0 : table.back();
}

// ---------------------------------------------------------------- mission start

void GameManager::DisableObjectiveWindow() {
    // The window stays up through the tutorial: a second tap then, or after the
    // start, must not start the mission again (a second wave, a second clock).
    if (missionStarted || tutorialRunning_) return;
    if (engine::PlayerPrefs::GetInt(SavedData::kIsTutorialDone) != 0) {
        DisbaleCoRoutinePower();
        return;
    }
    // Written before the routine runs: a tutorial cut short by leaving the
    // scene is not shown again.
    engine::PlayerPrefs::SetInt(SavedData::kIsTutorialDone, 1);
    tutorialRunning_ = true;
    StartCoroutine(TutorialSettings());
}

void GameManager::DisbaleCoRoutinePower() {
    if (missionStarted) return;  // once per mission
    tutorialRunning_ = false;
    MissionDialogue->SetActive(false);
    levelInfo->SetActive(true);
    missionStarted = true;

    const GameMode mode = MainMenuManager::currentGameMode;
    if (mode == GameMode::LevelBased || mode == GameMode::BombDiffuse) timerIsRunning = true;
    if (mode == GameMode::Grenade) {
        FireGrenadBtn->SetActive(true);
        GrenadBtn->SetActive(false);
        bullteBtn->SetActive(false);
        starterTimeRunning = true;
    }
    switch (mode) {
        case GameMode::LevelBased:
            ShowParent(startTimeText, false);
            SetLevelData();
            break;
        case GameMode::Companion:
            ShowParent(startTimeText, false);
            timerPanel->SetActive(true);
            SetCompanionLevelData();
            break;
        case GameMode::TimeTrial:
            ShowParent(startTimeText, false);
            timerIsRunning = true;
            timerPanel->SetActive(true);
            SetTimeTrialData();
            break;
        case GameMode::BombDiffuse:
            ShowParent(startTimeText, false);
            SetBombDiffuseData();
            timerPanel->SetActive(true);
            timerIsRunning = true;
            break;
        case GameMode::Grenade:
            ShowParent(startTimeText, false);
            timerPanel->SetActive(true);
            SetKnifeGrenadeData();
            break;
        case GameMode::Sniper:
            ShowParent(startTimeText, false);
            SetSniperLevelData();
            break;
        case GameMode::TDM:
        case GameMode::MiniGun: break;  // no objective window of their own
    }
}

// ---------------------------------------------------------------- per frame

void GameManager::Update() {
    const float dt = float(engine::Time::deltaTime());
    const GameMode mode = MainMenuManager::currentGameMode;

    // Sprinting is offered while the stick is pushed fully forward.
    sprintBtn->SetActive(touch::TouchInput::GetAxis("Joystick Move Y") >= 1.0f);

    if (starterTimeRunning) {
        if (startTimerSeconds > kCountdownEnd) {
            levelInfo->SetActive(true);
            startTimerSeconds -= dt;
            DisplayStartTime(startTimerSeconds);
        } else {
            if (mode == GameMode::TDM) {
                ShowParent(startTimeText, false);
                if (SpawnManager* spawner = SpawnManager::instance.get()) spawner->SpawnEnemiesAndFriends();
                timerPanel->SetActive(true);
                timerIsRunning = true;
                isStartTdm = true;
            }
            startTimerSeconds = 0;
            starterTimeRunning = false;
            ShowParent(startTimeText, false);
        }
    }

    if (timerIsRunning) {
        timerPanel->SetActive(true);
        ShowParent(timeText, true);
        if (missionTimeSeconds > kCountdownEnd) {
            missionTimeSeconds -= dt;
            RemainingTime += dt;
            DisplayTime(missionTimeSeconds);
        } else {
            timerIsRunning = false;
            missionTimeSeconds = 0;
            switch (mode) {
                case GameMode::TDM: CheckTDMScore(); break;
                case GameMode::LevelBased:
                case GameMode::BombDiffuse:
                case GameMode::Grenade:
                case GameMode::TimeTrial: GameLoose(kLossDelay); break;
                case GameMode::Companion:
                case GameMode::Sniper:
                case GameMode::MiniGun: break;  // the clock running out ends nothing
            }
        }
    } else {
        ShowParent(timeText, false);
    }
}

// ---------------------------------------------------------------- time texts

void GameManager::DisplayStartTime(float t) { startTimeText->text = std::to_string(int(std::floor(t))); }

void GameManager::DisplayTime(float t) {
    const std::string left = MinutesSeconds(t + 1);
    const std::string elapsed = MinutesSeconds(RemainingTime);
    for (auto* text : {&timeText, &Time_Remaining_Pause, &other_TimeRemainingPause})
        if (*text) (*text)->text = left;
    for (auto* text : {&other_TimeRemainingWin, &other_TimeRemainingLose})
        if (*text) (*text)->text = elapsed;
}

// ---------------------------------------------------------------- counters

void GameManager::UpdateObjective() {
    ++objectiveCount;
    ++levelBasedKills;
    const int target = LevelEnemies();
    objcount->text = std::to_string(objectiveCount) + " / " + std::to_string(target);

    if (currentLevel == kAutoFireHintLevel && objectiveCount == 1 && !isTdm && !autoShoot &&
        MainMenuManager::currentGameMode != GameMode::Grenade) {
        Invoke("AutoFireHint", kAutoFireHintDelay, [this] {
            UIBlockerForAutoShoot->SetActive(true);
            autoShootpointer->SetActive(true);
            // Frozen until the player uses the auto-fire switch.
            engine::Time::SetTimeScale(0);
        });
    }
    if (objectiveCount >= target) {
        timerIsRunning = false;
        RewardPanel();
    }
    engine::PlayerPrefs::SetInt(SavedData::kEnemyBotsKilled, engine::PlayerPrefs::GetInt(SavedData::kEnemyBotsKilled) + 1);
}

void GameManager::DiffuseBombUpdateKillObjective() {
    ++objectiveCount;
    ++levelBasedKills;
    objcount->text = std::to_string(objectiveCount) + " / " + std::to_string(LevelEnemies());
    if (objectiveCount >= maxEnemies && bombsRemaining == 0) RewardPanel();
}

void GameManager::DiffuseBombUpdateObjective() {
    --bombsRemaining;
    bombDiffusedText->text = std::to_string(bombsRemaining) + " / 2";
    BombDiffusePanelOn(kBombPopUpSeconds);
    if (bombsRemaining == 0 && objectiveCount >= maxEnemies) RewardPanel();
}

void GameManager::BombDiffusePanelOn(float offTime) {
    CancelInvoke("BombDiffusePanelOff");
    BombDiffusePopUp->SetActive(true);
    Invoke("BombDiffusePanelOff", offTime, [this] { BombDiffusePopUp->SetActive(false); });
}

}  // namespace game
