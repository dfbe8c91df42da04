/*
 * Turns the JSON settings into a checked AISettings and copies them into a soldier's parts.
 * ParseAISettings starts from text and LoadAISettings from the data file; both go through Read,
 * which checks the fields one by one and stops at a bad one. Apply then writes the values for a
 * level or a deathmatch.
 */
#include "packages/ai/AISettings.h"

#include <nlohmann/json.hpp>

#include "engine/DataFile.h"
#include "packages/ai/AIAttack.h"
#include "packages/ai/SoldierAI.h"

namespace ai {

namespace {
const char* kFile = "ai.json";

float Positive(const engine::DataNode& n) {
    float v = n.Float();
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(v > 0)) n.Fail("expected a number above 0");
    return v;
}
float NotNegative(const engine::DataNode& n) {
    float v = n.Float();
    if (!(v >= 0)) n.Fail("expected a number of 0 or more");
    return v;
}
int BurstLength(const engine::DataNode& n) {
    const int v = n.Int();
    if (v < 1) n.Fail("expected an integer of 1 or more");
    return v;
}
}  // namespace

float AISettings::Multiplier(HitZone zone) const {
    switch (zone) {
        case HitZone::Head: return headMultiplier;
        case HitZone::Limb: return limbMultiplier;
        // Body shares the return below the switch, which also covers a value outside the enum.
        case HitZone::Body: break;
    }
    return bodyMultiplier;
}

// Each step reached overwrites the one before, so the last step at or below the level wins; this
// relies on the rising order Read enforces. With steps 1: 0.3, 5: 0.2 and 10: 0.1, level 7 gives
// 0.2. A level below the first step gets the first step's value, and an empty list gives 0.1.
float AISettings::InaccuracyAt(int level) const {
    float v = inaccuracy.empty() ? 0.1f : inaccuracy.front().inaccuracy;
    for (const Step& s : inaccuracy)
        if (level >= s.fromLevel) v = s.inaccuracy;
    return v;
}

void AISettings::Apply(SoldierAI& soldier, AIAttack& attack, int level, bool inDeathmatch) const {
    soldier.sightRange = sightRange;
    soldier.sightChecksPerSecond = sightChecksPerSecond;
    attack.reactionTime = reactionTime;
    attack.burstLength = burstLength;
    attack.fireRate = fireRate;
    attack.burstPause = burstPause;
    attack.range = attackRange;
    attack.inaccuracy = InaccuracyAt(level);
    // These must come after the general values, which they overwrite. Sight, fire rate and range
    // stay the same in a deathmatch, and the level no longer matters.
    if (inDeathmatch) {
        attack.reactionTime = deathmatch.reactionTime;
        attack.burstLength = deathmatch.burstLength;
        attack.burstPause = deathmatch.burstPause;
        attack.inaccuracy = deathmatch.inaccuracy;
    }
}

namespace {
AISettings Read(const nlohmann::json& j, const std::string& file) {
    engine::DataNode root(j, file);
    if (!j.is_object()) root.Fail("expected an object");
    AISettings s;
    engine::DataNode sight = root["sight"];
    s.sightRange = Positive(sight["range"]);
    s.sightChecksPerSecond = Positive(sight["checksPerSecond"]);
    engine::DataNode fire = root["fire"];
    s.reactionTime = NotNegative(fire["reactionTime"]);
    s.burstLength = BurstLength(fire["burstLength"]);
    s.fireRate = Positive(fire["rate"]);
    s.burstPause = NotNegative(fire["burstPause"]);
    s.attackRange = Positive(fire["range"]);
    engine::DataNode zones = root["hitZones"];
    s.headMultiplier = NotNegative(zones["head"]);
    s.bodyMultiplier = NotNegative(zones["body"]);
    s.limbMultiplier = NotNegative(zones["limbs"]);
    engine::DataNode steps = root["inaccuracyByLevel"];
    if (steps.Size() == 0) steps.Fail("expected at least one entry");
    // The default list already holds a step for level 1; left in, it would make a file that starts
    // at level 1 fail the order check below.
    s.inaccuracy.clear();
    for (size_t i = 0; i < steps.Size(); ++i) {
        engine::DataNode e = steps[i];
        AISettings::Step step;
        engine::DataNode from = e["fromLevel"];
        step.fromLevel = from.Int();
        if (step.fromLevel < 1) from.Fail("expected a level of 1 or more");
        // Equal levels are refused as well: 1, 5, 5 fails at the third entry.
        if (!s.inaccuracy.empty() && step.fromLevel <= s.inaccuracy.back().fromLevel)
            from.Fail("expected levels in rising order");
        step.inaccuracy = NotNegative(e["inaccuracy"]);
        s.inaccuracy.push_back(step);
    }
    engine::DataNode dm = root["deathmatch"];
    s.deathmatch.reactionTime = NotNegative(dm["reactionTime"]);
    s.deathmatch.burstLength = BurstLength(dm["burstLength"]);
    s.deathmatch.burstPause = NotNegative(dm["burstPause"]);
    s.deathmatch.inaccuracy = NotNegative(dm["inaccuracy"]);
    return s;
}
}  // namespace

AISettings ParseAISettings(const std::string& text, const std::string& file) {
    // The false turns off the parser's own exceptions, so bad text comes back as a discarded value
    // and is reported with the file's name.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw engine::DataError(file + ": not valid JSON");
    return Read(j, file);
}

AISettings LoadAISettings() { return Read(engine::DataNode::Load(kFile), kFile); }

}  // namespace ai
