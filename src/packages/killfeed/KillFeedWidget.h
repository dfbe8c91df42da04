#pragma once
// The kill feed's front door. Kill events are handed to it and passed straight
// on to the game, which makes the rows; the player's own kills arrive as
// local-kill events, wait in a queue and are handed over, oldest first, in the
// next frame step with the widget's display mode.
#include <vector>

#include "engine/Component.h"
#include "engine/Hook.h"
#include "packages/killfeed/KillFeed.h"

namespace killfeed {

// Wired by the game's mission controller in its Awake (src/packages/README.md).
struct KillFeedWidgetHooks {
    engine::Hook<void(const KillFeedEntry&)> setKillFeed;                     // one kill row. Unwired: nothing shown
    engine::Hook<void(const LocalKillRecord&, DisplayMode)> setLocalKillFeed; // one local kill. Unwired: nothing shown
};

class KillFeedWidget : public engine::Component {
public:
    KillFeedWidgetHooks hooks;
    DisplayMode displayMode = DisplayMode::Multiple;  // a setting of the scene

    // The weapon-kill-event input.
    void PostKill(const KillFeedEntry& entry);
    // The local-kill event: queued, shown from the next frame step.
    void FireLocalKill(const LocalKillRecord& record);
    size_t pendingLocalKills() const { return pending_.size(); }

    void Update() override;

private:
    std::vector<LocalKillRecord> pending_;
    std::vector<LocalKillRecord> handing_;  // the kills being handed over; kept for its room
};

}  // namespace killfeed
