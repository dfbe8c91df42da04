// fps sim's main job: the autopilot plays whole missions, one after another,
// and each one is reported as it ends.
#include <chrono>
#include <ostream>
#include <set>

#include <fmt/format.h>

#include "sim/EndScreen.h"
#include "sim/MissionSim.h"
#include "sim/SimMissionWatch.h"
#include "sim/autopilot/AutopilotPlay.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/PrefsStore.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"
#include "packages/gameservices/PlayServices.h"

namespace fps::app {

namespace {


// After an exit's press, the frames (whatever the time scale) the next scene
// may take to come: an interstitial first, then the load.
constexpr long kMaxSceneWaitFrames = 60 * 120;

std::set<std::string> MissionsUnlocked() {
    std::set<std::string> out;
    for (const auto& [id, progress] : gameservices::PlayServices::Get().state().achievements)
        if (progress >= 100) out.insert(id);
    return out;
}

// Whole-number entries of the record that became 1 or grew, with their new values.
nlohmann::json MissionsOpened(const engine::PrefEntries& before, const engine::PrefEntries& after) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : after) {
        if (value.kind != engine::PrefKind::Int) continue;
        auto was = before.find(key);
        const bool existed = was != before.end() && was->second.kind == engine::PrefKind::Int;
        const int32_t old = existed ? was->second.i : 0;
        if ((value.i == 1 && (!existed || old != 1)) || (value.i > old)) out[key] = value.i;
    }
    return out;
}

}  // namespace

int MissionSim::PlayMissions(const std::function<void(const nlohmann::json&)>& report) {
    if (!loaded_) {
        err_ << "fps sim: no mission was loaded to play\n";
        return kExitInput;
    }
    engine::World& w = world();
    autopilot::Options po;
    po.skill = *autopilot::ParseSkill(o_.skill);
    po.exit = *autopilot::ParseExitChoice(o_.exit);
    po.acceptOffers = *autopilot::ParseOffers(o_.offers);
    po.pressDouble = o_.pressDouble;
    po.seed = o_.seed;
    std::optional<autopilot::Autopilot> pilot;
    try {
        pilot.emplace(po, autopilot::LoadSettings());
    } catch (const engine::DataError& e) {
        err_ << "fps sim: " << e.what() << "\n";
        return kExitInput;
    }
    if (int code = PressTaps(); code != kExitOk) return code;
    autopilot::PlayLimits limits;
    limits.maxSeconds = o_.maxSeconds;
    const auto started = std::chrono::steady_clock::now();
    auto lastProgress = started;

    for (int k = 1; k <= o_.missions; ++k) {
        game::GameManager* gm = game::GameManager::instance.get();
        if (!gm) {
            err_ << "fps sim: the scene " << w.activeScene() << " has no mission to play\n";
            return kExitInput;
        }
        const engine::Ref<engine::Object> mission = gm;
        const auto& sel = game::PlaySelection::Get();
        nlohmann::json m;
        // The scene has decided by now whether this is a sniper level, which
        // stands in for the mode the mission counts for.
        m["mode"] = game::ToString(sel.sniperOn ? sel.ModeSniper : sel.currentGameMode);
        m["map"] = sel.currentMap;
        m["level"] = sel.currentLevel;
        m["sniper"] = sel.sniperOn;
        const int coinsBefore = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
        const engine::PrefEntries recordBefore = w.prefs().entries();
        const size_t adsBefore = ads::AdService::Get().shown().size();
        const std::set<std::string> unlockedBefore = MissionsUnlocked();
        auto tally = std::make_shared<MissionTally>();
        w.CreateObject("SimMissionWatch")->AddComponent<SimMissionWatch>()->tally = tally;

        const autopilot::PlayResult r = autopilot::PlayMission(w, *pilot, limits);
        if (r.capped)
            err_ << fmt::format("fps sim: warning: mission {} stood still for {} frames with nothing to press; "
                                "it is reported as left\n",
                                k, r.frames);
        if (auto* now = game::GameManager::instance.get()) {
            // The last frame's figures, in case the watch has not seen them yet.
            tally->kills = std::max(tally->kills, now->isTdm ? tally->kills : now->levelBasedKills);
            tally->medkitsUsed = std::max(tally->medkitsUsed, now->MediKiCount_LeaderBoard);
        }
        m["outcome"] = autopilot::ToString(r.outcome);
        m["gameSeconds"] = r.gameSeconds;
        m["kills"] = tally->kills;
        m["headshots"] = tally->headshots;
        m["deaths"] = tally->deaths;
        m["medkitsUsed"] = tally->medkitsUsed;
        m["pickups"] = {{"coins", tally->coinPickups},
                        {"medkits", tally->medkitPickups},
                        {"grenades", tally->grenadePickups},
                        {"guns", tally->gunPickups}};
        m["coinsBefore"] = coinsBefore;
        m["coinsAfter"] = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
        m["rewardText"] = ReadEndScreen(game::GameManager::instance.get()).rewardText;
        m["opened"] = MissionsOpened(recordBefore, w.prefs().entries());
        nlohmann::json ads = nlohmann::json::array();
        const auto& shown = ads::AdService::Get().shown();
        for (size_t i = adsBefore; i < shown.size(); ++i)
            ads.push_back({{"placement", shown[i].placement}, {"kind", std::string(ads::ToString(shown[i].kind))}});
        m["adsShown"] = ads;
        nlohmann::json unlocked = nlohmann::json::array();
        for (const std::string& id : MissionsUnlocked())
            if (!unlockedBefore.contains(id)) unlocked.push_back(id);
        m["achievements"] = unlocked;
        m["seed"] = o_.seed;
        // How this mission was started: the buttons the walk through the menu
        // pressed and the frames the menu ran; none from an end panel.
        m["menuPath"] = walk_.pressed;
        m["menuFrames"] = menuFrames_;
        walk_ = {};
        menuFrames_ = 0;
        report(m);

        const auto now = std::chrono::steady_clock::now();
        if (now - lastProgress >= std::chrono::seconds(1)) {
            lastProgress = now;
            err_ << fmt::format("fps sim: {} of {} missions played, {:.0f} s\n", k, o_.missions,
                                std::chrono::duration<double>(now - started).count());
        }
        if (k == o_.missions) break;
        if (int code = WaitForMenuOrMission(mission, r.exitPressed); code != kExitOk) return code;
    }
    return kExitOk;
}

int MissionSim::WaitForMenuOrMission(const engine::Ref<engine::Object>& previous, bool exitPressed) {
    engine::World& w = world();
    // A mission that stood still was left with nothing pressed: back to the
    // menu, as a player closing the game and starting it again would be.
    if (!exitPressed) engine::SceneManager::LoadSceneAsync("MainMenu");
    for (long f = 0; f < kMaxSceneWaitFrames; ++f) {
        game::GameManager* gm = game::GameManager::instance.get();
        if (!previous && w.activeScene() == "MainMenu") {
            // Home, or a first Next Level before the first win: the next
            // mission starts from the menu with the record's defaults.
            auto level = game::GameMode(modeValue_) == game::GameMode::TDM ? std::optional<int>(1) : HighestOpenLevel();
            if (!level) return kExitInput;
            return StartFromMenu(*level);
        }
        if (!previous && gm && w.activeScene() == scene_) return kExitOk;
        w.Step();
    }
    err_ << "fps sim: no scene came after the end of the mission\n";
    return kExitInput;
}

}  // namespace fps::app
