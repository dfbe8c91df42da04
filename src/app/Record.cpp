#include "app/Record.h"

#include <iostream>

#include "native/RecordFile.h"

namespace fps::app {

void ReportRecordMessage(const std::string& message) { std::cerr << "fps: " << message << "\n" << std::flush; }

std::unique_ptr<engine::PrefsStore> OpenRecord(const Context& ctx) {
    return native::OpenRecordStore(ctx.dataDir, ReportRecordMessage);
}

}  // namespace fps::app
