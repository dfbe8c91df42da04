#pragma once
// The analytics sink of the native build: each event becomes one JSON line
// appended to analytics.jsonl in the data folder, e.g.
//   {"event":"progression","status":"start","text":"Main Menu","time":0.017}
// The file is opened, appended to and closed per event, so a crash loses at
// most the line being written. A write that fails is reported on standard
// error once (until writing works again) and never stops the game.
#include <filesystem>
#include <string>
#include <vector>

#include "packages/analytics/AnalyticsService.h"

namespace native {

class AnalyticsFile : public analytics::EventSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsFile(const std::filesystem::path& dataDir);
    void Write(const analytics::AnalyticsEvent& event) override;
    const std::filesystem::path& path() const { return path_; }

    // One event as its line, without the newline.
    static std::string ToJsonLine(const analytics::AnalyticsEvent& event);

    struct Contents {
        std::vector<analytics::AnalyticsEvent> events;
        int unreadableLines = 0;  // e.g. a line cut short by a crash
    };
    // Reads a file written by Write; a missing file reads as empty.
    static Contents Read(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
    bool failing_ = false;
};

}  // namespace native
