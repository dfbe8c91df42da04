/*
 * Shows the player's own kills: a row destroys its object when its time is up, while the view only
 * hides its object and serves the next kill.
 */
#include "packages/killfeed/LocalKillRow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace killfeed {

namespace {
std::string KillLine(const LocalKillRecord& info) { return info.killMethod + "  " + info.victimName; }
}  // namespace

void LocalKillRow::Init(const LocalKillRecord& info, bool asHeadshotRow) {
    record = info;
    headshotRow = asHeadshotRow;
    if (label) label->text = asHeadshotRow ? "HEADSHOT" : KillLine(info);
    engine::Destroy(gameObject(), displayTime > 0 ? displayTime : 0);
}

void LocalKillView::Show(const LocalKillRecord& info) {
    record = info;
    if (label) label->text = KillLine(info);
    if (headshotMark) headshotMark->SetActive(info.headshot);
    gameObject()->SetActive(true);
    // A hide still pending from the last kill would cut this one short: with 2 seconds, kills at 0
    // and 1.5 must hide at 3.5, not at 2.
    CancelInvoke("Hide");
    Invoke("Hide", displayTime, [this] { gameObject()->SetActive(false); });
}

}  // namespace killfeed
