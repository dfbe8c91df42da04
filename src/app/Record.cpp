#include "app/Record.h"

#include <algorithm>
#include <iostream>

#include "native/RecordFile.h"

namespace fps::app {

void ReportRecordMessage(const std::string& message) { std::cerr << "fps: " << message << "\n" << std::flush; }

std::unique_ptr<engine::PrefsStore> OpenRecord(const Context& ctx, RecordUse use) {
    native::RecordWaits waits;
    waits.openMs = ctx.recordWaitMs;
    waits.writeMs = use == RecordUse::Command ? ctx.recordWaitMs : std::min(waits.writeMs, ctx.recordWaitMs);
    waits.scratch = ctx.scratchData;
    return native::OpenRecordStore(ctx.dataDir, ReportRecordMessage, {}, waits);
}

std::shared_ptr<native::ServiceStateFile> OpenServiceState(const Context& ctx) {
    native::RecordWaits waits;
    waits.openMs = ctx.recordWaitMs;
    waits.writeMs = std::min(waits.writeMs, ctx.recordWaitMs);
    waits.scratch = ctx.scratchData;
    return std::make_shared<native::ServiceStateFile>(ctx.dataDir, ReportRecordMessage, native::RenameFn{}, waits);
}

}  // namespace fps::app
