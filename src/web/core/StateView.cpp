/*
 * Writes a snapshot of the running game as one JSON object, built afresh on each call. The scene
 * parts are refreshed first, and each group of fields is added only if the part it reads from was
 * found. Only those parts and the returned text are kept between calls.
 */
#include "web/core/StateView.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/PrefsStore.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/mission/GameManager.h"
#include "game/state/GameMode.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"
#include "packages/player/PlayerController.h"

namespace web {

namespace {

// A panel that is missing counts as not shown, as does one under an inactive parent.
bool StateViewShown(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* obj = panel.get();
    return obj && obj->activeInHierarchy();
}

}  // namespace

const std::string& StateView::Json(engine::World& w) {
    parts_.Refresh(w);
    nlohmann::ordered_json j;
    j["scene"] = w.activeScene();
    j["frame"] = w.frameCount();
    if (const player::PlayerController* pc = parts_.player()) {
        const engine::Vector3 at = pc->transform()->position();
        // A look of (0, 0, 1) gives yaw 0 and (1, 0, 0) gives 90. The height is clamped for the
        // pitch because rounding just past 1 would make asin return NaN, which the library writes
        // as null.
        const engine::Vector3 look = pc->viewDirection();
        j["player"] = {
            {"x", at.x},
            {"y", at.y},
            {"z", at.z},
            {"yaw", std::atan2(look.x, look.z) * engine::kRad2Deg},
            {"pitch", std::asin(engine::Clamp(look.y, -1, 1)) * engine::kRad2Deg},
            {"health", pc->hitPoints},
            {"maxHealth", pc->maxHitPoints},
            {"dead", pc->isDead()},
        };
    }
    if (const game::GameManager* gm = parts_.mission()) {
        j["mode"] = game::ToString(game::PlaySelection::Get().currentGameMode);
        // The HUD's counter reads "killed / to kill".
        int killed = 0, total = 0;
        // Both numbers must be read: "3 / 10" gives 7 left, while any other text leaves all three
        // counter fields out.
        if (const engine::Text* count = gm->objcount.get();
            count && !gm->isTdm && std::sscanf(count->text.c_str(), "%d / %d", &killed, &total) == 2) {
            // Held at 0 when more are killed than were asked for.
            j["enemiesLeft"] = total > killed ? total - killed : 0;
            j["enemiesKilled"] = killed;
            j["enemiesTotal"] = total;
        }
        j["kills"] = gm->levelBasedKills;
    }
    // Outside the mission blocks, so the coins are told in the menu too.
    j["coins"] = w.prefs().GetInt(game::SavedData::kCoins);
    // A second block for the same controller, because the ordered JSON keeps insertion order and
    // these fields follow the coins.
    if (const game::GameManager* gm = parts_.mission()) {
        const bool won = StateViewShown(gm->rewardPanel) || StateViewShown(gm->gameWinPanel) ||
                         StateViewShown(gm->gameWinPanelTDM);
        const bool lost = StateViewShown(gm->gameLoosePanel) || StateViewShown(gm->gameLoosePanelTDM);
        // A deathmatch has no objective window: it is on once its count-down is over.
        j["missionStarted"] = gm->missionStarted || gm->isStartTdm;
        // Should panels of both kinds be up, the mission is over and counts as won.
        j["missionOver"] = won || lost;
        j["won"] = won;
    }
    out_ = j.dump();
    return out_;
}

}  // namespace web
