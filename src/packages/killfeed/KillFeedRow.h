#pragma once
// One row of the kill feed: killer, victim, message, the weapon's icon and the
// headshot mark. The row removes itself once its entry's display time is over.
#include "engine/Component.h"
#include "engine/Hook.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "packages/killfeed/KillFeed.h"

namespace killfeed {

struct KillFeedRowHooks {
    engine::Hook<engine::Sprite(int)> getWeapon{engine::Sprite{}};  // the icon of a gun id. Unwired: no icon
};

class KillFeedRow : public engine::Component {
public:
    KillFeedRowHooks hooks;
    engine::Ref<engine::Text> killerText, victimText, messageText;
    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::GameObject> headshotMark;
    KillFeedEntry entry;

    void Init(const KillFeedEntry& feed);
};

}  // namespace killfeed
