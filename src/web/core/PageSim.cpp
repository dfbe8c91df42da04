/*
 * Runs one headless mission from a JSON string of arguments and returns its report or an error as
 * JSON, and holds an optional autopilot that can be switched on, stepped and switched off.
 * RunPageSim has the arguments checked before it touches any game state, then lets a MissionSim
 * play in a world that PageSimHost builds. That host also installs the process-wide analytics sink
 * and games service store, and its destructor takes them out again. Only after both have been torn
 * down is the process's game state reset, whether the run succeeded or not.
 */
#include "web/core/PageSim.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/DataFile.h"
#include "engine/PrefsStore.h"
#include "engine/World.h"
#include "game/state/PlaySelection.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/gameservices/PlayServices.h"
#include "packages/touch/TouchInput.h"
#include "scenes/Scenes.h"
#include "sim/MissionSim.h"

namespace web {

namespace {

using fps::app::autopilot::Autopilot;

// Analytics of the page's sim go nowhere: its run is no play of the player's.
class PageSimNoEvents : public analytics::EventSink {
public:
    void Write(const analytics::AnalyticsEvent&) override {}
};

// The games service's state of the sim's run, in memory and starting empty.
class PageSimServiceState : public gameservices::StateStore {
public:
    gameservices::ServiceState Load() override { return {}; }
    void Save(const gameservices::ServiceState&) override {}
};

// The sim's host inside the page: the bundled data, a record in memory.
class PageSimHost : public fps::app::SimHost {
public:
    // Keeps a reference to the data, not a copy, so the source passed in must outlive the host.
    PageSimHost(const engine::MemoryDataSource& data, engine::Date today) : data_(data), today_(today) {}
    ~PageSimHost() override {
        // Without a StartWorld call nothing was installed, so there is nothing to undo.
        if (!world_) return;
        world_->MakeCurrent();
        world_->Quit();
        // Cleared only after Quit, so events written while the world quits still land in the
        // discarding sink. The world itself is destroyed after this body, as a member.
        analytics::AnalyticsService::Get().SetSink(nullptr);
        gameservices::PlayServices::Get().SetStore(nullptr);
    }
    std::unique_ptr<engine::DataSource> OpenData() const override {
        // Each call hands out a copy of its own, so the sim's world owns its source and the shared
        // one stays with the caller.
        return std::make_unique<engine::MemoryDataSource>(data_);
    }
    bool HasRecord() const override { return false; }
    engine::World& StartWorld(uint64_t seed) override {
        world_ = std::make_unique<engine::World>(engine::WorldOptions{seed});
        world_->MakeCurrent();
        world_->app().today = today_;
        world_->SetData(OpenData());
        world_->SetPrefs(std::make_unique<engine::PrefsStore>());
        analytics::AnalyticsService::Get().SetSink(std::make_shared<PageSimNoEvents>());
        gameservices::PlayServices::Get().SetStore(std::make_shared<PageSimServiceState>());
        scenes::RegisterAllScenes();
        return *world_;
    }

private:
    const engine::MemoryDataSource& data_;
    engine::Date today_;
    std::unique_ptr<engine::World> world_;
};

// One line without indentation. Bytes that are not valid UTF-8 become the replacement character,
// where the default handler would throw.
std::string PageSimDump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PageSimError(const std::string& message, int exit) {
    return PageSimDump({{"error", message}, {"exit", exit}});
}

// A whole number of T's range at `key`, when there is one.
template <typename T>
bool PageSimWhole(const nlohmann::json& args, const char* key, T& target, std::string& error) {
    auto it = args.find(key);
    // A missing key counts as success and leaves the target at the default it came with.
    if (it == args.end()) return true;
    bool fits = false;
    // Tested first because the library's is_number_integer is also true for unsigned values. A
    // number written as 3.0 is a float, matches neither branch and is refused.
    if (it->is_number_unsigned()) {
        fits = it->get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max());
    } else if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        // The v < 0 test comes before the cast because a negative number cast to unsigned turns
        // huge and would fail the upper bound. For an int, -5 passes here; for an unsigned seed it
        // fails the lower bound of 0.
        fits = v >= int64_t(std::numeric_limits<T>::min()) && (v < 0 || uint64_t(v) <= uint64_t(std::numeric_limits<T>::max()));
    }
    if (!fits) {
        error = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    target = it->get<T>();
    return true;
}

// The options fps sim would be given; false with `error` naming the argument.
bool PageSimOptions(const nlohmann::json& args, fps::app::SimOptions& o, std::string& error) {
    static const std::set<std::string> kKnown = {"seed",  "mode",   "map",       "level",      "skill",
                                                 "exit",  "offers", "double",    "maxSeconds", "menuFrames",
                                                 "adFill", "gun",   "buy",       "buyMap"};
    if (!args.is_object()) {
        error = "the arguments are not a JSON object";
        return false;
    }
    // Every name is checked before a value is read, so a misspelled key is refused rather than
    // silently ignored. A new option needs its name in kKnown as well as its read below.
    for (const auto& [key, value] : args.items()) {
        if (!kKnown.contains(key)) {
            // Dumping the key as JSON puts it in quotes and escapes it.
            error = "unknown argument " + nlohmann::json(key).dump();
            return false;
        }
    }
    auto whole = [&](const char* key, auto& target) { return PageSimWhole(args, key, target, error); };
    auto text = [&](const char* key, std::string& target) {
        auto it = args.find(key);
        if (it == args.end()) return true;
        if (!it->is_string()) {
            error = std::string("\"") + key + "\" must be a text";
            return false;
        }
        target = it->get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& target) {
        auto it = args.find(key);
        if (it == args.end()) return true;
        if (!it->is_boolean()) {
            error = std::string("\"") + key + "\" must be true or false";
            return false;
        }
        target = it->get<bool>();
        return true;
    };
    // Read into locals first and copied over only when the key is present, so a missing key leaves
    // the options' own value instead of this 0.
    int level = 0, gun = 0;
    // The chain stops at the first argument that does not fit, so the error names that one. The
    // options may be partly filled by then and are of no use after a false.
    if (!whole("seed", o.seed) || !text("mode", o.mode) || !whole("map", o.map) || !whole("level", level) ||
        !text("skill", o.skill) || !text("exit", o.exit) || !text("offers", o.offers) || !flag("double", o.pressDouble) ||
        !whole("maxSeconds", o.maxSeconds) || !whole("menuFrames", o.menuFrames) || !text("adFill", o.adFill) ||
        !whole("gun", gun) || !flag("buy", o.buyGun) || !flag("buyMap", o.buyMap))
        return false;
    if (args.contains("level")) o.level = level;
    if (args.contains("gun")) o.gun = gun;
    if (o.buyGun && !o.gun) {
        error = "\"buy\" needs \"gun\"";
        return false;
    }
    return true;
}

}  // namespace

// A refused skill or unreadable settings leave a pilot that is already on as it was, since both
// are settled before the new one is put in place.
bool PagePilot::On(const std::string& skill, uint64_t seed, std::string& error) {
    fps::app::autopilot::Options options;
    auto parsed = fps::app::autopilot::ParseSkill(skill);
    if (!parsed) {
        error = "the autopilot's skill \"" + skill + "\" is not easy, normal or hard";
        return false;
    }
    options.skill = *parsed;
    options.seed = seed;
    try {
        pilot_.emplace(options, fps::app::autopilot::LoadSettings());
    } catch (const engine::DataError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The controls are released while the pilot still exists; a reset alone would not ask it to let
// go. Does nothing when no pilot is on.
void PagePilot::Off() {
    if (pilot_) pilot_->ReleaseControls();
    pilot_.reset();
}

void PagePilot::Step() {
    if (pilot_) pilot_->Step();
}

std::string RunPageSim(const std::string& argsJson, const engine::MemoryDataSource& data, engine::Date today,
                       bool& gameReset) {
    gameReset = false;
    // With exceptions turned off, text that does not parse gives a discarded value, which is
    // tested below.
    const nlohmann::json args = nlohmann::json::parse(argsJson, nullptr, false);
    fps::app::SimOptions o;
    // Fixed for the page: none of these three is among the known argument names, so the caller
    // cannot change them.
    o.play = true;
    o.json = true;
    o.missions = 1;
    std::string error;
    if (args.is_discarded()) return PageSimError("the arguments are not JSON", fps::app::kExitUsage);
    if (!PageSimOptions(args, o, error)) return PageSimError(error, fps::app::kExitUsage);
    // Set before the host exists, because from here on the run may change process-wide state. The
    // two refusals above return with it still false.
    gameReset = true;
    std::ostringstream err;
    nlohmann::json report;
    int code = fps::app::kExitOk;
    {
        // The host is declared before the run that uses it, so the run is destroyed first. The
        // enclosing block ends both before the reset below, which would otherwise happen under a
        // live world.
        PageSimHost host(data, today);
        fps::app::MissionSim run(o, host, err);
        code = run.Start();
        // Missions are played only after a good start. The callback keeps the latest report, and
        // one mission was asked for.
        if (code == fps::app::kExitOk) code = run.PlayMissions([&](const nlohmann::json& m) { report = m; });
    }
    game::ResetProcessState();
    if (code != fps::app::kExitOk || report.is_null()) {
        // The sim's messages went to the string stream; their trailing line breaks are cut so the
        // text fits the error field.
        std::string message = err.str();
        while (!message.empty() && message.back() == '\n') message.pop_back();
        return PageSimError(message.empty() ? "the mission did not end" : message, code);
    }
    return PageSimDump(report);
}

}  // namespace web
