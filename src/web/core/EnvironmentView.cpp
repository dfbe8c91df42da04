/*
 * Builds the surroundings text from the refreshed scene parts: the weather comes from the
 * mission's effects and the fog is looked up by that weather's name, so the loop must run before
 * the JSON is put together.
 */
#include "web/core/EnvironmentView.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/mission/GameManager.h"
#include "game/props/rainDropsHandler.h"

namespace web {

const std::string& EnvironmentView::Json(engine::World& w) {
    parts_.Refresh(w);
    std::string weather;
    bool rain = false;
    if (const game::GameManager* gm = parts_.mission()) {
        for (const auto& effect : gm->RainSnowEffects) {
            const engine::GameObject* obj = effect.get();
            // The first active effect in list order wins; with none, or with no mission, the name
            // stays empty and rain stays false.
            if (!obj || !obj->activeInHierarchy()) continue;
            weather = obj->name();
            // A rainy effect carries the drops' overlay.
            rain = obj->GetComponentInChildren<game::rainDropsHandler>() != nullptr;
            break;
        }
    }
    const nlohmann::ordered_json j = {
        {"scene", w.activeScene()},
        {"skybox", w.app().skybox.name},
        {"weather", weather},
        {"rain", rain},
        {"fog", settings_.FogOf(weather)},
        {"sceneSerial", w.sceneSerial()},
        {"materials", nlohmann::ordered_json::array()},
    };
    out_ = j.dump();
    return out_;
}

}  // namespace web
