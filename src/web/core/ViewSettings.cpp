/*
 * Turns the JSON document named by kViewSettingsFile into a ViewSettings and refuses values that
 * drawing could not use. LoadViewSettings walks the tree through engine::DataNode, and the small
 * helpers check a number or a sound and call Fail on the node that holds the bad value. FogOf
 * later answers from the map that the loader filled.
 */
#include "web/core/ViewSettings.h"

#include "engine/DataFile.h"

namespace web {

namespace {

float ViewSettingsPositive(const engine::DataNode& n) {
    const float v = n.Float();
    // Negating the comparison refuses NaN as well, since v > 0 is false for it; v <= 0 would let
    // it through.
    if (!(v > 0)) n.Fail("expected a number above 0");
    return v;
}

float ViewSettingsAngle(const engine::DataNode& n) {
    const float v = n.Float();
    // Both ends are excluded: tan(v / 2) is 0 at 0 degrees and unbounded at 180, which leaves no
    // perspective projection.
    if (!(v > 0 && v < 180)) n.Fail("expected an angle between 0 and 180 degrees");
    return v;
}

ViewSound ViewSettingsSound(const engine::DataNode& n) {
    ViewSound s{n["clip"].String(), n["volume"].Float()};
    if (s.clip.empty()) n["clip"].Fail("expected a clip name, not an empty text");
    if (!(s.volume >= 0 && s.volume <= 1)) n["volume"].Fail("expected a volume from 0 to 1");
    return s;
}

}  // namespace

float ViewSettings::FogOf(const std::string& weather) const {
    // operator[] would insert an entry and cannot be called on a const map, hence find.
    auto it = fog.find(weather);
    return it == fog.end() ? 0.0f : it->second;
}

ViewSettings LoadViewSettings() {
    const nlohmann::json json = engine::DataNode::Load(kViewSettingsFile);
    const engine::DataNode root(json, kViewSettingsFile);
    ViewSettings s;
    const engine::DataNode camera = root["camera"];
    s.fieldOfView = ViewSettingsAngle(camera["fieldOfView"]);
    s.zoomedFieldOfView = ViewSettingsAngle(camera["zoomedFieldOfView"]);
    s.nearPlane = ViewSettingsPositive(camera["near"]);
    s.farPlane = ViewSettingsPositive(camera["far"]);
    if (!(s.farPlane > s.nearPlane)) camera["far"].Fail("expected the far plane beyond the near one");
    const engine::DataNode gun = root["gunInView"];
    s.gunInView = {gun["x"].Float(), gun["y"].Float(), gun["z"].Float()};
    const engine::DataNode sounds = root["sounds"];
    s.playerShot = ViewSettingsSound(sounds["playerShot"]);
    s.knifeSwing = ViewSettingsSound(sounds["knifeSwing"]);
    s.grenadeThrow = ViewSettingsSound(sounds["grenadeThrow"]);
    s.enemyShot = ViewSettingsSound(sounds["enemyShot"]);
    s.explosion = ViewSettingsSound(sounds["explosion"]);
    const engine::DataNode fog = root["fog"];
    // An array would iterate too, with its indexes as keys, so the type is checked before the
    // loop. An empty object passes and leaves each weather at density 0.
    if (!fog.json().is_object()) fog.Fail("expected an object of weather names and densities");
    for (const auto& item : fog.json().items()) {
        const std::string name = item.key();
        const float density = fog[name].Float();
        if (!(density >= 0 && density <= 1)) fog[name].Fail("expected a density from 0 to 1");
        s.fog[name] = density;
    }
    return s;
}

}  // namespace web
