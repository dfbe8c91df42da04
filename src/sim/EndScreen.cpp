/*
 * Reads from the mission controller which results and pause panels are on screen, what their texts
 * say, and whether that means a win or a loss. ReadEndScreen only looks and changes nothing in the
 * scene; the outcome is derived from the shown panels, not from the rules of the match.
 */
#include "sim/EndScreen.h"

#include <algorithm>
#include <utility>

#include "sim/Tap.h"
#include "game/mission/GameManager.h"

namespace fps::app {

const char* ToString(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Running: return "running";
        case MatchOutcome::Won: return "won";
        case MatchOutcome::Lost: return "lost";
    }
    return "running";
}

EndScreen ReadEndScreen(const game::GameManager* gm) {
    EndScreen out;
    if (!gm) return out;
    // The order here is the order of activePanels. Pause panels are listed with Running, so their
    // texts are reported without deciding the outcome.
    const std::pair<const engine::Ref<engine::GameObject>*, MatchOutcome> panels[] = {
        {&gm->rewardPanel, MatchOutcome::Won},      {&gm->gameWinPanel, MatchOutcome::Won},
        {&gm->gameLoosePanel, MatchOutcome::Lost},  {&gm->gameWinPanelTDM, MatchOutcome::Won},
        {&gm->gameLoosePanelTDM, MatchOutcome::Lost}, {&gm->pausePanel, MatchOutcome::Running},
        {&gm->pausePanelTDM, MatchOutcome::Running},
    };
    bool won = false, lost = false;
    std::vector<const engine::GameObject*> seen;
    for (const auto& [ref, verdict] : panels) {
        const engine::GameObject* panel = ref->get();
        if (!panel || !panel->activeInHierarchy()) continue;
        // Two controller fields may refer to one object; it is reported once, with the verdict of
        // the earlier entry.
        if (std::find(seen.begin(), seen.end(), panel) != seen.end()) continue;
        seen.push_back(panel);
        out.activePanels.push_back(PathOf(panel));
        EndScreen::Texts shown{out.activePanels.back(), {}};
        // One more than the panel's path, to skip the slash. "Canvas/GameWinPanel" has 19
        // characters, so cut is 20 and "Canvas/GameWinPanel/Kills" becomes "Kills".
        const size_t cut = shown.panel.size() + 1;
        for (const engine::Text* text : panel->GetComponentsInChildren<engine::Text>()) {
            const std::string path = PathOf(text->gameObject());
            // The panel itself carrying a text is named by its own name.
            std::string rel = path.size() > cut ? path.substr(cut) : panel->name();
            // Texts with the same relative path are reported once, and the first one found is
            // kept.
            const bool known = std::any_of(shown.texts.begin(), shown.texts.end(),
                                           [&](const auto& t) { return t.first == rel; });
            if (!known) shown.texts.emplace_back(std::move(rel), text->text);
        }
        out.panelTexts.push_back(std::move(shown));
        won = won || verdict == MatchOutcome::Won;
        lost = lost || verdict == MatchOutcome::Lost;
    }
    // A win's panels and a loss's at once would be a fault of the sequences;
    // the win is named and activePanels shows both.
    out.outcome = won ? MatchOutcome::Won : lost ? MatchOutcome::Lost : MatchOutcome::Running;
    // Read outside the loop, so the reward text is reported even when no panel is shown.
    if (const engine::Text* text = gm->rewardText.get()) out.rewardText = text->text;
    return out;
}

}  // namespace fps::app
