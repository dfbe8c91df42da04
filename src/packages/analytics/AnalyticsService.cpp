/*
 * Routes each event by one flag: held before Initialize, sent at once after it. Sending records
 * the event even when no sink is plugged in.
 */
#include "packages/analytics/AnalyticsService.h"

#include "engine/World.h"

namespace analytics {

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::Reset() {
    AnalyticsService& s = Get();
    s.initialized_ = false;
    s.held_.clear();
    s.sent_.clear();
}

void AnalyticsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    std::vector<AnalyticsEvent> waiting;
    // Emptying held_ first, with the flag already set, means an event reported by the sink during
    // this loop goes straight out and cannot disturb the iteration.
    waiting.swap(held_);
    for (const AnalyticsEvent& e : waiting) send(e);
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view text) {
    AnalyticsEvent e;
    e.status = status;
    e.text = std::string(text);
    if (engine::World* w = engine::World::currentOrNull()) e.time = w->unscaledTime();
    if (initialized_)
        send(e);
    else
        held_.push_back(std::move(e));
}

void AnalyticsService::send(const AnalyticsEvent& event) {
    sent_.push_back(event);
    if (sink_) sink_->Write(event);
}

}  // namespace analytics
