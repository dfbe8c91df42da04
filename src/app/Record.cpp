/*
 * Turns a Context's wait settings into the lock waits of the record and service state stores,
 * which both report through ReportRecordMessage; neither opener checks ctx.held, so a caller that
 * needs the folder to itself calls HoldDataFolder first.
 */
#include "app/Record.h"

#include <algorithm>
#include <iostream>

#include "native/RecordFile.h"

namespace fps::app {

void ReportRecordMessage(const std::string& message) { std::cerr << "fps: " << message << "\n" << std::flush; }

std::optional<std::string> HoldDataFolder(const Context& ctx) {
    auto session = std::make_shared<native::FolderSession>(ctx.dataDir, ctx.recordWaitMs);
    if (session->busy())
        return ctx.dataDir.string() + " is in use by another fps: it kept the folder locked for " +
               std::to_string(ctx.recordWaitMs) + " ms (FPS_RECORD_WAIT_MS)";
    // Without a held list the session is destroyed on return, so nothing stays held although the
    // result reads as success.
    if (ctx.held) ctx.held->push_back(std::move(session));
    return std::nullopt;
}

std::unique_ptr<engine::PrefsStore> OpenRecord(const Context& ctx, RecordUse use) {
    native::RecordWaits waits;
    waits.openMs = ctx.recordWaitMs;
    // In play the default write wait is a ceiling: a smaller ctx.recordWaitMs lowers it, a larger
    // one changes nothing.
    waits.writeMs = use == RecordUse::Command ? ctx.recordWaitMs : std::min(waits.writeMs, ctx.recordWaitMs);
    waits.scratch = ctx.scratchData;
    return native::OpenRecordStore(ctx.dataDir, ReportRecordMessage, {}, waits);
}

std::shared_ptr<native::ServiceStateFile> OpenServiceState(const Context& ctx) {
    native::RecordWaits waits;
    waits.openMs = ctx.recordWaitMs;
    // Capped as in play, even when a command asks.
    waits.writeMs = std::min(waits.writeMs, ctx.recordWaitMs);
    waits.scratch = ctx.scratchData;
    return std::make_shared<native::ServiceStateFile>(ctx.dataDir, ReportRecordMessage, native::RenameFn{}, waits);
}

}  // namespace fps::app
