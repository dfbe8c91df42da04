#include "sim/SimMissionWatch.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/mission/GameManager.h"
#include "game/props/CoinPickup.h"
#include "game/tdm/PlayerInfo.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/player/Pickup.h"
#include "packages/player/PlayerController.h"

namespace fps::app {

void SimMissionWatch::Update() {
    if (!tally) return;
    TrackPickups();
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) return;
    MissionTally& t = *tally;
    int kills = gm->levelBasedKills;
    if (gm->isTdm) {
        // The player's own entry of the roster; its deaths are the match's own count.
        game::TDMPlayersHandlerScript* roster = gm->playerStatsHolder.get();
        kills = roster && roster->myInfo ? roster->myInfo->playerKills : 0;
        if (roster && roster->myInfo) t.deaths = std::max(t.deaths, roster->myInfo->playerDeaths);
    }
    t.kills = std::max(t.kills, kills);
    t.headshots = std::max(t.headshots, gm->isTdm ? gm->headShots : game::GameManager::headshotLvlScore);
    t.medkitsUsed = std::max(t.medkitsUsed, gm->MediKiCount_LeaderBoard);
    const auto* pc = controller_.Get(gm->_activePlayer.get());
    const bool down = pc && pc->isDead();
    if (down && !playerDown_ && !gm->isTdm) ++t.deaths;
    playerDown_ = down;
}

// A pickup destroys itself when it is collected and at no other time while
// its scene runs (a dropped one that times out is only hidden), so one that
// was seen and is gone was collected.
void SimMissionWatch::TrackPickups() {
    MissionTally& t = *tally;
    std::erase_if(pickups_, [&t](const Seen& s) {
        if (s.object) return false;
        switch (s.kind) {
            case Kind::Coin: ++t.coinPickups; break;
            case Kind::Medkit: ++t.medkitPickups; break;
            case Kind::Grenades: ++t.grenadePickups; break;
            case Kind::Gun: ++t.gunPickups; break;
        }
        return true;
    });
    // Looking through the scene costs more than the rest of a frame: look when
    // objects came or went, and twice a second in case one came as another went.
    const size_t objects = world().objects().size();
    if (objects == objectsAtScan_ && ++framesSinceScan_ < 30) return;
    objectsAtScan_ = objects;
    framesSinceScan_ = 0;
    auto known = [this](const engine::GameObject* o) {
        return std::any_of(pickups_.begin(), pickups_.end(), [o](const Seen& s) { return s.object.get() == o; });
    };
    for (game::CoinPickup* c : engine::FindObjectsOfType<game::CoinPickup>())
        if (!known(c->gameObject())) pickups_.push_back({c->gameObject(), Kind::Coin});
    for (player::Pickup* p : engine::FindObjectsOfType<player::Pickup>()) {
        if (known(p->gameObject())) continue;
        const Kind kind = p->kind == player::PickupKind::Medkit     ? Kind::Medkit
                          : p->kind == player::PickupKind::Grenades ? Kind::Grenades
                                                                    : Kind::Gun;
        pickups_.push_back({p->gameObject(), kind});
    }
}

}  // namespace fps::app
