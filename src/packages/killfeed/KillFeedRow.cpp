#include "packages/killfeed/KillFeedRow.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace killfeed {

void KillFeedRow::Init(const KillFeedEntry& feed) {
    entry = feed;
    if (killerText) killerText->text = feed.killerName;
    if (victimText) victimText->text = feed.victimName;
    if (messageText) messageText->text = feed.message;
    if (weaponIcon) weaponIcon->sprite = hooks.getWeapon(feed.gunId);
    if (headshotMark) headshotMark->SetActive(feed.headshot);
    // A display time that is not a number or below zero goes at once rather than never.
    const float life = std::isfinite(feed.displayTime) && feed.displayTime > 0 ? feed.displayTime : 0;
    engine::Destroy(gameObject(), life);
}

}  // namespace killfeed
