/*
 * Turns the weapon list from JSON into checked records, then copies them onto the rig's units,
 * matched by name. Text and the data file go through the same reader, so both meet the same
 * checks. Nothing touches an inventory until the whole list has been read.
 */
#include "packages/player/WeaponData.h"

#include <nlohmann/json.hpp>

#include "engine/DataFile.h"
#include "packages/player/WeaponInventory.h"

namespace player {

namespace {
const char* kFile = "weapons.json";

float Positive(const engine::DataNode& n) {
    const float v = n.Float();
    // Written as negated comparisons so that NaN, which compares false with everything, is refused
    // too; 1e6 itself is already out of range.
    if (!(v > 0) || !(v < 1e6f)) n.Fail("expected a number above 0");
    return v;
}

std::vector<WeaponStats> Read(const nlohmann::json& j, const std::string& file) {
    engine::DataNode root(j, file);
    engine::DataNode list = root["weapons"];
    std::vector<WeaponStats> out;
    for (size_t i = 0; i < list.Size(); ++i) {
        engine::DataNode e = list[i];
        WeaponStats s;
        s.name = e["name"].String();
        for (const WeaponStats& seen : out)
            if (seen.name == s.name) e["name"].Fail("the weapon \"" + s.name + "\" is listed twice");
        s.damage = Positive(e["damage"]);
        s.range = Positive(e["range"]);
        s.fireInterval = Positive(e["fireInterval"]);
        s.magazine = e.Int("magazine", 0);
        if (s.magazine < 0) e["magazine"].Fail("expected 0 or more rounds");
        // Unlike the optional throw values below, a missing reload time becomes 1.5 here and later
        // overwrites the unit's own.
        s.reloadTime = e.Has("reloadTime") ? Positive(e["reloadTime"]) : 1.5f;
        if (e.Has("throwSpeed")) s.throwSpeed = Positive(e["throwSpeed"]);
        if (e.Has("fuse")) s.fuse = Positive(e["fuse"]);
        if (e.Has("blastRadius")) s.blastRadius = Positive(e["blastRadius"]);
        out.push_back(std::move(s));
    }
    return out;
}
}  // namespace

std::vector<WeaponStats> ParseWeaponStats(const std::string& text, const std::string& file) {
    // The false turns parse exceptions off, so bad text comes back as a discarded value and is
    // reported with the file's name.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw engine::DataError(file + ": not valid JSON");
    return Read(j, file);
}

std::vector<WeaponStats> LoadWeaponStats() { return Read(engine::DataNode::Load(kFile), kFile); }

void ApplyWeaponStats(WeaponInventory& inventory, const std::vector<WeaponStats>& stats) {
    for (const WeaponStats& s : stats) {
        WeaponUnit* unit = nullptr;
        for (int slot = 0; slot < inventory.slotCount() && !unit; ++slot)
            if (WeaponUnit* w = inventory.weapon(slot); w && w->weaponName == s.name) unit = w;
        // Units are set one by one, so entries before an unknown name have already been applied
        // when this throws.
        if (!unit) throw engine::DataError(std::string(kFile) + ": no weapon is named \"" + s.name + "\"");
        unit->damage = s.damage;
        unit->range = s.range;
        unit->fireInterval = s.fireInterval;
        unit->magazine = s.magazine;
        unit->reloadTime = s.reloadTime;
        // An empty optional leaves the unit's built-in value standing.
        if (s.throwSpeed) unit->throwSpeed = *s.throwSpeed;
        if (s.fuse) unit->fuse = *s.fuse;
        if (s.blastRadius) unit->blastRadius = *s.blastRadius;
    }
}

}  // namespace player
