/*
 * Registers the sim command and starts a mission headless by the menu's own route: check the
 * options, load the menu scene, fill in PlaySelection, then load the map scene. With --frames the
 * run presses the requested buttons, steps to that frame and prints one summary; without it,
 * PlayMissions plays whole missions and reports each; --report hands over to RunSimReport.
 * Selection, record and game manager are reached through process-wide accessors, so resets and
 * world creation must keep their order. Failures are told on standard error and travel up as exit
 * codes, while results go to standard output.
 */
#include "app/SimCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include <fmt/format.h>

#include "app/EndScreen.h"
#include "app/GameHost.h"
#include "app/Numbers.h"
#include "app/SimReport.h"
#include "app/Tap.h"
#include "app/autopilot/AutopilotSettings.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MenuData.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/state/MapScenes.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "game/tdm/tdmAI.h"
#include "native/FileDataSource.h"
#include "native/RecordFile.h"
#include "packages/ads/AdService.h"
#include "packages/player/WeaponInventory.h"
#include "scenes/MapData.h"

namespace fps::app {

namespace {

// A load that never completes is a fault of ours, not a long game: give up.
constexpr int kMaxLoadFrames = 600;
// How long a press without a frame waits for its button after the previous press.
constexpr int kMaxWaitFrames = 600;
constexpr int kMaxFrames = 10'000'000;  // about 46 hours of game time

// Holds only what CheckArguments had to look up. The other options are merely validated there and
// read again from SimOptions later.
struct Checked {
    game::GameMode mode;
    std::string scene;
};

// Refuses what no menu could select, before anything touches the saved record:
// `refusal` is then the exit code (a bad command line, or a broken map file).
std::optional<Checked> CheckArguments(const SimOptions& o, const Context& ctx, int& refusal) {
    // The default for the refusals below; only an unreadable map file changes it.
    refusal = kExitUsage;
    auto fail = [](const std::string& what) -> std::optional<Checked> {
        std::cerr << "fps sim: " << what << "\n";
        return std::nullopt;
    };
    auto mode = game::ParseGameMode(o.mode);
    if (!mode) return fail("unknown mode \"" + o.mode + "\" (TDM, LevelBased, BombDiffuse, Grenade, Companion, TimeTrial)");
    // These two names do parse, so they need a refusal of their own.
    if (*mode == game::GameMode::Sniper || *mode == game::GameMode::MiniGun)
        return fail("mode " + o.mode + " cannot be selected: no menu offers it");
    // Must come before the scene lookup, whose results are dereferenced without a test.
    if (o.map < 0 || o.map >= game::kMapCount) return fail(fmt::format("map {} is not a map (0 to 3)", o.map));
    std::string scene = *mode == game::GameMode::TDM ? *game::TdmSceneForMap(o.map) : *game::MissionSceneForMap(o.map);
    if (o.level && *o.level < 1) return fail(fmt::format("level {} is not a level (levels count from 1)", *o.level));
    if (o.frames < 0) return fail("--frames must be 0 or more");
    if (o.missions < 1) return fail("--missions must be 1 or more");
    if (o.maxSeconds < 1) return fail("--max-seconds must be 1 or more");
    // The parsed values of these three are dropped, as only their validity matters here.
    if (!autopilot::ParseExitChoice(o.exit)) return fail("--exit \"" + o.exit + "\" is not next, restart or home");
    if (!autopilot::ParseSkill(o.skill)) return fail("--skill \"" + o.skill + "\" is not easy, normal or hard");
    if (!autopilot::ParseOffers(o.offers)) return fail("--offers \"" + o.offers + "\" is not accept or decline");
    if (o.menuFrames < 1) return fail("--menu-frames must be 1 or more");
    // Empty means the option was not given. Load dereferences the same parse later, relying on
    // this check.
    if (!o.adFill.empty() && !ads::Fill::Parse(o.adFill))
        return fail("--ad-fill \"" + o.adFill + "\" is not always, never or 1/k");
    // A throwaway world that only supplies a file source for the map data; it is gone when the
    // function returns, before the real host exists.
    engine::World probe;
    probe.SetData(std::make_unique<native::FileDataSource>(ctx.gameData));
    try {
        scenes::MapData data = scenes::LoadMapData(scene);
        // Entry 0 of the table is not counted as a level: 31 entries make levels 1 to 30 valid. An
        // omitted --level is not tested here, because Load picks it from the record.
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
    // Made an array explicitly, since a default json value would print as null instead of [] when
    // there is no deathmatch.
    nlohmann::json out = nlohmann::json::array();
    game::TDMPlayersHandlerScript* roster = gm.playerStatsHolder.get();
    if (!gm.isTdm || !roster) return out;
    // A copy in the scoreboard's order: looking leaves the match's lists as they are.
    for (auto [team, members] : {std::pair{"A", roster->TeamAPlayers}, std::pair{"B", roster->TeamBPlayers}}) {
        // Most kills first. The sort is stable, so players with equal kills keep their roster
        // order.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a->playerKills > b->playerKills; });
        for (const auto& m : members)
            out.push_back({{"name", m->playerName}, {"team", team}, {"kills", m->playerKills}, {"deaths", m->playerDeaths}});
    }
    return out;
}

// Collects the state at the moment of the call, for both the JSON output and PrintReadable. The
// keys set inside the controller branch are absent without a GameManager, so a reader must look at
// "controller" first. Renaming a key here means renaming it in PrintReadable too.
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
        // -1 says there is no weapon inventory, which slot 0 could not express.
        j["firstWeaponSlot"] = gm->playerWeapons ? gm->playerWeapons->firstWeapon : -1;
        j["MissionLevelText"] = gm->MissionLevelText ? gm->MissionLevelText->text : "";
        j["missionTimeSeconds"] = gm->missionTimeSeconds;
        // Silence is reported as an empty clip with volume 0, whatever volume the source is set
        // to. The test also guards against a missing source.
        bool playing = gm->gameMusic && gm->gameMusic->isPlaying();
        j["musicClip"] = playing ? gm->gameMusic->clip.name : "";
        j["musicVolume"] = playing ? gm->gameMusic->volume : 0.0f;
        j["isTdm"] = gm->isTdm;
        j["enemiesKilled"] = gm->levelBasedKills;
        j["objectiveText"] = gm->objcount ? gm->objcount->text : "";
        j["timerText"] = gm->timeText ? gm->timeText->text : "";
        // Ordinary missions and deathmatches keep separate start flags; either one counts.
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
        // The count lives in two places: a deathmatch keeps it on the instance, the other modes in
        // a static member.
        j["headshots"] = gm->isTdm ? gm->headShots : game::GameManager::headshotLvlScore;
        j["standings"] = Standings(*gm);
    }
    j["enemiesAlive"] = Standing("Enemy");
    j["friendsAlive"] = Standing("Friend");
    // Lists only buttons that pass WhyNotPressable, the same test PressTaps waits on, so hidden or
    // disabled ones do not appear.
    nlohmann::json buttons = nlohmann::json::array();
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        const std::string path = PathOf(b->gameObject());
        if (WhyNotPressable(path) == TapRefusal::None) buttons.push_back(path);
    }
    j["buttons"] = buttons;
    // A second music source beside the game manager's. Its two keys are missing when there is no
    // such source, and its volume is given even while it is silent.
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
    // Nested as panel, then path, then text. PrintReadable looks panels up here by the names in
    // activePanels.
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
std::string SimPrintable(const std::string& text) {
    // The cast keeps bytes of 0x80 and above from turning negative where char is signed, so a name
    // with accents still counts as plain.
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    // A newline in a name comes out as a backslash and an n inside quotes. The replace handler
    // substitutes invalid UTF-8, where the default handler would throw.
    return plain ? text : nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Prints from the JSON instead of the world, so both output forms show the same values. As j is
// const, operator[] cannot create a missing key and reading one is undefined behaviour; each key
// used here must therefore have been set by Summary.
void PrintReadable(const nlohmann::json& j) {
    std::cout << "scene            " << j["scene"].get<std::string>() << "\n";
    std::cout << "mode             " << j["currentGameMode"].get<std::string>();
    if (j["sniperOn"].get<bool>()) std::cout << " (standing in for " << j["ModeSniper"].get<std::string>() << ")";
    std::cout << "\n";
    std::cout << "squad            " << j["SquadNumber"].get<int>() << "\n";
    // Summary writes these keys only when there is a controller, so none of them may be read
    // outside this branch.
    if (j["controller"].get<bool>()) {
        std::cout << "title            " << j["MissionLevelText"].get<std::string>() << "\n";
        std::cout << "medkits          " << j["medKitsLeft"].get<int>() << "\n";
        std::cout << "auto-fire        " << (j["autoShoot"].get<bool>() ? "on" : "off") << "\n";
        std::cout << "aim assist       " << (j["autoAimAssist"].get<bool>() ? "on" : "off") << "\n";
        std::cout << "first weapon     slot " << j["firstWeaponSlot"].get<int>() << "\n";
        // fmt gives the shortest text that reads back to the same float, where the stream would
        // round to six digits.
        std::cout << "mission time     " << fmt::format("{}", j["missionTimeSeconds"].get<float>()) << " s\n";
        std::string clip = j["musicClip"].get<std::string>();
        std::cout << "music            " << (clip.empty() ? "none" : clip) << "\n";
        std::cout << "mission started  " << (j["missionStarted"].get<bool>() ? "yes" : "no") << "\n";
        std::cout << "objective        " << j["objectiveText"].get<std::string>() << "\n";
        std::cout << "timer            " << j["timerText"].get<std::string>() << "\n";
        std::cout << "enemies killed   " << j["enemiesKilled"].get<int>() << "\n";
        std::cout << "health           " << fmt::format("{}", j["playerHealth"].get<float>()) << "\n";
        std::cout << "headshots        " << j["headshots"].get<int>() << "\n";
        std::cout << "kill streak      " << j["killStreak"].get<int>() << "\n";
        if (j["isTdm"].get<bool>()) {
            std::cout << "score            " << j["playerScore"].get<int>() << " : " << j["enemyScore"].get<int>() << "\n";
            for (const auto& m : j["standings"])
                std::cout << "standing         " << m["team"].get<std::string>() << " " << SimPrintable(m["name"].get<std::string>())
                          << " " << m["kills"].get<int>() << " kills " << m["deaths"].get<int>() << " deaths\n";
        }
    } else {
        std::cout << "controller       none\n";
    }
    std::cout << "enemies alive    " << j["enemiesAlive"].get<int>() << "\n";
    std::cout << "friends alive    " << j["friendsAlive"].get<int>() << "\n";
    std::cout << "ads shown        " << j["adsShown"].size() << "\n";
    std::cout << "outcome          " << j["outcome"].get<std::string>() << "\n";
    std::cout << "coins            " << j["coins"].get<int>() << "\n";
    const std::string reward = j["rewardText"].get<std::string>();
    std::cout << "reward text      " << (reward.empty() ? "none" : SimPrintable(reward)) << "\n";
    // Each name in activePanels needs its entry in panelTexts, because the lookup does not test
    // for one.
    for (auto& p : j["activePanels"]) {
        std::cout << "panel            " << p.get<std::string>() << "\n";
        for (auto& [path, text] : j["panelTexts"][p.get<std::string>()].items())
            std::cout << "panel text       " << SimPrintable(path) << ": " << SimPrintable(text.get<std::string>()) << "\n";
    }
    for (auto& b : j["buttons"]) std::cout << "button           " << b.get<std::string>() << "\n";
    std::cout << "errors logged    " << j["errors"].get<int>() << "\n";
}

}  // namespace

// Only stores the options. No world exists until Start or Run has been called.
SimRun::SimRun(SimOptions options, Context& ctx) : o_(std::move(options)), ctx_(ctx) {}
// Defined here, where GameHost is a complete type, as destroying the held host requires.
SimRun::~SimRun() = default;

// Dereferences the host, so it may be called only once Load has created it.
engine::World& SimRun::world() { return host_->world(); }
// Counts from the first map load. Starting a further mission does not reset it, because
// StartFromMenu sets loadedAt_ once.
int64_t SimRun::framesSinceLoad() const { return int64_t(host_->world().frameCount() - loadedAt_); }
nlohmann::json SimRun::Summary() const { return fps::app::Summary(host_->world(), scene_); }

// The fixed-length path. RunSim calls Start itself when it goes on to PlayMissions instead of
// Play.
int SimRun::Run() {
    if (int code = Start(); code != kExitOk) return code;
    return Play();
}

int SimRun::Start() { return Load(); }

// Frames spent waiting for taps count towards the total. If the last press comes at frame 40 and
// --frames is 10, no further frame is stepped.
int SimRun::Play() {
    if (!loaded_) {
        std::cerr << "fps sim: no mission was loaded to play\n";
        return kExitInput;
    }
    if (int code = PressTaps(); code != kExitOk) return code;
    // Frames, not game time: an end panel stops the clock and the run still ends.
    while (framesSinceLoad() < o_.frames) world().Step();
    return kExitOk;
}

// The order keeps refusals cheap: arguments and taps first, then the locks, and only then the menu
// scene, which writes to the record. A step that fails has already printed its reason, so callers
// just pass the code on.
int SimRun::Load() {
    const SimOptions& o = o_;
    Context& ctx = ctx_;
    int refusal = kExitUsage;
    auto checked = CheckArguments(o, ctx, refusal);
    if (!checked) return refusal;
    // Parsed here only to refuse a bad tap before a world is built; PressTaps parses the text
    // again.
    for (const std::string& arg : o.taps) {
        std::string error;
        auto t = ParseTap(arg, kMaxFrames, error);
        if (!t) {
            std::cerr << "fps sim: " << error << "\n";
            return kExitUsage;
        }
        // Only a run of fixed length has a known last frame. With --frames 10 a tap at frame 10 is
        // accepted and one at 11 is refused.
        if (!o.play && t->frame && *t->frame > o.frames) {
            std::cerr << "fps sim: cannot press " << QuotedPath(t->path) << " at frame " << *t->frame
                      << ": the run ends at frame " << o.frames << " (--frames)\n";
            return kExitInput;
        }
    }
    // Both must be set before the lock checks below, since HighestOpenLevel and LockRefusal read
    // the mode from the member.
    scene_ = checked->scene;
    modeValue_ = int(checked->mode);

    // Done before any world is made, and again after the probe below, so that the host does not
    // start on what the probe left behind.
    game::ResetProcessState();
    // A folder without a record yet is judged on an empty one, so a refusal
    // leaves the folder as it was: opening the record would create it.
    if (o.play && !std::filesystem::exists(ctx.dataDir / native::kRecordFileName)) {
        engine::World probe;
        // LockRefusal and the lookups under it take no world argument, so the probe has to be the
        // current one while they run.
        probe.MakeCurrent();
        probe.SetData(std::make_unique<native::FileDataSource>(ctx.gameData));
        // Without --level the question is put for level 1; the actual level is chosen further down
        // from the host's record.
        const int refused = LockRefusal(o.level.value_or(1));
        game::ResetProcessState();
        if (refused != kExitOk) return refused;
    }
    host_ = std::make_unique<GameHost>(ctx, o.seed);
    engine::World& w = host_->world();
    // What the menu would select, and whether it may, before the menu scene
    // writes anything (its first run writes entries of its own).
    int level = o.level.value_or(1);
    // A deathmatch without --level stays at 1, since it has no levels to open.
    if (!o.level && checked->mode != game::GameMode::TDM) {
        auto open = HighestOpenLevel();
        if (!open) return kExitInput;
        level = *open;
    }
    // Asked of the host's record this time, and for an existing record this is the first check. A
    // run with --frames skips it and may start a locked mission.
    if (o.play)
        if (int refused = LockRefusal(level); refused != kExitOk) return refused;
    try {
        host_->ConfigureServices();
    } catch (const engine::DataError& e) {
        std::cerr << "fps sim: " << e.what() << "\n";
        return kExitInput;
    }
    // Comes after ConfigureServices so that the option has the last word over the configured fill.
    // CheckArguments has already shown that the text parses.
    if (!o.adFill.empty()) ads::AdService::Get().SetFill(*ads::Fill::Parse(o.adFill));
    // The menu scene starts, as at the start of the program.
    size_t logLines = w.log().lines().size();
    // The log's length was taken just before, so BuildFailure can tell this scene's lines from
    // older ones.
    w.LoadScene("MainMenu");
    if (auto why = BuildFailure(w, logLines, "MainMenu")) {
        std::cerr << "fps sim: the menu scene could not be built: " << *why << "\n";
        return kExitInput;
    }
    // Catches a load that left another scene active without BuildFailure finding a reason.
    if (w.activeScene() != "MainMenu") {
        std::cerr << "fps sim: the menu scene could not be built\n";
        return kExitInput;
    }
    return StartFromMenu(level);
}

// The lookup counts from 0 and levels count from 1, so index 29 means level 30, and no index at
// all means level 1. An empty result is different: the menu's data could not be read, the reason
// is already printed, and callers return kExitInput.
std::optional<int> SimRun::HighestOpenLevel() const {
    try {
        const int buttons = game::MenuData::Load().shop.levelButtons;
        auto index = game::HighestOpenLevelIndex(o_.map, game::GameMode(modeValue_), buttons);
        return index ? *index + 1 : 1;
    } catch (const engine::DataError& e) {
        std::cerr << "fps sim: " << e.what() << "\n";
        return std::nullopt;
    }
}

// Tests mode, map and level in that order, so the message names the first lock met. It prints the
// refusal itself and returns kExitOk when nothing is locked. It needs a current world with a data
// source, which Load provides first by the probe and later by the host.
int SimRun::LockRefusal(int level) const {
    const auto mode = game::GameMode(modeValue_);
    auto refuse = [](const std::string& why) {
        std::cerr << "fps sim: " << why << "\n";
        return kExitUsage;
    };
    if (!game::ModeOpen(mode))
        return refuse(fmt::format("mode {} is not open yet: the record has not opened it", game::ToString(mode)));
    if (!game::MapOpen(o_.map)) return refuse(fmt::format("map {} is not bought yet", o_.map));
    // Leaves before the menu data is read, so for a deathmatch this check does not depend on that
    // file.
    if (mode == game::GameMode::TDM) return kExitOk;  // a deathmatch has no levels to open
    const auto open = HighestOpenLevel();
    if (!open) return kExitInput;  // the menu's file, not the command line
    if (level > *open)
        return refuse(fmt::format("level {} of {} on map {} is not open yet (the highest open one is {})", level,
                                  game::ToString(mode), o_.map, *open));
    return kExitOk;
}

// Expects the menu scene to be active. It fills in the selection before asking for the map scene,
// because that scene starts from it, and it can serve later missions as well as the first.
int SimRun::StartFromMenu(int level) {
    engine::World& w = world();
    // The menu's own frames run before the selection is written, so whatever they do to it is
    // overwritten below.
    w.Step(o_.menuFrames);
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
        // True for levels 5, 10, 15 and so on; level 7 leaves it false.
        sel.sniperOn = level % 5 == 0;  // the menu's pre-decision; the map scene decides
    }

    size_t logLines = w.log().lines().size();
    auto load = engine::SceneManager::LoadSceneAsync(scene_);
    // The load is waited for by stepping the world, and the bound turns one that never finishes
    // into an error instead of a hang.
    for (int i = 0; i < kMaxLoadFrames && !load->isDone; ++i) w.Step();
    // Asked before the plain load test because it can name the cause, while the test below can
    // only say that the scene did not load.
    if (auto why = BuildFailure(w, logLines, scene_)) {
        std::cerr << "fps sim: the scene " << scene_ << " could not be built: " << *why << "\n";
        return kExitInput;
    }
    if (!load->isDone || load->failed || w.activeScene() != scene_) {
        std::cerr << "fps sim: the scene " << scene_ << " did not load\n";
        return kExitInput;
    }
    // Only the first load sets frame zero, the origin for --frames and for the @F of a tap.
    if (!loaded_) loadedAt_ = w.frameCount();
    loaded_ = true;
    ++menuStarts_;
    return kExitOk;
}

// Handles the taps in the order given, each starting at the frame where the previous one ended.
// The first that cannot be pressed ends the run, though earlier presses have already taken effect.
int SimRun::PressTaps() {
    engine::World& w = world();
    for (const std::string& arg : o_.taps) {
        std::string error;
        const TapRequest t = *ParseTap(arg, kMaxFrames, error);  // checked by Load
        if (t.frame) {
            // Time cannot run backwards, so a tap at 50 followed by one at 30 fails here. Equal
            // frames pass: two taps at 30 are pressed without a step between them.
            if (*t.frame < framesSinceLoad()) {
                std::cerr << "fps sim: cannot press " << QuotedPath(t.path) << " at frame " << *t.frame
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
            w.Step();
            // Waiting goes on while either limit is still open. With --frames 1 it gives up after
            // 600 frames, counting the step above; with --frames 2000 it can last until frame
            // 2000.
            for (int64_t waited = 1; (waited < kMaxWaitFrames || framesSinceLoad() < o_.frames) &&
                                 WhyNotPressable(t.path) != TapRefusal::None;
                 ++waited)
                w.Step();
        }
        // Tried even when the wait ran out, so the message gives the reason that holds at this
        // frame.
        const TapRefusal why = Press(t.path);
        if (why != TapRefusal::None) {
            std::cerr << "fps sim: cannot press " << QuotedPath(t.path) << " at frame " << framesSinceLoad()
                      << ": it is not an active, interactable button (" << Explain(why) << ")\n";
            return kExitInput;
        }
    }
    return kExitOk;
}

namespace {

// Without --frames each mission is printed as PlayMissions hands it over; with --frames there is
// one summary at the end, printed only if the whole run succeeded.
int RunSim(const SimOptions& o, Context& ctx) {
    SimRun run(o, ctx);
    if (o.play) {
        if (int code = run.Start(); code != kExitOk) return code;
        int index = 0;
        return run.PlayMissions([&](const nlohmann::json& mission) {
            ++index;
            // The indent of -1 keeps an object on one line, so several missions form one JSON
            // object per line. Invalid UTF-8 is replaced instead of throwing.
            if (o.json) std::cout << mission.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            else PrintMissionReport(mission, index, o.missions);
            // Flushed after each mission, so a program reading through a pipe sees it at once and
            // not when the buffer fills.
            std::cout << std::flush;
        });
    }
    if (int code = run.Run(); code != kExitOk) return code;
    nlohmann::json summary = run.Summary();
    // Added here because Summary describes the world and does not hold these two options.
    summary["seed"] = o.seed;
    summary["frames"] = o.frames;
    if (o.json) std::cout << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    else PrintReadable(summary);
    return kExitOk;
}

}  // namespace

// Returns the setup function that declares the options and stores the action to run. Parsing
// happens after setup has returned, so the variables bound to options are held by shared_ptr, and
// the action captures those pointers to keep them alive.
CommandSetup SimCommand() {
    return [](CLI::App& app, CommandRunner& run) {
        auto opts = std::make_shared<SimOptions>();
        CLI::App* sim = app.add_subcommand("sim", "Start a mission headless and report what the scene decided");
        sim->add_option("--mode", opts->mode,
                        "Mode by name: TDM, LevelBased, BombDiffuse, Grenade, Companion, TimeTrial (default LevelBased)");
        // Ranges the messages of CheckArguments explain are checked there.
        constexpr int kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
        AddNumberOption(*sim, "--map", opts->map, kIntMin, kIntMax, "Map number, 0 to 3 (default 0)");
        // A plain int for the parser to fill. The action copies it into the optional only if
        // --level was given, so that Load can tell a missing level from a chosen one.
        auto level = std::make_shared<int>(0);
        CLI::Option* levelOpt = AddNumberOption(*sim, "--level", *level, kIntMin, kIntMax,
                                                "Level number, from 1 (default: the highest open level; 1 in a deathmatch)");
        AddNumberOption(*sim, "--missions", opts->missions, kIntMin, kIntMax, "Missions to play in a row (default 1)");
        sim->add_option("--exit", opts->exit, "How the autopilot leaves the end panel: next, restart or home (default next)");
        sim->add_option("--skill", opts->skill, "The autopilot's skill: easy, normal or hard (default normal)");
        sim->add_option("--offers", opts->offers, "Offers that stop time: accept or decline (default decline)");
        sim->add_flag("--double", opts->pressDouble, "Press the double reward on the win panel");
        AddNumberOption(*sim, "--max-seconds", opts->maxSeconds, kIntMin, kIntMax,
                        "Game seconds after which a mission still running is left through Home (default 900)");
        AddNumberOption(*sim, "--frames", opts->frames, kIntMin, kIntMax,
                        "Frames to run after the map scene has loaded (default 1)");
        AddNumberOption(*sim, "--menu-frames", opts->menuFrames, kIntMin, kIntMax,
                        "Frames spent in the menu before the mission starts (default 1)");
        // The cast gives both bounds the type uint64_t; a plain 0 would be an int beside a 64-bit
        // maximum.
        AddNumberOption(*sim, "--seed", opts->seed, uint64_t(0), std::numeric_limits<uint64_t>::max(),
                        "Seed of the game's random draws, 0 to 18446744073709551615 (default 1)");
        sim->add_option("--ad-fill", opts->adFill, "Ad fill for this run: always, never or 1/k (default: data/services.json)");
        // One value per --tap, so the next word is not swallowed as another path. TakeAll keeps
        // every repetition in the order typed, which PressTaps follows.
        sim->add_option("--tap", opts->taps,
                        "Press the button at PATH as soon as it can be pressed, or with @F at frame F after the map "
                        "scene loaded; repeat for more presses, in order")
            ->type_name("PATH[@F]")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        sim->add_flag("--json", opts->json, "One JSON object on standard output");
        auto report = std::make_shared<SimReportOptions>();
        // The lower bound of 1 matters: the action takes 0 runs to mean that --report was not
        // given.
        CLI::Option* reportOpt = AddNumberOption(
            *sim, "--report", report->runs, 1, kMaxReportRuns,
            "Tuning report: play each level N times (seeds 1 to N), one fps sim process per run, and sum them per level");
        sim->add_option("--levels", report->levels, "With --report: the levels A-B to play (default: --level alone)")
            ->needs(reportOpt);
        sim->add_option("--svg", report->svg, "With --report: draw win rate and duration by level into FILE")
            ->needs(reportOpt);
        AddNumberOption(*sim, "--jobs", report->jobs, 1, kMaxReportJobs,
                        "With --report: runs at once (default: one per core)")
            ->needs(reportOpt);
        // A report plays whole missions, so a fixed length, single presses or a mission count are
        // refused at parsing instead of being ignored.
        reportOpt->excludes("--frames")->excludes("--tap")->excludes("--missions");
        CLI::Option* framesOpt = sim->get_option("--frames");
        run = [opts, report, level, levelOpt, framesOpt, sim](Context& ctx) {
            if (levelOpt->count() > 0) opts->level = *level;
            // It is the presence of --frames that decides, not its value: giving --frames 1, the
            // default, still turns play off.
            opts->play = framesOpt->count() == 0;
            if (report->runs == 0) return RunSim(*opts, ctx);
            report->mode = opts->mode;
            report->map = opts->map;
            // Here a missing --level means 1, not the highest open level as in a single run.
            report->level = opts->level.value_or(1);
            report->json = opts->json;
            // Forwards only options that were given, so each run otherwise keeps its own defaults.
            // For example, --skill hard becomes the two arguments "--skill" and "hard".
            auto pass = [&](CLI::Option* given, const char* name, const std::string& value) {
                if (given->count() == 0) return;
                report->simArgs.push_back(name);
                if (!value.empty()) report->simArgs.push_back(value);
            };
            // These are taken as text from the parser, so numbers and words go through the same
            // path.
            for (const char* name : {"--ad-fill", "--skill", "--offers", "--exit", "--max-seconds", "--menu-frames"}) {
                CLI::Option* given = sim->get_option(name);
                pass(given, name, given->as<std::string>());
            }
            // A flag takes no value, so the empty text makes pass add the name alone.
            pass(sim->get_option("--double"), "--double", "");
            return RunSimReport(*report, ctx);
        };
    };
}

}  // namespace fps::app
