#pragma once
// The numbers of data/view.json: what the page is told about drawing that the
// game never decides itself (the camera's lens, the gun's place in view, the
// sounds of the guns and blasts, the thickness of each weather effect's air).
#include <map>
#include <string>

#include "engine/Math.h"

namespace web {

// A sound the page makes for something that plays on no audio source.
struct ViewSound {
    std::string clip;
    float volume = 1;
};

struct ViewSettings {
    float fieldOfView = 60;        // vertical, degrees
    float zoomedFieldOfView = 20;  // the sniper rifle's scope at full zoom
    float nearPlane = 0.1f, farPlane = 600;
    engine::Vector3 gunInView{0.22f, -0.2f, 0.45f};  // the gun in hand, in the camera's space
    ViewSound playerShot{"Shot", 0.8f}, knifeSwing{"KnifeSwing", 0.6f}, grenadeThrow{"GrenadeThrow", 0.6f},
        enemyShot{"EnemyShot", 0.5f}, explosion{"Explosion", 1};
    std::map<std::string, float> fog;                // weather effect name → fog density; absent: 0

    float FogOf(const std::string& weather) const;
};

inline constexpr const char* kViewSettingsFile = "view.json";

// Reads and checks view.json through the current world's data source; a
// missing file or a bad field throws engine::DataError naming it.
ViewSettings LoadViewSettings();

}  // namespace web
