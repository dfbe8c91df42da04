#include "app/MenuCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Numbers.h"
#include "sim/Tap.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "scenes/Widgets.h"

namespace fps::app {

namespace {

// How long a press without a frame waits for its button after the previous press.
constexpr int kMaxWaitFrames = 600;
constexpr int64_t kMaxFrames = 1'000'000;  // about four and a half hours of play

struct MenuOptions {
    std::vector<std::string> taps;
    int frames = 1;
    uint64_t seed = 1;
    bool json = false;
};

// Names and texts come from the record too (the player's name): bytes that are
// not UTF-8 are shown replaced rather than stopping the output.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

int Usage(const std::string& what) {
    std::cerr << "fps menu: " << what << "\n";
    return kExitUsage;
}

nlohmann::json WhatTheMenuShows(engine::World& w) {
    nlohmann::json j;
    nlohmann::json panels = nlohmann::json::array();
    for (auto* obj : engine::FindGameObjectsWithTag(scenes::kPanelTag)) panels.push_back(PathOf(obj));
    for (auto* obj : engine::FindGameObjectsWithTag(scenes::kInputBlockerTag)) panels.push_back(PathOf(obj));
    j["panels"] = panels;
    nlohmann::json texts = nlohmann::json::object();
    for (auto* t : engine::FindObjectsOfType<engine::Text>())
        if (t->enabled()) texts[PathOf(t->gameObject())] = t->text;
    j["texts"] = texts;
    nlohmann::json buttons = nlohmann::json::array();
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
        if (b->enabled()) buttons.push_back({{"path", PathOf(b->gameObject())}, {"interactable", b->interactable}});
    j["buttons"] = buttons;
    const std::string loading = w.pendingLoadScene();
    j["loading"] = loading.empty() ? nlohmann::json(nullptr) : nlohmann::json(loading);
    j["coins"] = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    j["frame"] = w.frameCount();
    j["errors"] = w.log().Count(engine::LogLevel::Error);
    j["opened"] = w.app().openedUrls;  // outbound links the walk opened, oldest first
    j["quit"] = w.quitRequested();      // the game asked to close (the exit dialog's yes)
    return j;
}

void PrintReadable(const nlohmann::json& j) {
    std::cout << "loading  " << (j["loading"].is_null() ? std::string("none") : j["loading"].get<std::string>())
              << "\n";
    std::cout << "coins    " << j["coins"].get<int>() << "\n";
    std::cout << "errors   " << j["errors"].get<int>() << "\n";
    if (j["quit"].get<bool>()) std::cout << "quit     yes\n";
    for (auto& url : j["opened"]) std::cout << "opened   " << Dump(url) << "\n";
    std::cout << "panels\n";
    for (auto& p : j["panels"]) std::cout << "  " << p.get<std::string>() << "\n";
    std::cout << "texts\n";
    for (auto& [path, text] : j["texts"].items()) std::cout << "  " << path << "  " << Dump(text) << "\n";
    std::cout << "buttons\n";
    for (auto& b : j["buttons"])
        std::cout << "  " << b["path"].get<std::string>()
                  << (b["interactable"].get<bool>() ? "" : "  (not interactable)") << "\n";
}

int RunMenu(const MenuOptions& o, Context& ctx) {
    std::vector<TapRequest> taps;
    for (const std::string& arg : o.taps) {
        std::string error;
        auto t = ParseTap(arg, kMaxFrames, error);
        if (!t) return Usage(error);
        taps.push_back(*t);
    }

    game::ResetProcessState();
    GameHost host(ctx, o.seed);
    engine::World& w = host.world();
    try {
        host.ConfigureServices();
        const size_t logLines = w.log().lines().size();
        w.LoadScene("MainMenu");
        // A refused data file is an error of the run, not an empty menu.
        if (auto why = SceneBuildFailure(w, logLines, "MainMenu")) {
            std::cerr << "fps menu: the menu scene could not be built: " << *why << "\n";
            return kExitInput;
        }
    } catch (const engine::DataError& e) {
        std::cerr << "fps menu: " << e.what() << "\n";
        return kExitInput;
    }
    if (w.activeScene() != "MainMenu") {
        std::cerr << "fps menu: the menu scene could not be built\n";
        return kExitInput;
    }
    // Frames of the menu scene count from its build; its first frame runs every start.
    const long built = w.frameCount();
    auto menuFrame = [&] { return int64_t(w.frameCount() - built); };
    auto refuse = [](const std::string& path, TapRefusal why) {
        // Quoted as JSON, so a path with control characters cannot garble the terminal.
        std::cerr << "fps menu: cannot press " << QuotedPath(path)
                  << ": it is not an active, interactable button (" << Explain(why) << ")\n";
        return kExitInput;
    };

    // A press started a load or quit the game: the walk ends there.
    bool stopped = false;
    auto over = [&] { return w.loadPending() || w.quitRequested(); };
    size_t pressed = 0;
    for (const TapRequest& t : taps) {
        if (t.frame) {
            if (*t.frame < menuFrame()) {
                std::cerr << "fps menu: cannot press " << QuotedPath(t.path) << " at frame " << *t.frame
                          << ": the menu is already at frame " << menuFrame() << "\n";
                return kExitInput;
            }
            while (menuFrame() < *t.frame && !over()) w.Step();
        } else {
            // At least one frame after the menu's build or the previous press, as taps are.
            WaitUntilPressable(w, t.path, [&](int64_t waited) { return waited < kMaxWaitFrames && !over(); });
        }
        if (over()) {
            stopped = true;
            break;
        }
        const TapRefusal why = Press(t.path);
        if (why != TapRefusal::None) return refuse(t.path, why);
        ++pressed;
        if (over()) {
            stopped = true;
            break;
        }
    }
    // A closed game takes no more presses; say so rather than drop them unseen.
    if (w.quitRequested() && pressed < taps.size())
        std::cerr << "fps menu: the game quit; " << taps.size() - pressed << " later press"
                  << (taps.size() - pressed == 1 ? " was" : "es were") << " not made\n";
    if (!stopped) {
        if (taps.empty() && o.frames == 0) w.Step();  // the menu's start, at least
        for (int i = 0; i < o.frames && !over(); ++i) w.Step();
    }

    const nlohmann::json shown = WhatTheMenuShows(w);
    if (o.json) std::cout << Dump(shown) << "\n";
    else PrintReadable(shown);
    return kExitOk;
}

}  // namespace

CommandSetup MenuCommand() {
    return [](CLI::App& app, CommandRunner& run) {
        auto opts = std::make_shared<MenuOptions>();
        CLI::App* menu = app.add_subcommand("menu", "Build the menu on the saved record, press buttons, print what it shows");
        menu->add_option("--tap", opts->taps,
                         "Press the button at PATH, as soon as it can be pressed, or with @F at frame F of the menu; "
                         "repeat for more presses, in order")
            ->type_name("PATH[@F]")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        AddNumberOption(*menu, "--frames", opts->frames, 0, int(kMaxFrames), "Frames to run after the last press (default 1)");
        AddNumberOption(*menu, "--seed", opts->seed, uint64_t(0), std::numeric_limits<uint64_t>::max(),
                        "Seed of the game's random draws (default 1)");
        menu->add_flag("--json", opts->json, "One JSON object on standard output");
        run = [opts](Context& ctx) { return RunMenu(*opts, ctx); };
    };
}

}  // namespace fps::app
