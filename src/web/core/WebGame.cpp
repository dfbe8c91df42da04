/*
 * Runs one game world for the page, from boot through timed ticks to shutdown. Boot assembles a
 * world in a local variable and hands it to world_ once the menu stands, so world_ being set is
 * what the other methods take as "running". Advance turns the page's clock into ticks, letting the
 * autopilot act before each one. Sim borrows the process for a separate mission and, if that reset
 * the shared state, throws the world away and boots again with the remembered seed and date.
 */
#include "web/core/WebGame.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/World.h"
#include "game/services/ServiceSettings.h"
#include "game/state/PlaySelection.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/gameservices/PlayServices.h"
#include "scenes/Scenes.h"

namespace web {

bool ReadDataTree(const std::string& root, engine::MemoryDataSource& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) {
        error = "cannot read the game's data at " + root + ": " + ec.message();
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            error = "cannot read the game's data at " + root + ": " + ec.message();
            return false;
        }
        // is_regular_file follows links, so a link to a file would pass it; the second test keeps
        // links out.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file still counts as read: inserting an empty buffer sets the fail bit of text,
        // not of in.
        if (!in) {
            error = "cannot read " + it->path().string();
            return false;
        }
        // Keys use forward slashes on each platform: root/maps/a.json is stored as maps/a.json.
        out.files[fs::relative(it->path(), root).generic_string()] = text.str();
    }
    return true;
}

std::optional<uint64_t> SeedFromNumber(double seed) {
    constexpr double kMax = 9007199254740992.0;  // 2^53
    // The range test comes first and also refuses NaN, so the cast below sees only values that
    // fit. 1.5 fails because its floor is 1.
    if (!(seed >= 0 && seed <= kMax) || std::floor(seed) != seed) return std::nullopt;
    return uint64_t(seed);
}

WebGame::WebGame(std::unique_ptr<KeyValueStorage> storage, engine::MemoryDataSource data)
    : storage_(std::move(storage)), data_(std::move(data)), health_(std::make_shared<StorageHealth>()) {}

WebGame::~WebGame() {
    if (world_) {
        world_->MakeCurrent();
        world_->Quit();
    }
    // The services are the process's; they must not keep stores on our
    // storage, a boot that failed half-way included.
    if (servicesWired_) {
        // The destructor's body runs before the members are destroyed, so storage_ still exists
        // while the services let go of it.
        analytics::AnalyticsService::Get().SetSink(nullptr);
        gameservices::PlayServices::Get().SetStore(nullptr);
    }
}

// The refusals for a running game and for a bad seed come before ResetProcessState, so they
// disturb nothing. A later failure drops the local world and leaves booted() false.
WebGame::BootResult WebGame::Boot(double seedNumber, engine::Date today, std::string& error) {
    if (world_) {
        error = "the game is running already";
        return kAlreadyBooted;
    }
    auto seed = SeedFromNumber(seedNumber);
    if (!seed) {
        error = "the seed must be a whole number from 0 to 9007199254740992";
        return kBootFailed;
    }
    game::ResetProcessState();
    auto world = std::make_unique<engine::World>(engine::WorldOptions{*seed});
    world->MakeCurrent();
    world->app().today = today;
    // A copy, because data_ is needed again by Sim and by the boot that follows it.
    world->SetData(std::make_unique<engine::MemoryDataSource>(data_));
    auto prefs = std::make_unique<engine::PrefsStore>();
    engine::World* w = world.get();
    // Captures the raw pointer, which stays good when the local unique_ptr is emptied into world_
    // at the end.
    prefs->SetMessageSink([w](const std::string& m) { w->log().Append(engine::LogLevel::Warning, m); });
    auto backend = std::make_unique<StoragePrefsBackend>(*storage_, health_);
    // Attach takes the backend over, so this pointer is kept to read its notes afterwards.
    StoragePrefsBackend* loaded = backend.get();
    prefs->Attach(std::move(backend));
    storageNote_.clear();
    if (!prefs->inMemoryOnly()) {
        for (const std::string& note : loaded->notes()) {
            w->log().Append(engine::LogLevel::Warning, note);
            // For the player too: a record set aside leaves a fresh game, which
            // would otherwise look like lost progress.
            std::string sentence = note + ".";
            // toupper is undefined for negative char values, hence the cast. The notes "a" and "b"
            // become "A. B.".
            sentence.front() = char(std::toupper(static_cast<unsigned char>(sentence.front())));
            storageNote_ += (storageNote_.empty() ? "" : " ") + sentence;
        }
    }
    world->SetPrefs(std::move(prefs));
    // Set before the first store is handed over, so that the destructor unhooks them even if a
    // step below fails.
    servicesWired_ = true;
    analytics::AnalyticsService::Get().SetSink(std::make_shared<StorageAnalyticsSink>(*storage_, health_));
    gameservices::PlayServices::Get().SetStore(std::make_shared<StorageServiceStore>(*storage_, health_));
    scenes::RegisterAllScenes();
    try {
        game::ConfigureServices();
    } catch (const std::exception& e) {
        error = e.what();
        return kBootFailed;
    }
    world->LoadScene("MainMenu");
    if (world->activeScene() != "MainMenu") {
        error = "the menu scene could not be built";
        return kBootFailed;
    }
    world_ = std::move(world);
    ++worldSerial_;
    seed_ = seedNumber;
    today_ = today;
    return kBooted;
}

bool WebGame::SetAutopilot(bool on, const std::string& skill, std::string& error) {
    if (!on) {
        if (world_) world_->MakeCurrent();
        pilot_.Off();
        return true;
    }
    if (!world_) {
        error = "the game is not running";
        return false;
    }
    // Boot sets seed_ only from a number SeedFromNumber accepted, so the optional holds a value
    // here.
    return pilot_.On(skill, *SeedFromNumber(seed_), error);
}

std::string WebGame::Sim(const std::string& argsJson, engine::Date today) {
    if (world_) {
        world_->MakeCurrent();
        pilot_.Off();
    }
    bool reset = false;
    const std::string report = RunPageSim(argsJson, data_, today, reset);
    if (!world_ || !reset) return report;
    // The sim ran in a world of its own, so ours is made current again before it quits.
    world_->MakeCurrent();
    world_->Quit();
    // Boot refuses while world_ is set, so it must be emptied first.
    world_.reset();
    pacer_ = FramePacer{};
    std::string error;
    if (Boot(seed_, today_, error) != kBooted) world_.reset();
    return report;
}

int WebGame::Advance(double nowMs, const std::function<double()>& clockMs) {
    if (!world_) return 0;
    const int ticks = pacer_.Due(nowMs);
    stepMs_ = 0;
    if (ticks == 0) return 0;
    world_->MakeCurrent();
    double spent = 0;
    for (int i = 0; i < ticks; ++i) {
        // The pilot acts first so that its input is there for this tick; its own time stays out of
        // the measurement.
        pilot_.Step();
        const double start = clockMs();
        world_->Step();
        spent += clockMs() - start;
    }
    // A mean per tick: 3 ticks that took 6 ms in all give 2. The early return above keeps ticks
    // from being 0 here.
    stepMs_ = spent / ticks;
    return ticks;
}

}  // namespace web
