#pragma once
// What a match's end shows a player: which of the end, pause and reward panels
// are up, and the verdict they carry. The sim reports it, and whatever plays
// through the panels reads it to know a mission is over.
#include <string>
#include <utility>
#include <vector>

namespace game {
class GameManager;
}

namespace fps::app {

enum class MatchOutcome {
    Running,  // no verdict on screen yet (the pause panel and the 2 s before the reward panel included)
    Won,      // the reward panel or a win panel is up
    Lost,     // a loss panel is up
};
const char* ToString(MatchOutcome outcome);

struct EndScreen {
    MatchOutcome outcome = MatchOutcome::Running;
    // Paths of the visible panels, in the order reward, mission win, mission
    // loss, deathmatch win, deathmatch loss, pause, deathmatch pause; a panel
    // the scene uses for two of them is named once.
    std::vector<std::string> activePanels;
    std::string rewardText;  // the reward panel's text, shown or not; empty without one
    // What each visible panel reads: its shown texts (button captions too) by
    // their path below the panel, in the panel's order. A path two texts share
    // is given once, with the first, as a lookup by path finds that one.
    struct Texts {
        std::string panel;
        std::vector<std::pair<std::string, std::string>> texts;  // relative path, text
    };
    std::vector<Texts> panelTexts;
};

// Reads the controller's panels; no controller (the menu, a scene mid-load)
// shows nothing and decides nothing.
EndScreen ReadEndScreen(const game::GameManager* gm);

}  // namespace fps::app
