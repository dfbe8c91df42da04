/*
 * Runs a coroutine that shows random drops and keeps the shared raindropcount in step with them.
 * Each entry of shown_ stands for one place taken in that count: ShowRainDrops adds to both, while
 * GiveBackHidden and OnDisable take from both.
 */
#include "game/props/rainDropsHandler.h"

#include <algorithm>

#include "engine/Random.h"
#include "game/state/PlaySelection.h"

namespace game {

void rainDropsHandler::OnEnable() { StartCoroutine(Cycle()); }

void rainDropsHandler::OnDisable() {
    int& count = PlaySelection::Get().raindropcount;
    for (const auto& drop : shown_) {
        if (drop) drop->SetActive(false);
        // The place is given back even for a drop that no longer exists, because its entry was
        // still counted.
        count = std::max(0, count - 1);
    }
    shown_.clear();
}

engine::Routine rainDropsHandler::Cycle() {
    co_await engine::WaitForSeconds(kFirstDropSeconds);
    for (;;) {
        ShowRainDrops();
        // A zero or negative period would show a drop every frame; one frame is the floor.
        if (dropGenerateTime > 0) co_await engine::WaitForSeconds(dropGenerateTime);
        else co_await engine::NextFrame();
    }
}

void rainDropsHandler::GiveBackHidden() {
    int& count = PlaySelection::Get().raindropcount;
    auto hidden = [](const engine::Ref<engine::GameObject>& d) { return !d || !d->activeSelf(); };
    // Counted before the erase, which loses the number: of 3 entries with 2 hidden, gone is 2 and
    // one entry stays.
    const auto gone = std::count_if(shown_.begin(), shown_.end(), hidden);
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), hidden), shown_.end());
    count = std::max(0, count - int(gone));
}

void rainDropsHandler::ShowRainDrops() {
    GiveBackHidden();
    int& count = PlaySelection::Get().raindropcount;
    if (rainDrops.empty() || count >= max_DropsOnScreen) return;
    const auto& drop = rainDrops[size_t(engine::Random::EffectRange(0, int(rainDrops.size())))];
    // A drop already running keeps running: this round shows nothing new.
    if (!drop || drop->activeSelf()) return;
    drop->SetActive(true);
    shown_.push_back(drop);
    ++count;
}

}  // namespace game
