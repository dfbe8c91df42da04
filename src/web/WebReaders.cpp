#include "web/WebReaders.h"

#include <nlohmann/json.hpp>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/mission/GameManager.h"
#include "game/state/SavedData.h"
#include "game/tdm/tdmAI.h"
#include "packages/player/PlayerController.h"

namespace web {

namespace {

constexpr int kFloatsPerRecord = 16;

void ReaderPush(std::vector<float>& out, const engine::GameObject& g, int kind, float variant, float value,
                engine::Vector3 size) {
    const engine::Transform::Pose p = g.transform()->worldPose();
    const float rec[kFloatsPerRecord] = {float(g.instanceId()), float(kind), variant, 1.0f,
                                         p.position.x, p.position.y, p.position.z,
                                         p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w,
                                         size.x, size.y, size.z, value, 0.0f};
    out.insert(out.end(), rec, rec + kFloatsPerRecord);
}

std::string ReaderPath(const engine::GameObject* g) {
    std::string path;
    for (; g; g = g->parent()) path = path.empty() ? g->name() : g->name() + "/" + path;
    return path;
}

engine::GameObject* ReaderFind(engine::World& w, uint32_t id) {
    for (const auto& g : w.objects())
        if (g->instanceId() == id && !g->destroyed() && g->activeInHierarchy()) return g.get();
    return nullptr;
}

std::string ReaderDump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

void ReadFrameView(engine::World& w, std::vector<float>& out) {
    out.clear();
    for (const auto& g : w.objects()) {
        if (g->destroyed() || !g->activeInHierarchy()) continue;
        if (auto* box = g->GetComponent<engine::BoxCollider>(); box && !g->GetComponent<engine::Rigidbody>()) {
            const engine::Vector3 s = g->transform()->lossyScale();
            ReaderPush(out, *g, 1, 0, 0, {box->size.x * s.x, box->size.y * s.y, box->size.z * s.z});
        } else if (g->GetComponent<player::PlayerController>()) {
            ReaderPush(out, *g, 2, 0, 0, g->transform()->lossyScale());
        } else if (auto* bot = g->GetComponent<game::tdmAI>()) {
            ReaderPush(out, *g, 3, g->CompareTag("Enemy") ? 1.0f : 0.0f, bot->isDead ? 0.0f : 1.0f,
                       g->transform()->lossyScale());
        }
    }
}

void ReadCamera(engine::World&, float out[16]) {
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
    nlohmann::json widgets = nlohmann::json::array();
    int row = 0;
    for (const auto& g : w.objects()) {
        if (g->destroyed() || !g->activeInHierarchy()) continue;
        nlohmann::json one;
        if (auto* b = g->GetComponent<engine::Button>()) {
            auto* caption = g->GetComponentInChildren<engine::Text>();
            one = {{"type", "button"}, {"interactable", b->interactable}, {"text", caption ? caption->text : ""}};
        } else if (auto* t = g->GetComponent<engine::Text>()) {
            if (g->parent() && g->parent()->GetComponent<engine::Button>()) continue;
            one = {{"type", "text"}, {"text", t->text}, {"fontSize", t->fontSize}};
        } else {
            continue;
        }
        one["id"] = g->instanceId();
        one["path"] = ReaderPath(g.get());
        one["x"] = 8;
        one["y"] = 8 + 28 * row++;
        one["w"] = std::max(0, cssWidth - 16);
        one["h"] = 24;
        widgets.push_back(one);
    }
    return ReaderDump({{"w", cssWidth}, {"h", cssHeight}, {"widgets", widgets}});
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
    if (game::GameManager* gm = game::GameManager::instance.get()) {
        int left = 0;
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag("Enemy") && !glue->isDead) ++left;
        j["enemiesLeft"] = left;
        if (gm->_activePlayer) j["player"]["health"] = gm->playerHealth;
    }
    return ReaderDump(j);
}

int PressWidget(engine::World& w, uint32_t id) {
    engine::GameObject* g = ReaderFind(w, id);
    if (!g) return 0;
    if (auto* b = g->GetComponent<engine::Button>(); b && b->interactable) {
        b->Press();
        return 1;
    }
    if (auto* t = g->GetComponent<engine::Toggle>(); t && t->interactable) {
        t->Press();
        return 1;
    }
    return 0;
}

int SetWidgetValue(engine::World& w, uint32_t id, float value) {
    engine::GameObject* g = ReaderFind(w, id);
    if (!g) return 0;
    if (auto* s = g->GetComponent<engine::Slider>()) {
        s->setValue(value);
        return 1;
    }
    if (auto* s = g->GetComponent<engine::Scrollbar>()) {
        s->setValue(value);
        return 1;
    }
    return 0;
}

int SetWidgetText(engine::World& w, uint32_t id, const std::string& text, bool endEdit) {
    engine::GameObject* g = ReaderFind(w, id);
    auto* field = g ? g->GetComponent<engine::InputField>() : nullptr;
    if (!field) return 0;
    // The limit counts characters: a cut never splits one.
    std::string cut = text;
    if (field->characterLimit > 0) {
        int chars = 0;
        for (size_t i = 0; i < cut.size(); ++i) {
            if ((static_cast<unsigned char>(cut[i]) & 0xC0) == 0x80) continue;
            if (++chars > field->characterLimit) {
                cut.resize(i);
                break;
            }
        }
    }
    field->setText(cut);
    if (endEdit) field->EndEdit();
    return 1;
}

}  // namespace web
