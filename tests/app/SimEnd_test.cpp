// fps sim at a match's end, on panels of the test's own: the outcome they show,
// the panels it names, the coins and reward text it reads, and taps that wait
// for a panel while time stands still.
#include <gtest/gtest.h>

#include "SimInProcess.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "scenes/Widgets.h"

namespace fs = std::filesystem;

namespace {

using fps::app::SimOptions;
using fps::app::SimRun;

// Shows its object's child "Panel" in the given frame of its own, counted
// whatever the time scale, as an end sequence waiting in real time would.
class SimEndShowAt : public engine::Component {
public:
    int frame = 0;
    engine::Ref<engine::GameObject> panel;
    void Update() override {
        if (++seen_ == frame) panel->SetActive(true);
    }

private:
    int seen_ = 0;
};

class SimEndScreen : public apptest::SimInProcessTest {
protected:
    static SimOptions Campaign(int frames, std::vector<std::string> taps = {}) {
        return Options("LevelBased", 0, 7, std::move(taps), frames);
    }
};

TEST_F(SimEndScreen, TheVisiblePanelsDecideTheOutcomeAndAreNamedOnceEach) {
    SimRun run(Campaign(0), ctx);
    ASSERT_EQ(run.Run(), 0);
    nlohmann::json j = run.Summary();
    EXPECT_EQ(j["outcome"], "running");
    EXPECT_EQ(j["activePanels"], nlohmann::json::array());
    EXPECT_EQ(j["rewardText"], "");
    for (const char* key : {"endRequests", "scene", "buttons", "adsShown", "standings"})
        EXPECT_TRUE(j.contains(key)) << key << ": the older keys stay";

    game::GameManager* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* root = scenes::MakeObject("SimEndTest", canvas);
    auto panel = [&](const char* name) { return scenes::MakePanel(name, root, false); };
    engine::GameObject *reward = panel("Reward"), *win = panel("Win"), *loss = panel("Loss"), *winTdm = panel("WinTdm"),
                       *lossTdm = panel("LossTdm"), *pause = panel("Pause");
    gm->rewardPanel = reward;
    gm->rewardText = scenes::MakeText("RewardText", reward, "1 MedKit Rewarded");
    gm->gameWinPanel = win;
    gm->gameLoosePanel = loss;
    gm->gameWinPanelTDM = winTdm;
    gm->gameLoosePanelTDM = lossTdm;
    gm->pausePanel = pause;
    gm->pausePanelTDM = pause;  // one pause panel serving both

    const auto path = [](const char* name) { return std::string("Canvas/SimEndTest/") + name; };
    const struct {
        std::vector<engine::GameObject*> shown;
        const char* outcome;
        std::vector<std::string> panels;
    } cases[] = {
        {{}, "running", {}},
        {{pause}, "running", {path("Pause")}},
        {{reward}, "won", {path("Reward")}},
        {{win}, "won", {path("Win")}},
        {{loss}, "lost", {path("Loss")}},
        {{winTdm}, "won", {path("WinTdm")}},
        {{lossTdm}, "lost", {path("LossTdm")}},
        {{pause, loss}, "lost", {path("Loss"), path("Pause")}},
        // Both verdicts at once is no state the game means to reach: the win
        // is named and both panels are listed, so the fault shows.
        {{loss, win}, "won", {path("Win"), path("Loss")}},
    };
    for (const auto& c : cases) {
        for (engine::GameObject* p : {reward, win, loss, winTdm, lossTdm, pause})
            p->SetActive(std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end());
        j = run.Summary();
        SCOPED_TRACE(j["activePanels"].dump());
        EXPECT_EQ(j["outcome"], c.outcome);
        EXPECT_EQ(j["activePanels"], nlohmann::json(c.panels));
        EXPECT_EQ(j["rewardText"], "1 MedKit Rewarded");
    }

    // What a visible panel reads, by path below it; a hidden text is not read.
    for (engine::GameObject* p : {win, loss, winTdm, lossTdm}) p->SetActive(false);
    reward->SetActive(true);
    pause->SetActive(true);
    scenes::MakeText("Hidden", reward, "not shown", false);
    scenes::MakeButton("Resume", pause, "RESUME");
    j = run.Summary()["panelTexts"];
    EXPECT_EQ(j, nlohmann::json({{path("Reward"), {{"RewardText", "1 MedKit Rewarded"}}},
                                 {path("Pause"), {{"Resume/Text", "RESUME"}}}}));

    // A panel whose parent is off is not seen; one destroyed is no panel at all.
    for (engine::GameObject* p : {reward, loss, winTdm, lossTdm, pause}) p->SetActive(false);
    win->SetActive(true);
    root->SetActive(false);
    EXPECT_EQ(run.Summary()["outcome"], "running");
    root->SetActive(true);
    engine::Destroy(win);
    run.world().Step();
    EXPECT_EQ(run.Summary()["outcome"], "running");
    EXPECT_EQ(run.Summary()["activePanels"], nlohmann::json::array());
}

TEST_F(SimEndScreen, CoinsAreTheSavedBalanceAtTheEnd) {
    SimRun run(Campaign(0), ctx);
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(run.Summary()["coins"], engine::PlayerPrefs::GetInt(game::SavedData::kCoins));
    engine::PlayerPrefs::SetInt(game::SavedData::kCoins, 2350);
    EXPECT_EQ(run.Summary()["coins"], 2350);
}

// The press of a button that an end panel brings up: waited for in frames while
// time stands still, and past the 600 frames a press otherwise waits when the run
// is longer, because nobody knows beforehand when a mission ends.
TEST_F(SimEndScreen, ATapWaitsForAPanelWhileTimeStandsStillUpToTheRunsLastFrame) {
    const struct {
        int showAt;  // frames after Play starts; 0: never
        int frames;
        int code;
    } cases[] = {
        {30, 0, 0},        // well within the usual wait
        {900, 1000, 0},    // past 600 frames, within the run
        {900, 0, 1},       // past 600 frames, with a run shorter than that
        {0, 1200, 1},      // never: refused at the run's last frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown at " << c.showAt << ", --frames " << c.frames);
        fs::remove_all(dir);
        fs::create_directories(dir);
        SimRun run(Campaign(c.frames, {"Canvas/SimEndWait/Panel/Next"}), ctx);
        ASSERT_EQ(run.Start(), 0);
        engine::GameObject* holder = scenes::MakeObject("SimEndWait", engine::GameObject::Find("Canvas"));
        engine::GameObject* panel = scenes::MakePanel("Panel", holder, false);
        int64_t pressedAt = -1;
        scenes::MakeButton("Next", panel, "Next")->onClick.AddListener("note", [&] {
            pressedAt = run.framesSinceLoad();
        });
        auto* show = holder->AddComponent<SimEndShowAt>();
        show->frame = c.showAt;
        show->panel = panel;
        engine::Time::SetTimeScale(0);
        const double gameTime = engine::Time::time();
        const int64_t startFrame = run.framesSinceLoad();

        EXPECT_EQ(run.Play(), c.code);
        EXPECT_EQ(engine::Time::time(), gameTime) << "time stood still throughout";
        if (c.code == 0) {
            // Shown in the frame's update, pressed between that frame and the next.
            EXPECT_EQ(pressedAt, startFrame + c.showAt);
            EXPECT_EQ(run.framesSinceLoad(), std::max<int64_t>(pressedAt, c.frames)) << "--frames counts frames";
        } else {
            EXPECT_EQ(pressedAt, -1);
            EXPECT_EQ(run.framesSinceLoad(), std::max<int64_t>(startFrame + 600, c.frames));
        }
    }
}

}  // namespace
