#pragma once
// A map scene under way for the page's readers: the fixture of the map scene
// tests, the view settings of the shipped data, and the records of a frame
// view read back as fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "game/tdm/SpawnManager.h"
#include "game/tdm/tdmAI.h"
#include "packages/ai/AgentHealth.h"
#include "packages/player/PlayerController.h"
#include "packages/touch/TouchInput.h"
#include "scenes/MapSceneFixture.h"
#include "web/core/FrameView.h"
#include "web/core/ViewSettings.h"

namespace webtest {

struct ViewRec {
    uint32_t id = 0;
    int kind = 0, variant = 0, flags = 0;
    engine::Vector3 position, size;
    engine::Quaternion rotation;
    float value = 0, extra = 0;
    bool has(int flag) const { return (flags & flag) != 0; }
};

inline std::vector<ViewRec> Records(const web::FrameView& view) {
    std::vector<ViewRec> out;
    for (int i = 0; i < view.count(); ++i) {
        const float* r = view.data() + std::size_t(i) * web::kRecordFloats;
        ViewRec v;
        v.id = uint32_t(r[0]);
        v.kind = int(r[1]);
        v.variant = int(r[2]);
        v.flags = int(r[3]);
        v.position = {r[4], r[5], r[6]};
        v.rotation = {r[7], r[8], r[9], r[10]};
        v.size = {r[11], r[12], r[13]};
        v.value = r[14];
        v.extra = r[15];
        out.push_back(v);
    }
    return out;
}

inline std::vector<ViewRec> OfKind(const std::vector<ViewRec>& all, web::ViewKind kind) {
    std::vector<ViewRec> out;
    for (const ViewRec& r : all)
        if (r.kind == int(kind)) out.push_back(r);
    return out;
}

// The record of an object, or none.
inline std::optional<ViewRec> RecordOf(const std::vector<ViewRec>& all, const engine::GameObject* obj) {
    for (const ViewRec& r : all)
        if (r.id != 0 && r.id == obj->instanceId()) return r;
    return std::nullopt;
}

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

inline void ExpectNear(engine::Quaternion a, engine::Quaternion b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    EXPECT_NEAR(a.w, b.w, 1e-4f) << what;
}

class WebSceneTest : public maptest::MapSceneTest {
protected:
    web::ViewSettings settings;

    WebSceneTest() {
        settings = web::LoadViewSettings();
        engine::PlayerPrefs::SetInt(game::SavedData::kIsTutorialDone, 1);
        engine::PlayerPrefs::SetInt(game::SavedData::kSound, 1);
        engine::PlayerPrefs::SetInt(game::SavedData::kMusic, 1);
    }

    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < Frames(seconds); ++i) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }

    static std::vector<game::tdmAI*> Soldiers(bool enemies) {
        std::vector<game::tdmAI*> out;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->isEnemy == enemies && !glue->isDead && glue->gameObject()->GetComponent<ai::AgentHealth>())
                out.push_back(glue);
        return out;
    }

    // A campaign mission with its objective window closed and at least
    // `enemies` soldiers standing.
    game::GameManager* Fight(int map, int level, size_t enemies) {
        game::GameManager* g = Mission(game::GameMode::LevelBased, map, level);
        if (!g) return nullptr;
        w.Step();
        g->DisableObjectiveWindow();
        EXPECT_TRUE(StepUntil([&] { return Soldiers(true).size() >= enemies; }, 30)) << "the wave never came";
        return g;
    }

    // A deathmatch from the menu with both teams' bots in the field.
    game::GameManager* Deathmatch() {
        game::GameManager* g = FromMenu(game::GameMode::TDM, 2, 1);
        if (!g) return nullptr;
        w.Step(Frames(2.5f));  // the spawner takes its templates 2 s after it starts
        game::SpawnManager::instance->SpawnEnemiesAndFriends();
        w.Step(2);
        return g;
    }

    static player::PlayerController& Player() { return *gm()->_activePlayer->GetComponent<player::PlayerController>(); }
};

}  // namespace webtest
