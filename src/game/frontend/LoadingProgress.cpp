/*
 * Shows a scene load's progress as a bar fill and a percentage, both held to 0..1; a missing
 * widget ends only that update.
 */
#include "game/frontend/LoadingProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace game {

std::string LoadProgressText(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // Rounded, not truncated: 0.996 already reads "100%" while the load is still running.
    return std::to_string(int(std::lround(p * 100.0f))) + "%";
}

void ShowLoadProgress(const engine::LoadHandle& load, const engine::Ref<engine::Image>& bar,
                      const engine::Ref<engine::Text>& text) {
    if (!load) return;
    try {
        const float p = std::clamp(load->progress, 0.0f, 1.0f);
        bar->setFillAmount(p);
        text->text = LoadProgressText(p);
    } catch (const engine::MissingReferenceError&) {
        engine::Debug::Log("Async not loaded!");
    }
}

}  // namespace game
