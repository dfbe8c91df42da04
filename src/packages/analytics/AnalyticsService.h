#pragma once
// Our analytics client: progression events (a status and one text) handed to
// whatever sink the program plugs in. The service itself never touches a file,
// so it builds where there is no file system; the native build writes the
// events as lines of a file in the data folder.
//
// One process-wide object, like the platform client it stands for. Events sent
// before Initialize are held and go out with it, so a start-up order that
// reports early loses nothing.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analytics {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// "undefined", "start", "complete", "fail": the form events are written in.
// Inline, with the sink interface, so a sink builds on this header alone.
inline std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined: return "undefined";
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "undefined";
}

inline std::optional<ProgressionStatus> ParseProgressionStatus(std::string_view text) {
    for (auto s : {ProgressionStatus::Undefined, ProgressionStatus::Start, ProgressionStatus::Complete,
                   ProgressionStatus::Fail})
        if (ToString(s) == text) return s;
    return std::nullopt;
}

struct AnalyticsEvent {
    std::string event = "progression";
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string text;
    double time = 0;  // the world's real-time clock when it was sent, seconds
    bool operator==(const AnalyticsEvent&) const = default;
};

// Where events go. Failures are the sink's own business: analytics never stops the game.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

class AnalyticsService {
public:
    static AnalyticsService& Get();
    // A fresh start for tests: not initialised, nothing held or sent. The sink
    // stays plugged in: it is the program's wiring, like its data folder.
    static void Reset();

    void SetSink(std::shared_ptr<EventSink> sink) { sink_ = std::move(sink); }
    const std::shared_ptr<EventSink>& sink() const { return sink_; }

    // Starts the service and sends what was held. A second call does nothing.
    void Initialize();
    bool isInitialized() const { return initialized_; }

    void NewProgressionEvent(ProgressionStatus status, std::string_view text);

    // Every event handed to the sink this run, oldest first.
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }
    // Events waiting for Initialize.
    const std::vector<AnalyticsEvent>& held() const { return held_; }

private:
    void send(const AnalyticsEvent& event);

    std::shared_ptr<EventSink> sink_;
    bool initialized_ = false;
    std::vector<AnalyticsEvent> held_;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace analytics
