#include "packages/killfeed/KillFeedWidget.h"

namespace killfeed {

void KillFeedWidget::PostKill(const KillFeedEntry& entry) { hooks.setKillFeed(entry); }

void KillFeedWidget::FireLocalKill(const LocalKillRecord& record) { pending_.push_back(record); }

void KillFeedWidget::Update() {
    // A handler may fire another local kill: it waits for the next step. Two
    // kept lists swap, so a frame with nothing to hand over allocates nothing.
    if (pending_.empty()) return;
    handing_.swap(pending_);
    for (const LocalKillRecord& record : handing_) hooks.setLocalKillFeed(record, displayMode);
    handing_.clear();
}

}  // namespace killfeed
