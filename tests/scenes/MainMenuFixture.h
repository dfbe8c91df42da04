#pragma once
// A fresh world with the shipped data/ folder and the menu scene registered,
// built through the scene manager as the game builds it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/frontend/MainMenuManager.h"
#include "game/state/PlaySelection.h"
#include "native/FileDataSource.h"
#include "packages/ads/AdService.h"
#include "scenes/Scenes.h"

namespace testsupport {

// One world with the menu registered; for tests that run several worlds in turn.
class MainMenuWorld {
public:
    explicit MainMenuWorld(uint64_t seed = 1) : w(engine::WorldOptions{seed}) {
        game::ResetProcessState();
        ads::AdService::Reset();
        w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
        scenes::RegisterMainMenuScene();
    }
    virtual ~MainMenuWorld() { game::ResetProcessState(); }
    MainMenuWorld(const MainMenuWorld&) = delete;
    MainMenuWorld& operator=(const MainMenuWorld&) = delete;

    // Builds the menu; its objects are awake, their first frame is still to come.
    void Load() { engine::SceneManager::LoadScene("MainMenu"); }
    // Builds the menu and runs its first frame (every Start).
    void Start() {
        Load();
        w.Step();
    }
    // A returning player: the first-run blocks of the sound player and the menu are behind them.
    static void Returning() {
        engine::PlayerPrefs::SetInt("FirstPlay", 1);
        engine::PlayerPrefs::SetInt("music", 1);
        engine::PlayerPrefs::SetInt("sound", 1);
        engine::PlayerPrefs::SetInt("FirstTime", 1);
        engine::PlayerPrefs::SetString("PlayerName", "Ace");
    }

    void Seconds(double s) { w.Step(int(s * w.framesPerSecond() + 0.5)); }
    // Steps until `done` holds; false when it does not within `limit` seconds.
    bool StepUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < int(limit * w.framesPerSecond()); ++i) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }

    static engine::GameObject* Obj(const std::string& path) {
        engine::GameObject* g = engine::GameObject::Find(path);
        if (!g) ADD_FAILURE() << "no object at " << path;
        return g;
    }
    template <typename T>
    static T* At(const std::string& path) {
        engine::GameObject* g = Obj(path);
        T* c = g ? g->GetComponent<T>() : nullptr;
        if (g && !c) ADD_FAILURE() << path << " has no such component";
        return c;
    }
    static std::string TextAt(const std::string& path) {
        auto* t = At<engine::Text>(path);
        return t ? t->text : "<missing>";
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* g = Obj(path);
        return g && g->activeSelf();
    }
    static game::MainMenuManager& Menu() { return *game::MainMenuManager::instance; }

    int Errors() { return w.log().Count(engine::LogLevel::Error); }
    std::string ErrorLines() {
        std::string out;
        for (auto& l : w.log().lines())
            if (l.level == engine::LogLevel::Error) out += l.text + "\n";
        return out;
    }

    engine::World w;
};

class MainMenuFixture : public testing::Test, public MainMenuWorld {};

}  // namespace testsupport
