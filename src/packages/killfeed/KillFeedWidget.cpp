#include "packages/killfeed/KillFeedWidget.h"

namespace killfeed {

void KillFeedWidget::PostKill(const KillFeedEntry& entry) { hooks.setKillFeed(entry); }

void KillFeedWidget::FireLocalKill(const LocalKillRecord& record) { pending_.push_back(record); }

void KillFeedWidget::Update() {
    // A handler may fire another local kill: it waits for the next step.
    std::deque<LocalKillRecord> now;
    now.swap(pending_);
    for (const LocalKillRecord& record : now) hooks.setLocalKillFeed(record, displayMode);
}

}  // namespace killfeed
