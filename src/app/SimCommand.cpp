/*
 * Registers the `sim` subcommand and carries it out. Parsing fills shared option objects, and the
 * runner stored beside them then picks one of three paths: whole missions, a check of the map
 * scene after some frames, or the tuning report, which starts this command again as child
 * processes. The first two go through a SimRun built on the data folder, whose Start or Run must
 * give kExitOk before any result is asked for. Results arrive as JSON objects, and the readable
 * and the --json output are both made from the same object.
 */
#include "app/SimCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "app/GameHost.h"
#include "app/SimReport.h"
#include "native/FileDataSource.h"
#include "native/RecordFile.h"
#include "packages/ads/AdService.h"

namespace fps::app {

FolderSimHost::FolderSimHost(Context& ctx) : ctx_(ctx) {}
// Defined here, where GameHost is a complete type: the header only declares it, and destroying the
// unique_ptr needs the full class.
FolderSimHost::~FolderSimHost() = default;

// Makes a new source at each call, and the caller owns it.
std::unique_ptr<engine::DataSource> FolderSimHost::OpenData() const {
    return std::make_unique<native::FileDataSource>(ctx_.gameData);
}

// Asks only whether the record file is there; it is not opened, so a damaged record counts as
// present too.
bool FolderSimHost::HasRecord() const { return std::filesystem::exists(ctx_.dataDir / native::kRecordFileName); }

// The world is reached through the GameHost kept in host_, so the reference is good only while
// that host lives. A second call puts a new host in its place, and references from the first call
// must not be used after it.
engine::World& FolderSimHost::StartWorld(uint64_t seed) {
    host_ = std::make_unique<GameHost>(ctx_, seed);
    return host_->world();
}

// The base list in the class, not the order written here, makes folderHost exist before MissionSim
// receives it. Swapping the two bases there would hand MissionSim a host that is not yet
// constructed.
SimRun::SimRun(SimOptions options, Context& ctx)
    : FolderSimHostHolder(ctx), MissionSim(std::move(options), folderHost, std::cerr) {}

// Reads `m` through the const operator[], which adds nothing for a missing key but requires the
// key to exist, so a mission must carry each field printed here. A field of the wrong type makes
// get throw.
void PrintMissionReport(const nlohmann::json& m, int index, int count) {
    // Pads the label to 17 columns, the width PrintReadable spells out by hand: "map" is followed
    // by 14 spaces, "achievements" by 5.
    auto line = [](const char* label, const std::string& value) { std::cout << fmt::format("{:<17}{}\n", label, value); };
    if (count > 1) std::cout << fmt::format("mission {} of {}\n", index, count);
    line("mode", m["mode"].get<std::string>() + (m["sniper"].get<bool>() ? " (sniper level)" : ""));
    line("map", std::to_string(m["map"].get<int>()));
    line("level", std::to_string(m["level"].get<int>()));
    line("outcome", m["outcome"].get<std::string>());
    line("game time", fmt::format("{:.1f} s", m["gameSeconds"].get<double>()));
    line("kills", std::to_string(m["kills"].get<int>()));
    line("headshots", std::to_string(m["headshots"].get<int>()));
    line("deaths", std::to_string(m["deaths"].get<int>()));
    line("medkits used", std::to_string(m["medkitsUsed"].get<int>()));
    const auto& p = m["pickups"];
    line("pickups", fmt::format("{} coins, {} medkits, {} grenades, {} guns", p["coins"].get<int>(),
                                p["medkits"].get<int>(), p["grenades"].get<int>(), p["guns"].get<int>()));
    line("coins", fmt::format("{} -> {}", m["coinsBefore"].get<int>(), m["coinsAfter"].get<int>()));
    const std::string reward = m["rewardText"].get<std::string>();
    // Dumped as a JSON string so that a line break in the text shows as an escape and the report
    // keeps one line per field. Bytes that are not valid UTF-8 are replaced, where the default
    // handler would throw.
    line("reward text", reward.empty() ? "none" : nlohmann::json(reward).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::string opened;
    // The separator goes in front of each entry except the first, so two entries read "a = 1, b =
    // 2" with nothing trailing, and an empty string afterwards means there were no entries.
    for (const auto& [key, value] : m["opened"].items()) opened += (opened.empty() ? "" : ", ") + key + " = " + std::to_string(value.get<int>());
    line("opened", opened.empty() ? "nothing" : opened);
    std::string ads;
    for (const auto& a : m["adsShown"]) ads += fmt::format("{}{} at {}", ads.empty() ? "" : ", ", a["kind"].get<std::string>(), a["placement"].get<int>());
    line("ads shown", ads.empty() ? "none" : ads);
    std::string unlocked;
    for (const auto& a : m["achievements"]) unlocked += (unlocked.empty() ? "" : ", ") + a.get<std::string>();
    line("achievements", unlocked.empty() ? "none" : unlocked);
    // Read as 64 bits unsigned because --seed takes that whole range; an int would cut large seeds
    // short.
    line("seed", std::to_string(m["seed"].get<uint64_t>()));
    std::string walk;
    for (const auto& path : m["menuPath"]) walk += (walk.empty() ? "" : ", ") + path.get<std::string>();
    // menuFrames is read only when the mission was reached through the menu.
    line("menu walk", walk.empty() ? "none (started from the end panel)"
                                   : fmt::format("{} ({} frames)", walk, m["menuFrames"].get<int64_t>()));
}

namespace {

// Returns plain text as it is, and text with a control character as a quoted JSON string, so it
// cannot break the line layout. The cast matters for UTF-8: byte 0xC3 is 195 as unsigned but -61
// as a signed char, which would pass for a control character and get accented names quoted.
std::string SimPrintable(const std::string& text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    return plain ? text : nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Prints the scene check's summary. The fields of the mission are read only when `controller` is
// true, so a scene without one may leave them out; the fields outside that branch have to be there
// in either case.
void PrintReadable(const nlohmann::json& j) {
    std::cout << "scene            " << j["scene"].get<std::string>() << "\n";
    std::cout << "mode             " << j["currentGameMode"].get<std::string>();
    if (j["sniperOn"].get<bool>()) std::cout << " (standing in for " << j["ModeSniper"].get<std::string>() << ")";
    std::cout << "\n";
    std::cout << "squad            " << j["SquadNumber"].get<int>() << "\n";
    if (j["controller"].get<bool>()) {
        std::cout << "title            " << j["MissionLevelText"].get<std::string>() << "\n";
        std::cout << "medkits          " << j["medKitsLeft"].get<int>() << "\n";
        std::cout << "auto-fire        " << (j["autoShoot"].get<bool>() ? "on" : "off") << "\n";
        std::cout << "aim assist       " << (j["autoAimAssist"].get<bool>() ? "on" : "off") << "\n";
        std::cout << "first weapon     slot " << j["firstWeaponSlot"].get<int>() << "\n";
        // fmt writes the shortest decimal that reads back as the same float, where the stream
        // would round to six significant digits.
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
        // Scores and standings are looked up only for a team deathmatch, so other modes need not
        // supply them.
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
    for (auto& p : j["activePanels"]) {
        std::cout << "panel            " << p.get<std::string>() << "\n";
        // The panel's name is the key into panelTexts. The lookup is const, so each active panel
        // needs an entry there, even an empty one.
        for (auto& [path, text] : j["panelTexts"][p.get<std::string>()].items())
            std::cout << "panel text       " << SimPrintable(path) << ": " << SimPrintable(text.get<std::string>()) << "\n";
    }
    for (auto& b : j["buttons"]) std::cout << "button           " << b.get<std::string>() << "\n";
    std::cout << "errors logged    " << j["errors"].get<int>() << "\n";
}

// Runs one sim in this process and returns its exit code. With `play` set, the code of
// PlayMissions is the result and missions are printed as they come in; otherwise a single summary
// is printed after the frames have run.
int RunSim(const SimOptions& o, Context& ctx) {
    SimRun run(o, ctx);
    if (o.play) {
        // A start that fails returns here, before a report is printed, so standard output gets
        // nothing from this function.
        if (int code = run.Start(); code != kExitOk) return code;
        int index = 0;
        return run.PlayMissions([&](const nlohmann::json& mission) {
            // Counted before printing, so the first of three missions reads "mission 1 of 3".
            ++index;
            // Compact form keeps each mission on one line. The tuning report relies on this:
            // ReadRun splits a child's output at line breaks and accepts exactly one line that is
            // not blank.
            if (o.json) std::cout << mission.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            else PrintMissionReport(mission, index, o.missions);
            // Flushed per mission, so a reader on a pipe sees each one when it ends and not when
            // the buffer fills.
            std::cout << std::flush;
        });
    }
    if (int code = run.Run(); code != kExitOk) return code;
    nlohmann::json summary = run.Summary();
    // The seed and frame count asked for are added here to make the JSON output complete in
    // itself; PrintReadable does not show them.
    summary["seed"] = o.seed;
    summary["frames"] = o.frames;
    if (o.json) std::cout << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    else PrintReadable(summary);
    return kExitOk;
}

}  // namespace

// Returns the function that adds the options and sets `run`. CLI11 keeps references to the
// variables the options fill, and the runner reads them after this function has returned, so they
// live in shared_ptrs that the runner captures. A plain local bound to an option would dangle by
// then.
CommandSetup SimCommand() {
    return [](CLI::App& app, CommandRunner& run) {
        auto opts = std::make_shared<SimOptions>();
        CLI::App* sim = app.add_subcommand("sim", "Start a mission headless and report what the scene decided");
        sim->add_option("--mode", opts->mode,
                        "Mode by name: TDM, LevelBased, BombDiffuse, Grenade, Companion, TimeTrial (default LevelBased)");
        // Ranges the messages of CheckArguments explain are checked there.
        constexpr int kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
        AddNumberOption(*sim, "--map", opts->map, kIntMin, kIntMax, "Map number, 0 to 3 (default 0)");
        // Parsed into an int of its own, since opts->level is optional: whether --level was typed
        // is asked of the option later, which keeps "not given" apart from any number.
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
        AddNumberOption(*sim, "--seed", opts->seed, uint64_t(0), std::numeric_limits<uint64_t>::max(),
                        "Seed of the game's random draws, 0 to 18446744073709551615 (default 1)");
        sim->add_option("--ad-fill", opts->adFill, "Ad fill for this run: always, never or 1/k (default: data/services.json)");
        // One value per --tap, with all repeats kept: "--tap A --tap B@5" gives two entries in
        // that order. Without TakeAll a repeated option would be refused.
        sim->add_option("--tap", opts->taps,
                        "Press the button at PATH as soon as it can be pressed, or with @F at frame F after the map "
                        "scene loaded; repeat for more presses, in order")
            ->type_name("PATH[@F]")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        // Gun 0 is a real choice, so the 0 here cannot stand for "not given"; the runner asks
        // gunOpt for its count instead.
        auto gun = std::make_shared<int>(0);
        CLI::Option* gunOpt = AddNumberOption(*sim, "--gun", *gun, kIntMin, kIntMax,
                                              "Equip gun N on the menu's gun tab before the mission (default: "
                                              "the gun equipped already, gun 0 at the start of the program)");
        sim->add_flag("--buy", opts->buyGun, "With --gun: buy that gun on the gun tab first when it is not owned")
            ->needs(gunOpt);
        sim->add_flag("--buy-map", opts->buyMap, "Buy the asked map through its purchase pop-up first when it is not bought");
        sim->add_flag("--json", opts->json, "One JSON object on standard output");
        auto report = std::make_shared<SimReportOptions>();
        // The lowest value accepted is 1, so `runs` still being 0 after parsing means that
        // --report was not typed. The runner depends on that.
        CLI::Option* reportOpt = AddNumberOption(
            *sim, "--report", report->runs, 1, kMaxReportRuns,
            "Tuning report: play each level N times (seeds 1 to N), one fps sim process per run, and sum them per level");
        sim->add_option("--levels", report->levels, "With --report: the levels A-B to play (default: --level alone)")
            ->needs(reportOpt);
        sim->add_option("--svg", report->svg, "With --report: draw win rate and duration by level into FILE")
            ->needs(reportOpt);
        // A typed value is at least 1; the default of 0 stays only when the option is absent, and
        // ReportCheck then uses the number of cores.
        AddNumberOption(*sim, "--jobs", report->jobs, 1, kMaxReportJobs,
                        "With --report: runs at once (default: one per core)")
            ->needs(reportOpt);
        // A report's run is one whole mission: --frames would turn it into a scene check, and
        // --missions could print several reports where ReadRun takes one. The names are looked up
        // at this moment, so these options must be added before this line.
        reportOpt->excludes("--frames")->excludes("--tap")->excludes("--missions");
        CLI::Option* framesOpt = sim->get_option("--frames");
        // The scene check loads its map without the menu, and a report's runs
        // start on fresh records: neither has a gun tab or coins to walk with.
        for (const char* walkOnly : {"--gun", "--buy", "--buy-map"}) {
            framesOpt->excludes(walkOnly);
            reportOpt->excludes(walkOnly);
        }
        // Runs after parsing, when the counts of the options are known. The captured option
        // pointers belong to the CLI::App, which therefore has to outlive the runner.
        run = [opts, report, level, levelOpt, gun, gunOpt, framesOpt, sim](Context& ctx) {
            if (levelOpt->count() > 0) opts->level = *level;
            if (gunOpt->count() > 0) opts->gun = *gun;
            // Giving --frames at all selects the scene check, even "--frames 1", which equals the
            // default.
            opts->play = framesOpt->count() == 0;
            if (report->runs == 0) return RunSim(*opts, ctx);
            report->mode = opts->mode;
            report->map = opts->map;
            // Without --level a report starts from level 1, not from the highest open level as a
            // single mission does, because its runs use records prepared for them.
            report->level = opts->level.value_or(1);
            report->json = opts->json;
            // Adds an option to every child's command line only if it was typed, so the child's
            // own defaults hold for the rest. "--skill hard" becomes the two arguments "--skill"
            // and "hard"; an empty value adds the name alone.
            auto pass = [&](CLI::Option* given, const char* name, const std::string& value) {
                if (given->count() == 0) return;
                report->simArgs.push_back(name);
                if (!value.empty()) report->simArgs.push_back(value);
            };
            // Mode, map, level and seed are absent on purpose: RunSimReport writes them for each
            // run, and ReportCheck refuses them in simArgs.
            for (const char* name : {"--ad-fill", "--skill", "--offers", "--exit", "--max-seconds", "--menu-frames"}) {
                CLI::Option* given = sim->get_option(name);
                pass(given, name, given->as<std::string>());
            }
            // A flag's stored value reads as a word such as "true", which the child would take for
            // a stray argument, so only the name is passed.
            pass(sim->get_option("--double"), "--double", "");
            return RunSimReport(*report, ctx);
        };
    };
}

}  // namespace fps::app
