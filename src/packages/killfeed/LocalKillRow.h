#pragma once
// The local kills: a row of the multiple mode (a plain kill row, or the
// headshot row shown below it), and the single view of the individual mode.
// Both go away after `displayTime` seconds; a new kill shown in the single view
// starts its time again.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "packages/killfeed/KillFeed.h"

namespace killfeed {

class LocalKillRow : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    float displayTime = 2;
    LocalKillRecord record;
    bool headshotRow = false;

    // "HEADSHOT" on the headshot row; otherwise the kill method and the victim.
    void Init(const LocalKillRecord& info, bool asHeadshotRow);
};

class LocalKillView : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> headshotMark;
    float displayTime = 2;
    LocalKillRecord record;

    void Show(const LocalKillRecord& info);
};

}  // namespace killfeed
