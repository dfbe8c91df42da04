// The state and the environment the page reads: the player and the mission's
// counter as the HUD shows them, the verdict, the coins; the scene, its sky
// and weather, and a serial that moves with every activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "WebSceneFixture.h"
#include "engine/Render.h"
#include "scenes/ScenePropPlaces.h"
#include "web/core/EnvironmentView.h"
#include "web/core/StateView.h"

namespace {

// State parses a fresh report at every call, so two calls with a step between them may differ.
// Tests that compare several fields of one moment keep the result in a variable.
class StateEnvironmentTest : public webtest::WebSceneTest {
protected:
    web::StateView state;
    nlohmann::json State() { return nlohmann::json::parse(state.Json(w)); }
};

TEST_F(StateEnvironmentTest, ADeathmatchHasStartedOnceItsCountDownIsOver) {
    game::GameManager* g = FromMenu(game::GameMode::TDM, 2, 1);
    ASSERT_NE(g, nullptr);
    // Read before any further step, while the count-down still runs. Without this check a flag
    // that was true from the beginning would pass the wait below.
    EXPECT_EQ(State()["missionStarted"], false);
    ASSERT_TRUE(StepUntil([&] { return State()["missionStarted"] == true; }, 10)) << "the match never started";
    EXPECT_TRUE(g->isStartTdm);
    EXPECT_EQ(State()["missionOver"], false);
}

TEST_F(StateEnvironmentTest, TheStateFollowsThePlayerTheCounterTheCoinsAndTheVerdict) {
    game::GameManager* g = Fight(0, 31, 1);
    ASSERT_NE(g, nullptr);
    const int coins = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    nlohmann::json s = State();
    EXPECT_EQ(s["scene"], w.activeScene());
    EXPECT_EQ(s["frame"], w.frameCount());
    EXPECT_EQ(s["mode"], "LevelBased");
    const engine::Vector3 at = Player().transform()->position();
    EXPECT_NEAR(s["player"]["x"].get<float>(), at.x, 1e-4);
    EXPECT_NEAR(s["player"]["y"].get<float>(), at.y, 1e-4);
    EXPECT_NEAR(s["player"]["z"].get<float>(), at.z, 1e-4);
    EXPECT_FLOAT_EQ(s["player"]["health"].get<float>(), Player().hitPoints);
    // What is left is the level's total less the kills counted: 10 enemies with 3 killed would
    // give 7.
    EXPECT_EQ(s["enemiesLeft"], g->LevelEnemies() - g->objectiveCount);
    EXPECT_EQ(s["coins"], coins);
    EXPECT_EQ(s["missionStarted"], true);
    EXPECT_EQ(s["missionOver"], false);
    EXPECT_EQ(s["won"], false);

    Player().TakeDamage(10);
    // One call must move two figures in opposite directions, one fewer left and one more killed,
    // while the damage above takes exactly 10 from the health.
    g->UpdateObjective();  // a kill, as the bot glue reports it
    const nlohmann::json after = State();
    EXPECT_EQ(after["enemiesLeft"].get<int>(), s["enemiesLeft"].get<int>() - 1);
    EXPECT_EQ(after["enemiesKilled"].get<int>(), s["enemiesKilled"].get<int>() + 1);
    EXPECT_FLOAT_EQ(after["player"]["health"].get<float>(), s["player"]["health"].get<float>() - 10);

    // The last kill: the reward panel comes up and the win pays.
    g->objectiveCount = g->LevelEnemies() - 1;
    // The count was set one short of the total, so this call completes the mission. With 10
    // enemies it goes from 9 to 10, and the state must then report 0 left.
    g->UpdateObjective();
    ASSERT_TRUE(StepUntil([&] { return State()["missionOver"] == true; }, 8)) << "no verdict";
    s = State();
    EXPECT_EQ(s["won"], true);
    EXPECT_EQ(s["enemiesLeft"], 0);
    // The coins are waited for separately, because the verdict may show before the reward has been
    // paid.
    ASSERT_TRUE(StepUntil([&] { return State()["coins"].get<int>() > coins; }, 8)) << "the win paid nothing";
}

TEST_F(StateEnvironmentTest, ADeathInAMissionIsAVerdictOfLoss) {
    ASSERT_NE(Fight(0, 31, 1), nullptr);
    // One point more than the player has left, so a single blow is fatal whatever the health was.
    Player().TakeDamage(Player().hitPoints + 1);
    ASSERT_TRUE(StepUntil([&] { return State()["missionOver"] == true; }, 8)) << "no verdict";
    EXPECT_EQ(State()["won"], false);
    // The player's entry stays in the state after death and carries the flag. It is missing only
    // where there is no player at all, as in the menu.
    EXPECT_EQ(State()["player"]["dead"], true);
}

TEST_F(StateEnvironmentTest, TheMenuHasNoPlayerAndNoMission) {
    scenes::RegisterMainMenuScene();
    engine::SceneManager::LoadScene("MainMenu");
    w.Step(2);
    const nlohmann::json s = State();
    EXPECT_EQ(s["scene"], "MainMenu");
    // The keys are absent, not null or zero, so a reader tests for their presence. The coins
    // remain, as they come from the saved record and not from a mission.
    EXPECT_FALSE(s.contains("player"));
    EXPECT_FALSE(s.contains("missionOver"));
    EXPECT_FALSE(s.contains("enemiesLeft"));
    EXPECT_TRUE(s.contains("coins"));
}

TEST_F(StateEnvironmentTest, TheEnvironmentNamesTheSkyAndEachWeatherWithItsRainAndFog) {
    game::GameManager* g = Mission(game::GameMode::LevelBased, 1, 4);
    ASSERT_NE(g, nullptr);
    w.Step();
    web::EnvironmentView env(settings);
    const scenes::MapPropData props = scenes::LoadMapProps();
    bool sawRain = false, sawDry = false;
    for (const auto& shown : g->RainSnowEffects) {
        // Leaves exactly one effect active in each round, so the weather named can only be the one
        // under test. The report is read without a step in between, before the game could switch
        // effects itself.
        for (const auto& effect : g->RainSnowEffects) effect->SetActive(effect == shown);
        const std::string name = shown->name();
        SCOPED_TRACE(name);
        const nlohmann::json e = nlohmann::json::parse(env.Json(w));
        EXPECT_EQ(e["scene"], w.activeScene());
        EXPECT_EQ(e["skybox"], engine::RenderSettings::skybox().name);
        EXPECT_EQ(e["weather"], name);
        // Whether an effect counts as rain is decided by the list in the map's prop data, not by
        // words in its name.
        const bool rainy = std::find(props.rainEffects.begin(), props.rainEffects.end(), name) != props.rainEffects.end();
        EXPECT_EQ(e["rain"], rainy);
        EXPECT_FLOAT_EQ(e["fog"].get<float>(), settings.FogOf(name));
        EXPECT_EQ(e["materials"], nlohmann::json::array());
        (rainy ? sawRain : sawDry) = true;
    }
    // The loop must have met both sorts of weather. If it had met one only, a rain value that
    // never changes would have passed.
    EXPECT_TRUE(sawRain && sawDry) << "the map shows only one kind of weather: the case shows little";
}

TEST_F(StateEnvironmentTest, TheSceneSerialMovesWithEveryActivationAReloadIncluded) {
    web::EnvironmentView env(settings);
    // The serial is read as a 64-bit number and compared only for being equal or different, so the
    // test doesn't depend on the size of the step.
    auto serial = [&] { return nlohmann::json::parse(env.Json(w))["sceneSerial"].get<uint64_t>(); };
    ASSERT_NE(Mission(game::GameMode::LevelBased, 0, 4), nullptr);
    const uint64_t first = serial();
    w.Step(5);
    EXPECT_EQ(serial(), first) << "frames alone move nothing";
    ASSERT_NE(Mission(game::GameMode::LevelBased, 0, 4), nullptr);  // the same scene again
    EXPECT_NE(serial(), first);
}

TEST_F(StateEnvironmentTest, ThePagesWorldIsReadAgainAfterAMissionInAWorldOfItsOwn) {
    ASSERT_NE(Fight(0, 31, 1), nullptr);
    const nlohmann::json before = State();
    ASSERT_TRUE(before.contains("player"));
    // Kept as a Ref because the first world's player is looked up again at the end, after the
    // static instance that leads to it here has been replaced and cleared.
    const engine::Ref<engine::GameObject> body = gm()->_activePlayer;
    {
        // A headless mission beside it starts from a clean process state and
        // takes the controllers' instance fields over.
        engine::World other;
        // Clears the static fields still pointing into the first world, before the second world
        // loads its own controllers into them.
        game::ResetProcessState();
        other.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        scenes::RegisterMapScenes();
        Select(game::GameMode::LevelBased, 0, 4);
        engine::SceneManager::LoadScene("MapTwo");
        other.Step(3);
        ASSERT_NE(game::GameManager::instance.get(), nullptr);
        EXPECT_EQ(&game::GameManager::instance->world(), &other);
    }
    // The inner block has ended and destroyed the second world, and the static instance must not
    // be left pointing at its controller.
    EXPECT_EQ(game::GameManager::instance.get(), nullptr) << "gone with its world";
    // The order matters: the first world has to be current again before it steps. The state is
    // read only after that tick, with the static instance known to be empty until then.
    w.MakeCurrent();
    w.Step();
    const nlohmann::json after = State();
    ASSERT_TRUE(after.contains("player")) << after.dump();
    // Compared with the body's position now, not with the one in before, as the step may have
    // moved the player.
    EXPECT_NEAR(after["player"]["x"].get<float>(), body->transform()->position().x, 1e-4);
    EXPECT_EQ(after["enemiesLeft"], before["enemiesLeft"]);
    EXPECT_EQ(after["missionStarted"], true);
}

}  // namespace
