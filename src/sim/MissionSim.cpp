// The sim's mission play without its command line: the checks of the
// options, the start in the menu, the walk through its buttons, the autopilot's
// missions and their reports. The host gives the world its record and
// services: the data folder for fps sim, memory inside the page.
#include "sim/MissionSim.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MenuData.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/ServiceSettings.h"
#include "game/state/MapScenes.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "packages/ads/AdService.h"
#include "packages/player/WeaponInventory.h"
#include "scenes/MapData.h"
#include "sim/EndScreen.h"
#include "sim/Tap.h"
#include "sim/autopilot/AutopilotSettings.h"

namespace fps::app {

std::optional<std::string> SceneBuildFailure(engine::World& w, size_t firstLine, const std::string& scene) {
    const std::string prefix = "building scene \"" + scene + "\" failed: ";
    const auto& lines = w.log().lines();
    for (size_t i = firstLine; i < lines.size(); ++i)
        if (lines[i].level == engine::LogLevel::Error && lines[i].text.starts_with(prefix))
            return lines[i].text.substr(prefix.size());
    return std::nullopt;
}

namespace {

// A load that never completes is a fault of ours, not a long game: give up.
constexpr int kMaxLoadFrames = 600;
// How long a press without a frame waits for its button after the previous press.
constexpr int kMaxWaitFrames = 600;
constexpr int kMaxFrames = 10'000'000;  // about 46 hours of game time

struct Checked {
    game::GameMode mode;
    std::string scene;
};

// Refuses what no menu could select, before anything touches the saved record:
// `refusal` is then the exit code (a bad command line, or a broken map file).
std::optional<Checked> CheckArguments(const SimOptions& o, const SimHost& host, std::ostream& err, int& refusal) {
    refusal = kExitUsage;
    auto fail = [&err](const std::string& what) -> std::optional<Checked> {
        err << "fps sim: " << what << "\n";
        return std::nullopt;
    };
    auto mode = game::ParseGameMode(o.mode);
    if (!mode) return fail("unknown mode \"" + o.mode + "\" (TDM, LevelBased, BombDiffuse, Grenade, Companion, TimeTrial)");
    if (*mode == game::GameMode::Sniper || *mode == game::GameMode::MiniGun)
        return fail("mode " + o.mode + " cannot be selected: no menu offers it");
    if (o.map < 0 || o.map >= game::kMapCount) return fail(fmt::format("map {} is not a map (0 to 3)", o.map));
    std::string scene = *mode == game::GameMode::TDM ? *game::TdmSceneForMap(o.map) : *game::MissionSceneForMap(o.map);
    if (o.level && *o.level < 1) return fail(fmt::format("level {} is not a level (levels count from 1)", *o.level));
    if (o.frames < 0) return fail("--frames must be 0 or more");
    if (o.missions < 1) return fail("--missions must be 1 or more");
    if (o.maxSeconds < 1) return fail("--max-seconds must be 1 or more");
    if (!autopilot::ParseExitChoice(o.exit)) return fail("--exit \"" + o.exit + "\" is not next, restart or home");
    if (!autopilot::ParseSkill(o.skill)) return fail("--skill \"" + o.skill + "\" is not easy, normal or hard");
    if (!autopilot::ParseOffers(o.offers)) return fail("--offers \"" + o.offers + "\" is not accept or decline");
    if (o.menuFrames < 1) return fail("--menu-frames must be 1 or more");
    if (!o.adFill.empty() && !ads::Fill::Parse(o.adFill))
        return fail("--ad-fill \"" + o.adFill + "\" is not always, never or 1/k");
    engine::World probe;
    probe.SetData(host.OpenData());
    try {
        scenes::MapData data = scenes::LoadMapData(scene);
        int last = int(data.levelPoints.size()) - 1;
        if (o.level && *o.level > last)
            return fail(fmt::format("level {} is past the table of {} (levels 1 to {})", *o.level, scene, last));
    } catch (const engine::DataError& e) {
        refusal = kExitInput;  // the command line was fine; the map's file is not
        return fail(e.what());
    }
    return Checked{*mode, scene};
}

// Living soldiers of a side: enemies are tagged "Enemy", the player's side
// "Friend"; every soldier carries the bot glue, which knows whether it died.
int Standing(const char* tag) {
    int n = 0;
    for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
        if (glue->gameObject()->CompareTag(tag) && !glue->isDead) ++n;
    return n;
}

// Each participant of a deathmatch in the scoreboard's order, team A first;
// empty outside a deathmatch.
nlohmann::json Standings(const game::GameManager& gm) {
    nlohmann::json out = nlohmann::json::array();
    game::TDMPlayersHandlerScript* roster = gm.playerStatsHolder.get();
    if (!gm.isTdm || !roster) return out;
    // A copy in the scoreboard's order: looking leaves the match's lists as they are.
    for (auto [team, members] : {std::pair{"A", roster->TeamAPlayers}, std::pair{"B", roster->TeamBPlayers}}) {
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a->playerKills > b->playerKills; });
        for (const auto& m : members)
            out.push_back({{"name", m->playerName}, {"team", team}, {"kills", m->playerKills}, {"deaths", m->playerDeaths}});
    }
    return out;
}

nlohmann::json Summary(engine::World& w, const std::string& requested) {
    using game::GameManager;
    auto& sel = game::PlaySelection::Get();
    nlohmann::json j;
    j["scene"] = w.activeScene();
    j["requestedScene"] = requested;
    j["currentGameMode"] = game::ToString(sel.currentGameMode);
    j["ModeSniper"] = game::ToString(sel.ModeSniper);
    j["sniperOn"] = sel.sniperOn;
    j["SquadNumber"] = sel.SquadNumber;
    j["currentMap"] = sel.currentMap;
    j["currentLevel"] = sel.currentLevel;
    j["frame"] = w.frameCount();
    GameManager* gm = GameManager::instance.get();
    j["controller"] = gm != nullptr;
    if (gm) {
        j["medKitsLeft"] = gm->medKitsLeft;
        j["autoShoot"] = gm->autoShoot;
        j["autoAimAssist"] = gm->autoAimAssist;
        j["firstWeaponSlot"] = gm->playerWeapons ? gm->playerWeapons->firstWeapon : -1;
        j["MissionLevelText"] = gm->MissionLevelText ? gm->MissionLevelText->text : "";
        j["missionTimeSeconds"] = gm->missionTimeSeconds;
        bool playing = gm->gameMusic && gm->gameMusic->isPlaying();
        j["musicClip"] = playing ? gm->gameMusic->clip.name : "";
        j["musicVolume"] = playing ? gm->gameMusic->volume : 0.0f;
        j["isTdm"] = gm->isTdm;
        j["enemiesKilled"] = gm->levelBasedKills;
        j["objectiveText"] = gm->objcount ? gm->objcount->text : "";
        j["timerText"] = gm->timeText ? gm->timeText->text : "";
        j["missionStarted"] = gm->missionStarted || gm->isStartTdm;
        j["spawnedEnemies"] = gm->spawnedEnemies;
        j["maxEnemies"] = gm->maxEnemies;
        // What the mission asked of its end, each request counted even when the end had already begun.
        j["endRequests"] = {{"rewardPanel", gm->endRequests.rewardPanel},
                            {"gameLoose", gm->endRequests.gameLoose},
                            {"checkTdmScore", gm->endRequests.checkTdmScore}};
        j["playerHealth"] = gm->playerHealth;
        j["playerScore"] = gm->playerScore;
        j["enemyScore"] = gm->enemyScore;
        j["killStreak"] = gm->killStreak;
        j["headshots"] = gm->isTdm ? gm->headShots : game::GameManager::headshotLvlScore;
        j["standings"] = Standings(*gm);
    }
    j["enemiesAlive"] = Standing("Enemy");
    j["friendsAlive"] = Standing("Friend");
    nlohmann::json buttons = nlohmann::json::array();
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        const std::string path = PathOf(b->gameObject());
        if (WhyNotPressable(path) == TapRefusal::None) buttons.push_back(path);
    }
    j["buttons"] = buttons;
    if (auto* sm = game::SoundManager::instance.get(); sm && sm->GameMusic) {
        j["soundPlayerMusicClip"] = sm->GameMusic->isPlaying() ? sm->GameMusic->clip.name : "";
        j["soundPlayerMusicVolume"] = sm->GameMusic->volume;
    }
    nlohmann::json ads = nlohmann::json::array();
    for (auto& a : ads::AdService::Get().shown())
        ads.push_back({{"kind", std::string(ads::ToString(a.kind))}, {"placement", a.placement}, {"time", a.time}});
    j["adsShown"] = ads;
    // The end of the match as the player sees it; the record's balance after
    // whatever the end paid.
    const EndScreen end = ReadEndScreen(gm);
    j["outcome"] = ToString(end.outcome);
    j["coins"] = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    j["rewardText"] = end.rewardText;
    j["activePanels"] = end.activePanels;
    nlohmann::json texts = nlohmann::json::object();
    for (const EndScreen::Texts& panel : end.panelTexts) {
        nlohmann::json one = nlohmann::json::object();
        for (const auto& [path, text] : panel.texts) one[path] = text;
        texts[panel.panel] = one;
    }
    j["panelTexts"] = texts;
    j["errors"] = w.log().Count(engine::LogLevel::Error);
    return j;
}

// A text of the game as the readable report prints it: as it stands, or
// JSON-quoted when it holds a control character, so a name from an imported
// record cannot drive the terminal.
}  // namespace

MissionSim::MissionSim(SimOptions options, SimHost& host, std::ostream& err)
    : o_(std::move(options)), host_(host), err_(err) {}
MissionSim::~MissionSim() = default;

engine::World& MissionSim::world() { return *world_; }
int64_t MissionSim::framesSinceLoad() const { return int64_t(world_->frameCount() - loadedAt_); }
nlohmann::json MissionSim::Summary() const { return fps::app::Summary(*world_, scene_); }

int MissionSim::Run() {
    if (int code = Start(); code != kExitOk) return code;
    return Play();
}

int MissionSim::Start() { return Load(); }

int MissionSim::Play() {
    if (!loaded_) {
        err_ << "fps sim: no mission was loaded to play\n";
        return kExitInput;
    }
    if (int code = PressTaps(); code != kExitOk) return code;
    // Frames, not game time: an end panel stops the clock and the run still ends.
    while (framesSinceLoad() < o_.frames) world().Step();
    return kExitOk;
}

int MissionSim::Load() {
    const SimOptions& o = o_;
    int refusal = kExitUsage;
    auto checked = CheckArguments(o, host_, err_, refusal);
    if (!checked) return refusal;
    for (const std::string& arg : o.taps) {
        std::string error;
        auto t = ParseTap(arg, kMaxFrames, error);
        if (!t) {
            err_ << "fps sim: " << error << "\n";
            return kExitUsage;
        }
        if (!o.play && t->frame && *t->frame > o.frames) {
            err_ << "fps sim: cannot press " << QuotedPath(t->path) << " at frame " << *t->frame
                 << ": the run ends at frame " << o.frames << " (--frames)\n";
            return kExitInput;
        }
    }
    scene_ = checked->scene;
    modeValue_ = int(checked->mode);

    game::ResetProcessState();
    // A folder without a record yet is judged on an empty one, so a refusal
    // leaves the folder as it was: opening the record would create it.
    if (o.play && !host_.HasRecord()) {
        engine::World probe;
        probe.MakeCurrent();
        probe.SetData(host_.OpenData());
        const int refused = LockRefusal(o.level.value_or(1));
        game::ResetProcessState();
        if (refused != kExitOk) return refused;
    }
    world_ = &host_.StartWorld(o.seed);
    engine::World& w = *world_;
    // What the menu would select, and whether it may, before the menu scene
    // writes anything (its first run writes entries of its own).
    int level = o.level.value_or(1);
    if (!o.level && checked->mode != game::GameMode::TDM) {
        auto open = HighestOpenLevel();
        if (!open) return kExitInput;
        level = *open;
    }
    if (o.play)
        if (int refused = LockRefusal(level); refused != kExitOk) return refused;
    try {
        game::ConfigureServices();
    } catch (const engine::DataError& e) {
        err_ << "fps sim: " << e.what() << "\n";
        return kExitInput;
    }
    if (!o.adFill.empty()) ads::AdService::Get().SetFill(*ads::Fill::Parse(o.adFill));
    // The menu scene starts, as at the start of the program.
    size_t logLines = w.log().lines().size();
    w.LoadScene("MainMenu");
    if (auto why = SceneBuildFailure(w, logLines, "MainMenu")) {
        err_ << "fps sim: the menu scene could not be built: " << *why << "\n";
        return kExitInput;
    }
    if (w.activeScene() != "MainMenu") {
        err_ << "fps sim: the menu scene could not be built\n";
        return kExitInput;
    }
    return StartFromMenu(level);
}

std::optional<int> MissionSim::HighestOpenLevel() const {
    try {
        const int buttons = game::MenuData::Load().shop.levelButtons;
        auto index = game::HighestOpenLevelIndex(o_.map, game::GameMode(modeValue_), buttons);
        return index ? *index + 1 : 1;
    } catch (const engine::DataError& e) {
        err_ << "fps sim: " << e.what() << "\n";
        return std::nullopt;
    }
}

int MissionSim::LockRefusal(int level) const {
    std::optional<std::string> why;
    try {
        why = MenuWalkRefusal(WalkGoal(level), game::MenuData::Load().shop);
    } catch (const engine::DataError& e) {
        err_ << "fps sim: " << e.what() << "\n";
        return kExitInput;  // the menu's file, not the command line
    }
    if (!why) return kExitOk;
    err_ << "fps sim: " << *why << "\n";
    return kExitUsage;
}

MenuWalkGoal MissionSim::WalkGoal(int level) const {
    MenuWalkGoal goal;
    goal.mode = game::GameMode(modeValue_);
    goal.map = o_.map;
    goal.level = level;
    goal.gun = o_.gun;
    goal.buyGun = o_.buyGun;
    goal.buyMap = o_.buyMap;
    return goal;
}

int MissionSim::StartFromMenu(int level) {
    engine::World& w = world();
    const long menuStart = w.frameCount();
    w.Step(o_.menuFrames);
    if (o_.play) {
        std::string error;
        if (!WalkMenu(w, WalkGoal(level), kMaxWaitFrames, walk_, error)) {
            err_ << "fps sim: " << error << "\n";
            return kExitInput;
        }
    } else {
        LoadDirectly(level);
    }

    size_t logLines = w.log().lines().size();
    for (int i = 0; i < kMaxLoadFrames && w.loadPending(); ++i) w.Step();
    if (auto why = SceneBuildFailure(w, logLines, scene_)) {
        err_ << "fps sim: the scene " << scene_ << " could not be built: " << *why << "\n";
        return kExitInput;
    }
    if (w.loadPending() || w.activeScene() != scene_) {
        err_ << "fps sim: the scene " << scene_ << " did not load\n";
        return kExitInput;
    }
    // Every frame the menu ran for this mission: the --menu-frames, the walk, the load.
    menuFrames_ = int64_t(w.frameCount() - menuStart);
    if (!loaded_) loadedAt_ = w.frameCount();
    loaded_ = true;
    ++menuStarts_;
    return kExitOk;
}

void MissionSim::LoadDirectly(int level) {
    const auto mode = game::GameMode(modeValue_);
    // The selection as the menu leaves it when the player starts this mission.
    auto& sel = game::PlaySelection::Get();
    sel.currentGameMode = mode;
    sel.currentMap = o_.map;
    sel.currentLevel = level;
    sel.sniperOn = false;
    if (mode == game::GameMode::TDM) {
        // Picking a deathmatch map draws the teams again.
        if (auto* roster = engine::FindObjectOfType<game::TDMPlayersHandlerScript>()) roster->Reset_Teams();
    } else {
        sel.sniperOn = level % 5 == 0;  // the menu's pre-decision; the map scene decides
    }
    engine::SceneManager::LoadSceneAsync(scene_);
}

int MissionSim::PressTaps() {
    engine::World& w = world();
    for (const std::string& arg : o_.taps) {
        std::string error;
        const TapRequest t = *ParseTap(arg, kMaxFrames, error);  // checked by Load
        if (t.frame) {
            if (*t.frame < framesSinceLoad()) {
                err_ << "fps sim: cannot press " << QuotedPath(t.path) << " at frame " << *t.frame
                     << ": the mission is already at frame " << framesSinceLoad() << "\n";
                return kExitInput;
            }
            while (framesSinceLoad() < *t.frame) w.Step();
        } else {
            // At least one frame after the load or the previous press, as taps
            // are; then until the button shows, for a while or, when the run is
            // longer, up to its last frame: an end panel comes when the mission
            // is over, which no fixed wait foresees. Counted in frames, so a
            // panel that stopped time is still waited for.
            WaitUntilPressable(w, t.path, [this](int64_t waited) {
                return waited < kMaxWaitFrames || framesSinceLoad() < o_.frames;
            });
        }
        const TapRefusal why = Press(t.path);
        if (why != TapRefusal::None) {
            err_ << "fps sim: cannot press " << QuotedPath(t.path) << " at frame " << framesSinceLoad()
                 << ": it is not an active, interactable button (" << Explain(why) << ")\n";
            return kExitInput;
        }
    }
    return kExitOk;
}

}  // namespace fps::app
