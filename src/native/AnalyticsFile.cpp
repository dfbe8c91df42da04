/*
 * Turns analytics events into JSON lines, appends them to a log and parses such a log back. Write
 * builds its text with ToJsonLine, and Read requires the same four keys with the same types, so a
 * change to the line format has to be made in both. The only state carried from one write to the
 * next is failing_, which holds the outcome of the previous one.
 */
#include "native/AnalyticsFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

namespace native {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& dataDir) : path_(dataDir / kFileName) {}

std::string AnalyticsFile::ToJsonLine(const analytics::AnalyticsEvent& event) {
    // The ordered variant keeps the keys in the order they are assigned here.
    nlohmann::ordered_json j;
    j["event"] = event.event;
    j["status"] = std::string(analytics::ToString(event.status));
    j["text"] = event.text;
    // Milliseconds are plenty and keep the lines short.
    j["time"] = std::round(event.time * 1000.0) / 1000.0;
    // A text that is not valid UTF-8 is written with replacement characters, never refused.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsFile::Write(const analytics::AnalyticsEvent& event) {
    std::string line = ToJsonLine(event);
    line += '\n';
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) out.write(line.data(), std::streamsize(line.size()));
    // Closing flushes the buffer, so an error that shows up only then, such as a full disk, still
    // fails the test below.
    if (out) out.close();
    if (out) {
        failing_ = false;
        return;
    }
    if (!failing_)
        std::cerr << "fps: cannot write analytics events to " << path_.string() << ": "
                  << (errno ? std::strerror(errno) : "write failed") << "; events are not recorded\n";
    failing_ = true;
}

AnalyticsFile::Contents AnalyticsFile::Read(const std::filesystem::path& file) {
    Contents c;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions off, malformed text such as {"event":"progr comes back as a discarded
        // value and is counted below, and reading goes on with the next line.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string() ||
            !j.contains("status") || !j["status"].is_string() || !j.contains("text") || !j["text"].is_string() ||
            !j.contains("time") || !j["time"].is_number()) {
            ++c.unreadableLines;
            continue;
        }
        // A status name the parser does not know makes the whole line unreadable, even when its
        // JSON is sound.
        auto status = analytics::ParseProgressionStatus(j["status"].get<std::string>());
        if (!status) {
            ++c.unreadableLines;
            continue;
        }
        analytics::AnalyticsEvent e;
        e.event = j["event"].get<std::string>();
        e.status = *status;
        e.text = j["text"].get<std::string>();
        e.time = j["time"].get<double>();
        c.events.push_back(std::move(e));
    }
    return c;
}

}  // namespace native
