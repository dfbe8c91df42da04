/*
 * Turns the running world into what the page takes: a flat run of floats for the frame, sixteen
 * floats for the camera, and JSON texts, while the widget functions pass input back. No state is
 * kept here between calls, so each answer is gathered afresh from the world's objects. Searches
 * such as FindObjectOfType are not handed `w`, so the caller has to make that world current first.
 */
#include "web/WebReaders.h"

#include <nlohmann/json.hpp>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "game/tdm/tdmAI.h"
#include "packages/player/PlayerController.h"
#include "scenes/LayoutSnapshot.h"
#include "sim/EndScreen.h"

namespace web {

namespace {

// Records follow each other without a header: record n starts at float n * 16, so the third starts
// at 32, and the vector's size divided by 16 is their number.
constexpr int kFloatsPerRecord = 16;

void ReaderPush(std::vector<float>& out, const engine::GameObject& g, int kind, float variant, float value,
                engine::Vector3 size) {
    // Slots: 0 id, 1 kind, 2 variant, 3 a constant 1, 4-6 position, 7-10 rotation, 11-13 size, 14
    // value, 15 a constant 0. The page reads by position, so a slot cannot move on this side
    // alone. The id travels as a float, which is exact for whole numbers up to 16777216.
    const engine::Transform::Pose p = g.transform()->worldPose();
    const float rec[kFloatsPerRecord] = {float(g.instanceId()), float(kind), variant, 1.0f,
                                         p.position.x, p.position.y, p.position.z,
                                         p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w,
                                         size.x, size.y, size.z, value, 0.0f};
    out.insert(out.end(), rec, rec + kFloatsPerRecord);
}

// With the replace handler, text that is not valid UTF-8 gets replacement characters; the default
// handler would throw.
std::string ReaderDump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

// The first test that fits decides the kind, so an object gives at most one record. A box without
// a Rigidbody is kind 1 even if it also carries a controller; a box with one goes on to the player
// and bot tests.
void ReadFrameView(engine::World& w, std::vector<float>& out) {
    out.clear();
    for (const auto& g : w.objects()) {
        if (g->destroyed() || !g->activeInHierarchy()) continue;
        if (auto* box = g->GetComponent<engine::BoxCollider>(); box && !g->GetComponent<engine::Rigidbody>()) {
            const engine::Vector3 s = g->transform()->lossyScale();
            // The size is scaled axis by axis: a 2 x 1 x 1 box at scale (3, 1, 1) is sent as 6 x 1
            // x 1.
            ReaderPush(out, *g, 1, 0, 0, {box->size.x * s.x, box->size.y * s.y, box->size.z * s.z});
        } else if (g->GetComponent<player::PlayerController>()) {
            ReaderPush(out, *g, 2, 0, 0, g->transform()->lossyScale());
        } else if (auto* bot = g->GetComponent<game::tdmAI>()) {
            // A dead bot still gets a record while its object is active; the value slot, 0 instead
            // of 1, tells it apart.
            ReaderPush(out, *g, 3, g->CompareTag("Enemy") ? 1.0f : 0.0f, bot->isDead ? 0.0f : 1.0f,
                       g->transform()->lossyScale());
        }
    }
}

void ReadCamera(engine::World&, float out[16]) {
    // Zeroed first, so that without a look object out[10] stays 0 and the page can tell there is
    // no camera.
    for (int i = 0; i < 16; ++i) out[i] = 0;
    auto* look = engine::FindObjectOfType<game::SmoothMouseLook>();
    if (!look) return;
    const engine::Transform::Pose p = look->transform()->worldPose();
    const float cam[10] = {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z,
                           p.rotation.w, 60.0f, 0.05f, 1000.0f};
    for (int i = 0; i < 10; ++i) out[i] = cam[i];
    out[10] = 1;
}

std::string ReadUi(engine::World& w, int cssWidth, int cssHeight) {
    return scenes::UiSnapshotJson(w, {float(cssWidth), float(cssHeight)});
}

std::string ReadEnv(engine::World& w, int sceneSerial) {
    const int serial = sceneSerial;
    return ReaderDump({{"scene", w.activeScene()},
                       {"skybox", engine::RenderSettings::skybox().name},
                       {"rain", false},
                       {"sceneSerial", serial}});
}

std::string TakeSounds(engine::World&) { return "[]"; }

std::string ReadState(engine::World& w) {
    nlohmann::json j = {{"scene", w.activeScene()}, {"frame", w.frameCount()}};
    j["coins"] = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    if (auto* pc = engine::FindObjectOfType<player::PlayerController>()) {
        const engine::Vector3 p = pc->transform()->position();
        j["player"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    }
    // Without a GameManager the enemy count and the outcome are left out, not sent as zero or
    // false.
    if (game::GameManager* gm = game::GameManager::instance.get()) {
        int left = 0;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag("Enemy") && !glue->isDead) ++left;
        j["enemiesLeft"] = left;
        // operator[] creates "player" if no controller did, so health can stand there without a
        // position.
        if (gm->_activePlayer) j["player"]["health"] = gm->playerHealth;
        const fps::app::MatchOutcome outcome = fps::app::ReadEndScreen(gm).outcome;
        // Any outcome but Running counts as over, so one that is neither Running nor Won gives
        // missionOver true and won false.
        j["missionOver"] = outcome != fps::app::MatchOutcome::Running;
        j["won"] = outcome == fps::app::MatchOutcome::Won;
    }
    if (auto* look = engine::FindObjectOfType<game::SmoothMouseLook>(); look && j.contains("player")) {
        const engine::Vector3 e = look->transform()->eulerAngles();
        j["player"]["yaw"] = e.y;
        j["player"]["pitch"] = e.x;
    }
    return ReaderDump(j);
}

int PressWidget(engine::World& w, uint32_t id) { return scenes::UiPress(w, id) ? 1 : 0; }

int SetWidgetValue(engine::World& w, uint32_t id, float value) { return scenes::UiSetValue(w, id, value) ? 1 : 0; }

int SetWidgetText(engine::World& w, uint32_t id, const std::string& text, bool endEdit) {
    return scenes::UiSetText(w, id, text, endEdit) ? 1 : 0;
}

}  // namespace web
