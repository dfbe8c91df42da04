// The kill-feed package: kill events handed on at once, local kills queued to
// the next frame step with the display mode, rows that show their entry and go
// when its display time is over, the single view that restarts its time.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "packages/killfeed/KillFeedRow.h"
#include "packages/killfeed/KillFeedWidget.h"
#include "packages/killfeed/LocalKillRow.h"
#include "scenes/Widgets.h"

namespace {

using killfeed::DisplayMode;
using killfeed::KillFeedEntry;
using killfeed::LocalKillRecord;

// The world supplies the clock that row and view times run on. Entry fills in a whole kill event,
// so that a test names only the fields it cares about.
class KillFeedTest : public testing::Test {
protected:
    engine::World w;
    // Adding 0.5 rounds to the nearest frame. Plain truncation would turn a product such as
    // 113.999 into 113 and end a wait one frame early.
    int Frames(double seconds) const { return int(seconds * w.framesPerSecond() + 0.5); }
    static KillFeedEntry Entry(std::string killer, std::string victim, bool headshot = false, int gun = 0,
                               float displayTime = 3) {
        KillFeedEntry e;
        e.killerName = std::move(killer);
        e.victimName = std::move(victim);
        e.message = "Enemy Down!";
        e.headshot = headshot;
        e.gunId = gun;
        e.displayTime = displayTime;
        return e;
    }
};

TEST_F(KillFeedTest, KillEventsGoOnAtOnceAndLocalKillsWaitForTheNextStepInOrderWithTheMode) {
    auto* widget = engine::GameObject::Create("Feed")->AddComponent<killfeed::KillFeedWidget>();
    std::vector<std::string> feed, local;
    widget->hooks.setKillFeed.Wire([&](const KillFeedEntry& e) { feed.push_back(e.killerName + ">" + e.victimName); });
    widget->hooks.setLocalKillFeed.Wire([&](const LocalKillRecord& r, DisplayMode m) {
        local.push_back(r.victimName + (m == DisplayMode::Individual ? " individual" : " multiple"));
    });
    // No step is taken before the check, so the hook has to run inside PostKill.
    widget->PostKill(Entry("Ace", "Kilo"));
    EXPECT_EQ(feed, (std::vector<std::string>{"Ace>Kilo"}));

    widget->displayMode = DisplayMode::Individual;
    // Two kills before one step show that the queue keeps both, in the order they were fired.
    widget->FireLocalKill({"Ace", "Lima", "SMG", false});
    widget->FireLocalKill({"Ace", "Mike", "SMG", true});
    EXPECT_TRUE(local.empty());
    w.Step();
    EXPECT_EQ(local, (std::vector<std::string>{"Lima individual", "Mike individual"}));
    // The step has to empty the queue, or the same kills would be shown again in the next frame.
    EXPECT_EQ(widget->pendingLocalKills(), 0u);

    // Unwired, nothing is shown and nothing breaks.
    widget->hooks.setLocalKillFeed.Unwire();
    // With no handler the record still goes into the queue and is dropped at the step, so the
    // count stays at two.
    widget->FireLocalKill({"Ace", "November", "SMG", false});
    w.Step();
    EXPECT_EQ(local.size(), 2u);
}

TEST_F(KillFeedTest, ARowShowsItsEntryWithTheGamesIconAndGoesAfterItsDisplayTime) {
    struct Case {
        float displayTime;
        double gone;  // seconds after which the row is gone
    } cases[] = {{3, 3}, {0.5f, 0.5f}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // The last two cases are a negative time and NaN. Both count as no display time, so the row
    // must go almost at once and not stay for good.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayTime);
        engine::GameObject* obj = engine::GameObject::Create("Row");
        auto* row = obj->AddComponent<killfeed::KillFeedRow>();
        row->killerText = scenes::MakeText("Killer", obj);
        row->victimText = scenes::MakeText("Victim", obj);
        row->messageText = scenes::MakeText("Message", obj);
        row->weaponIcon = scenes::MakeImage("Weapon", obj);
        row->headshotMark = scenes::MakeObject("Headshot", obj, false);
        // Shows that the icon is asked for with the entry's own gun id, and that it is asked for
        // at all.
        int asked = -1;
        row->hooks.getWeapon.Wire([&](int id) {
            asked = id;
            return engine::Sprite{"icon" + std::to_string(id)};
        });
        // Turns false once the object is destroyed, where a plain pointer would be left dangling.
        engine::Ref<engine::GameObject> alive(obj);
        row->Init(Entry("Ace", "Kilo", true, 4, c.displayTime));
        EXPECT_EQ(asked, 4);
        // A row without display time may be gone early, so its texts are read only when it has
        // time to show them.
        if (c.gone > 0) {
            EXPECT_EQ(row->killerText->text, "Ace");
            EXPECT_EQ(row->victimText->text, "Kilo");
            EXPECT_EQ(row->messageText->text, "Enemy Down!");
            EXPECT_EQ(row->weaponIcon->sprite.name, "icon4");
            EXPECT_TRUE(row->headshotMark->activeSelf());
            // For 3 s this is 179 of 180 frames, so the row must still be there. The two steps
            // after it reach frame 181, past the end.
            w.Step(Frames(c.gone) - 1);
            EXPECT_TRUE(alive) << "still shown just before its time";
        }
        w.Step(2);
        EXPECT_FALSE(alive);
    }
}

TEST_F(KillFeedTest, TheSingleViewShowsTheLatestKillAndARepeatRestartsItsTime) {
    // The view starts on an inactive object, so Show has to switch it on as well as fill it in.
    engine::GameObject* obj = scenes::MakeObject("Single", nullptr, false);
    auto* view = obj->AddComponent<killfeed::LocalKillView>();
    view->label = scenes::MakeText("Label", obj);
    view->headshotMark = scenes::MakeObject("Headshot", obj, false);
    view->displayTime = 2;
    view->Show({"Ace", "Kilo", "SMG", true});
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(view->label->text, "SMG  Kilo");
    EXPECT_TRUE(view->headshotMark->activeSelf());
    w.Step(Frames(1.5));
    view->Show({"Ace", "Lima", "Rifle", false});
    EXPECT_EQ(view->label->text, "Rifle  Lima");
    // The first kill switched the mark on, so Show has to set it both ways and not just turn it
    // on.
    EXPECT_FALSE(view->headshotMark->activeSelf());
    // 1.9 s after the second kill is 3.4 s after the first, so a timer that had not restarted
    // would have hidden the view long ago.
    w.Step(Frames(1.9));
    EXPECT_TRUE(obj->activeSelf()) << "2 s from the second kill, not the first";
    // Now 2.1 s after the second kill, just past the display time of 2 s.
    w.Step(Frames(0.2));
    EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
