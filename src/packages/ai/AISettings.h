#pragma once
// The soldiers' behaviour values, authored in data/ai.json: sight, reaction,
// bursts, the hit-zone multipliers and the spread by level. Checked where it
// enters: a bad field stops the load with an error naming file and field.
#include <string>
#include <vector>

#include "packages/ai/AgentHitBox.h"

namespace ai {

class AIAttack;
class SoldierAI;

struct AISettings {
    float sightRange = 40;
    float sightChecksPerSecond = 4;
    float reactionTime = 0.6f;
    int burstLength = 3;
    float fireRate = 6;
    float burstPause = 1.0f;
    float attackRange = 18;
    float headMultiplier = 2;
    float bodyMultiplier = 1;
    float limbMultiplier = 0.6f;
    // Spread by level: each step holds from its level on, in rising order.
    struct Step {
        int fromLevel = 1;
        float inaccuracy = 0.1f;
    };
    std::vector<Step> inaccuracy{{1, 0.1f}};
    // A deathmatch has no level: its bots, the roster's named rivals, fight
    // with values of their own instead of those of whatever level was chosen last.
    struct Deathmatch {
        float reactionTime = 0.6f;
        int burstLength = 3;
        float burstPause = 1.0f;
        float inaccuracy = 0.1f;
    };
    Deathmatch deathmatch;

    float Multiplier(HitZone zone) const;
    float InaccuracyAt(int level) const;
    // Writes the values into a soldier's parts: its spread for `level`, or
    // the deathmatch's values in a deathmatch.
    void Apply(SoldierAI& soldier, AIAttack& attack, int level, bool inDeathmatch = false) const;
};

// Parses and checks the file's text; `file` names it in errors.
AISettings ParseAISettings(const std::string& text, const std::string& file);
// "ai.json" through the current world's data source.
AISettings LoadAISettings();

}  // namespace ai
