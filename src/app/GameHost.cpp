/*
 * Builds a running world on the player's folder and shuts it down again. The constructor takes
 * hold of the folder, makes the world current, and only then attaches the log, the date, the data
 * sources and the scenes. The destructor quits that world.
 */
#include "app/GameHost.h"

#include <ctime>
#include <iostream>

#include "app/Record.h"
#include "engine/Log.h"
#include "game/services/ServiceSettings.h"
#include "native/AnalyticsFile.h"
#include "native/FileDataSource.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/gameservices/PlayServices.h"
#include "scenes/Scenes.h"

namespace fps::app {

namespace {
engine::Date LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become 2026 and 12.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

const char* LevelName(engine::LogLevel l) {
    switch (l) {
        case engine::LogLevel::Info: return "log";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "log";
}
}  // namespace

// A throw from this body skips ~GameHost, so Quit is not called then; world_ is still destroyed as
// a finished member.
GameHost::GameHost(const Context& ctx, uint64_t seed) : world_(engine::WorldOptions{seed}) {
    // Before anything of the folder is read: a game that read the record
    // while another one plays would write back over that one's results.
    if (auto inUse = HoldDataFolder(ctx)) throw FolderInUse(*inUse);
    world_.MakeCurrent();
    if (ctx.verbose) {
        world_.log().SetSink([](const engine::LogLine& l) {
            std::cerr << "fps: " << LevelName(l.level) << ": " << l.text << "\n";
        });
    }
    world_.app().today = LocalToday();
    world_.SetData(std::make_unique<native::FileDataSource>(ctx.gameData));
    world_.SetPrefs(OpenRecord(ctx, RecordUse::Play));
    analytics::AnalyticsService::Get().SetSink(std::make_shared<native::AnalyticsFile>(ctx.dataDir));
    gameservices::PlayServices::Get().SetStore(OpenServiceState(ctx));
    scenes::RegisterAllScenes();
}

void GameHost::ConfigureServices() { game::ConfigureServices(); }

// Quit runs while world_ is still whole, since members are destroyed after this body.
GameHost::~GameHost() { world_.Quit(); }

}  // namespace fps::app
