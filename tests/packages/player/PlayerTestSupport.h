#pragma once
// A world with the player rig, and a stand-in for the game's mission controller
// that wires the player's hooks the way the game does: in its Awake, as owner.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "packages/player/PlayerController.h"
#include "packages/player/PlayerRig.h"
#include "packages/player/WeaponInventory.h"

namespace playertest {

// What the mission decides at start-up, and what the player calls back.
class FakeMission : public engine::Component {
public:
    engine::Ref<player::PlayerController> player;
    bool sniper = false;
    bool grenade = false;
    int gun = 0;
    int grenadeTexts = 0;
    int packOffers = 0;
    int grenadeCues = 0;
    // Decisions taken at enable instead of wake, as the mission controller's
    // switches are.
    bool sniperAtEnable = false;
    // Shows the rig at wake, as the mission's setup does.
    engine::Ref<engine::GameObject> rigToShow;

    void Awake() override {
        auto& h = player->hooks;
        h.sniperOn.Wire(this, [this] { return sniper; });
        h.grenadeMode.Wire(this, [this] { return grenade; });
        h.currentGun.Wire(this, [this] { return gun; });
        h.updateGrenadeText.Wire(this, [this] { ++grenadeTexts; });
        h.grenadPack.Wire(this, [this] { ++packOffers; });
        h.grenadeFun.Wire(this, [this] { ++grenadeCues; });
        if (rigToShow) rigToShow->SetActive(true);
    }
    void OnEnable() override {
        if (sniperAtEnable) sniper = true;
    }
};

inline int ActiveWeaponObjects(const player::WeaponInventory& inv) {
    int n = 0;
    for (int s = 0; s < inv.slotCount(); ++s) n += inv.weapon(s)->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// A world holding a rig and a wired mission, not yet stepped: nothing has started.
struct PlayerWorld : ::testing::Test {
    engine::World w;
    player::PlayerRig rig;
    FakeMission* mission = nullptr;

    void SetUp() override {
        w.BeginBuild();
        rig = player::BuildPlayerRig();
        auto* go = engine::GameObject::Create("GameManager");
        mission = go->AddComponent<FakeMission>();
        mission->player = rig.controller;
        w.EndBuild();
    }
    player::WeaponInventory& inv() { return *rig.inventory; }
    player::WeaponUnit& slot(int s) { return *rig.inventory->weapon(s); }
    int grenadeCount() { return engine::PlayerPrefs::GetInt("GrenadeCount"); }
    // Starts the player: its Start runs in the first frame step.
    void StartPlayer() { w.Step(); }
};

}  // namespace playertest
