#include "sim/autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "sim/Tap.h"
#include "engine/Engine.h"
#include "game/controls/SmoothMouseLook.h"
#include "game/mission/BombDiffuse.h"
#include "game/mission/GameManager.h"
#include "game/state/PlaySelection.h"
#include "game/tdm/tdmAI.h"
#include "packages/ads/AdService.h"
#include "packages/ai/AgentHealth.h"
#include "packages/ai/AgentHitBox.h"
#include "packages/player/PlayerController.h"
#include "packages/player/PlayerTargets.h"
#include "packages/player/TouchWeaponSwitch.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponUnit.h"
#include "packages/touch/TouchInput.h"
#include "scenes/Widgets.h"

namespace fps::app::autopilot {

namespace {

// The stream of the autopilot's own draws, apart from the game's.
constexpr uint64_t kAutopilotStream = 0x9e3779b97f4a7c15ull;
// Sight is judged a few times a second, as a person glances: every frame would
// cost rays for nothing.
constexpr int kSightFrames = 6;
constexpr int kRosterFrames = 30;         // how often the scene is searched for soldiers
constexpr double kPathRefresh = 0.5;      // seconds between two path searches
constexpr float kCornerReached = 0.6f;    // metres from a path corner to take the next
constexpr float kBombStand = 0.8f;        // metres from a bomb's centre to stand and defuse
constexpr float kGrenadeBack = 2.0f;      // metres past the blast's reach where the grenade comes out again
constexpr long kDoubleWaitFrames = 2;     // from the double reward's tap to the video it shows
constexpr long kMedkitRetryFrames = 60;
constexpr float kTutorialDrag = 0.5f;
constexpr float kSettleDrag = 1e-6f;        // a drag that turns nothing worth counting
constexpr const char* kFireButton = "Fire";  // the HUD's fire buttons, held to fire

bool Shown(const engine::GameObject* obj) { return obj && !obj->destroyed() && obj->activeInHierarchy(); }
bool Shown(const engine::Ref<engine::GameObject>& obj) { return Shown(obj.get()); }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}
float YawOf(engine::Vector3 d) { return std::atan2(d.x, d.z) * engine::kRad2Deg; }
float PitchOf(engine::Vector3 d) {
    const float m = d.magnitude();
    return m > 0 ? std::asin(std::clamp(d.y / m, -1.0f, 1.0f)) * engine::kRad2Deg : 0;
}
engine::Vector3 Horizontal(engine::Vector3 v) { return {v.x, 0, v.z}; }

// A toggle pressed as a tap would press it: shown, interactable, no blocker up.
bool PressToggle(engine::Toggle* toggle) {
    if (!toggle || !toggle->isActiveAndEnabled() || !toggle->interactable) return false;
    if (!engine::FindGameObjectsWithTag(scenes::kInputBlockerTag).empty()) return false;
    toggle->Press();
    return true;
}

// Where a shot at this soldier is worth most: its head zone, else its chest.
engine::Transform* HeadOf(engine::GameObject* soldier) {
    for (ai::AgentHitBox* zone : soldier->GetComponentsInChildren<ai::AgentHitBox>())
        if (zone->zone == ai::HitZone::Head) return zone->transform();
    return nullptr;
}
constexpr float kChestHeight = 1.15f;  // the middle of a soldier's body zone
engine::Vector3 AimPointOf(const engine::GameObject* soldier, const engine::Transform* head) {
    return head ? head->position() : soldier->transform()->position() + engine::Vector3::up() * kChestHeight;
}

bool Alive(const game::tdmAI* glue) {
    if (!glue || glue->isDead || !glue->gameObject()->activeInHierarchy()) return false;
    const auto* health = glue->gameObject()->GetComponent<ai::AgentHealth>();
    return !health || !health->isDead();
}

}  // namespace

Autopilot::Autopilot(Options options, Settings settings)
    : options_(options), settings_(std::move(settings)), skill_(settings_.of(options.skill)),
      random_(options.seed ^ kAutopilotStream) {}

void Autopilot::NewScene() {
    leaving_ = false;
    exit_.reset();
    exitButton_.clear();
    objectiveClosed_ = false;
    tutorialStep_ = -1;
    doubleFrame_ = -1;
    seen_ = nullptr;
    sight_.reset();
    nearest_ = nullptr;
    roster_.clear();
    rosterFrame_ = -1000000;
    bombs_.clear();
    bombsFound_ = false;
    sightFrame_ = -1000000;
    path_ = {};
    corner_ = 0;
    pathTime_ = -1000;
    switchHeld_ = false;
}

// ---------------------------------------------------------------- buttons

bool Autopilot::PressNamed(const engine::GameObject* panel, const char* name, std::string* pressed) {
    if (!Shown(panel)) return false;
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>()) {
        if (b->gameObject()->name() != name) continue;
        const std::string path = PathOf(b->gameObject());
        if (Press(path) != TapRefusal::None) continue;
        if (pressed) *pressed = path;
        return true;
    }
    return false;
}

bool Autopilot::LeaveThroughPause(game::GameManager& gm) {
    for (const auto* panel : {&gm.pausePanel, &gm.pausePanelTDM}) {
        if (PressNamed(panel->get(), "Home", &exitButton_)) {
            exit_ = ExitChoice::Home;
            return true;
        }
    }
    // The pause button sits on the HUD beside the fire controls.
    const engine::GameObject* hud = gm.Shootingcontrols ? gm.Shootingcontrols->parent() : nullptr;
    return PressNamed(hud, "PauseButton");
}

bool Autopilot::PressIn(const engine::GameObject* panel, const std::vector<std::string>& words) {
    if (!Shown(panel)) return false;
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>()) {
        const std::string name = Lower(b->gameObject()->name());
        for (const std::string& w : words) {
            if (name.find(w) == std::string::npos) continue;
            const std::string path = PathOf(b->gameObject());
            if (Press(path) != TapRefusal::None) continue;
            exitButton_ = path;
            return true;
        }
    }
    return false;
}

bool Autopilot::PressEndPanel(game::GameManager& gm) {
    if (exit_) return false;  // one way out per scene
    const engine::GameObject* won = Shown(gm.gameWinPanel) ? gm.gameWinPanel.get()
                                    : Shown(gm.gameWinPanelTDM) ? gm.gameWinPanelTDM.get()
                                                                : nullptr;
    const engine::GameObject* lost = Shown(gm.gameLoosePanel) ? gm.gameLoosePanel.get()
                                     : Shown(gm.gameLoosePanelTDM) ? gm.gameLoosePanelTDM.get()
                                                                   : nullptr;
    const engine::GameObject* panel = won ? won : lost;
    if (!panel) return false;
    const long frame = engine::World::current().frameCount();
    if (options_.pressDouble && doubleFrame_ < 0) {
        if (PressIn(panel, settings_.doubleWords)) {
            exitButton_.clear();
            doubleFrame_ = frame;
            ++counters_.doublePresses;
            return true;
        }
    }
    // The video the double reward shows is watched to its end first.
    if (doubleFrame_ >= 0 && frame - doubleFrame_ < kDoubleWaitFrames) return false;
    // A loss panel has no Next Level: going on means trying again.
    ExitChoice choice = leaving_ ? ExitChoice::Home : options_.exit;
    if (choice == ExitChoice::Next && !won) choice = ExitChoice::Restart;
    const auto& words = choice == ExitChoice::Next      ? settings_.nextWords
                        : choice == ExitChoice::Restart ? settings_.restartWords
                                                        : settings_.homeWords;
    if (!PressIn(panel, words)) return false;
    exit_ = choice;
    return true;
}

bool Autopilot::HandlePanels(game::GameManager& gm) {
    // Nothing on screen can be tapped through a full-screen ad.
    if (ads::AdService::Get().isShowingFullScreenAd()) return false;
    if (PressEndPanel(gm)) return true;
    if (leaving_ && !exit_ && LeaveThroughPause(gm)) return true;
    // Offers that stop time: declined unless the run takes them.
    if (Shown(gm.GrenadPackPanel)) {
        if (PressNamed(gm.GrenadPackPanel.get(), options_.acceptOffers ? "Yes" : "No")) {
            ++(options_.acceptOffers ? counters_.offersAccepted : counters_.offersDeclined);
            return true;
        }
    }
    if (Shown(gm.medKitPanel)) {
        if (PressNamed(gm.medKitPanel.get(), options_.acceptOffers ? "WatchVideo" : "Close")) {
            ++(options_.acceptOffers ? counters_.offersAccepted : counters_.offersDeclined);
            return true;
        }
    }
    // The auto-fire hint stops time until its toggle is used.
    if (Shown(gm.UIBlockerForAutoShoot) && PressToggle(gm.autoFireBtn.get())) {
        ++counters_.hintsAnswered;
        return true;
    }
    // The autopilot never pauses; a pause from elsewhere (the phone's own) is resumed.
    if (!exit_ && !leaving_ && (PressNamed(gm.pausePanel.get(), "Resume") || PressNamed(gm.pausePanelTDM.get(), "Resume"))) return true;
    // Closed once: the window stays up behind the tutorial, and a second
    // close would start the mission past the tutorial.
    if (!objectiveClosed_ && Shown(gm.MissionDialogue) && PressNamed(gm.MissionDialogue.get(), "CloseButton")) {
        objectiveClosed_ = true;
        ++counters_.objectiveClosed;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the frame

void Autopilot::Release(touch::TouchInput& controls) {
    controls.SetAxis("Mouse X", 0);
    controls.SetAxis("Mouse Y", 0);
    controls.SetAxis("Joystick Move X", 0);
    controls.SetAxis("Joystick Move Y", 0);
    controls.SetButton(kFireButton, false);
    controls.SetButton(player::TouchWeaponSwitch::kSwitchButton, false);
    switchHeld_ = false;
}

void Autopilot::ReleaseControls() {
    if (touch::TouchInput* controls = touch::TouchInput::current()) Release(*controls);
}

void Autopilot::Step() {
    engine::World* w = engine::World::currentOrNull();
    if (!w) return;
    game::GameManager* gm = game::GameManager::instance.get();
    touch::TouchInput* controls = touch::TouchInput::instance.get();
    if (!gm || !controls || &gm->world() != w || &controls->world() != w) return;
    // A Restart or a Next Level brings a new mission controller: a new scene to play.
    if (gm != scene_.get()) {
        NewScene();
        scene_ = gm;
    }

    // One tap per frame at most, and never in two frames running.
    if (lastPressFrame_ != w->frameCount() - 1 && HandlePanels(*gm)) {
        lastPressFrame_ = w->frameCount();
        Release(*controls);
        return;
    }
    auto* pc = controller_.Get(gm->_activePlayer.get());
    if (w->timeScale() <= 0 || !pc || pc->isDead() || !pc->gameObject()->activeInHierarchy() || exit_) {
        Release(*controls);
        return;
    }
    if (Shown(gm->tutorialCanvas)) {
        Tutorial(*gm, *controls);
        return;
    }
    if (!gm->missionStarted && !gm->isStartTdm) {
        Release(*controls);
        return;
    }
    Play(*gm, *pc, *controls);
}

void Autopilot::Tutorial(game::GameManager& gm, touch::TouchInput& controls) {
    // Each step waits until its control is used: the one it shows is used.
    Release(controls);
    auto shown = [&](size_t i) { return i < gm.tutorialPanels.size() && Shown(gm.tutorialPanels[i]); };
    int step = -1;
    if (shown(0)) controls.SetAxis("Mouse X", kTutorialDrag), step = 0;
    else if (shown(1)) controls.SetAxis("Joystick Move Y", kTutorialDrag), step = 1;
    else if (shown(2)) controls.SetButton(kFireButton, true), step = 2;
    if (step >= 0 && step != tutorialStep_) ++counters_.tutorialSteps;
    tutorialStep_ = step;
}

// ---------------------------------------------------------------- seeing

void Autopilot::Glance(const player::PlayerController& pc) {
    const engine::Vector3 eye = pc.viewOrigin();
    const engine::Vector3 me = pc.transform()->position();
    // From the sniper post everything the rifle reaches is a target: nobody
    // walks up to the post.
    float range = skill_.engageRange;
    if (game::PlaySelection::Get().sniperOn)
        if (const player::WeaponUnit* held = pc.weapons ? pc.weapons->current() : nullptr)
            range = std::max(range, held->range);
    // Who is on the field is looked up now and then (a search of the whole
    // scene); each glance looks over those.
    const long frame = engine::World::current().frameCount();
    if (frame - rosterFrame_ >= kRosterFrames) {
        rosterFrame_ = frame;
        roster_.clear();
        for (game::tdmAI* glue : engine::FindObjectsOfType<game::tdmAI>())
            if (glue->gameObject()->CompareTag("Enemy") && Alive(glue)) roster_.emplace_back(glue);
    }
    sight_.reset();
    nearest_ = nullptr;
    float nearestD = 0;
    for (const engine::Ref<game::tdmAI>& ref : roster_) {
        game::tdmAI* glue = ref.get();
        if (!Alive(glue)) continue;
        engine::GameObject* soldier = glue->gameObject();
        const float feet = (soldier->transform()->position() - me).sqrMagnitude();
        if (!nearest_ || feet < nearestD) nearest_ = soldier, nearestD = feet;
        const float rough = (AimPointOf(soldier, nullptr) - eye).magnitude();
        if (rough > range + 1 || (sight_ && rough >= sight_->distance + 1)) continue;
        engine::Transform* head = HeadOf(soldier);
        const engine::Vector3 point = AimPointOf(soldier, head);
        const engine::Vector3 to = point - eye;
        const float distance = to.magnitude();
        if (distance > range || distance < 0.01f) continue;
        if (sight_ && distance >= sight_->distance) continue;
        // In sight when the first thing between the eyes and the point is the
        // soldier itself (or nothing at all), the player's own body passed through.
        std::array<engine::RaycastHit, 8> hits;
        const int n = engine::Physics::RaycastNonAlloc(eye, to / distance, hits, distance, pc.shotMask);
        bool clear = true;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* hit = hits[size_t(i)].gameObject();
            if (player::Within(hit, pc.gameObject())) continue;
            clear = player::Within(hit, soldier);
            break;
        }
        if (clear) sight_ = Sight{soldier, head, point, distance};
    }
}

std::optional<engine::Vector3> Autopilot::BombGoal(const game::GameManager& gm, engine::Vector3 from) {
    if (!bombsFound_) {
        // The map's bombs, found once: the mission shows the ones to defuse.
        bombsFound_ = true;
        for (const auto* site : {&gm.bombPointsOne, &gm.bombPointsTwo})
            for (const auto& obj : *site)
                if (auto* bomb = obj ? obj->GetComponent<game::BombDiffuse>() : nullptr) bombs_.emplace_back(bomb);
    }
    std::optional<engine::Vector3> best;
    for (const auto& ref : bombs_) {
        const game::BombDiffuse* bomb = ref.get();
        if (!bomb || bomb->isDiffused || !bomb->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 at = bomb->transform()->position();
        if (!best || (at - from).sqrMagnitude() < (*best - from).sqrMagnitude()) best = at;
    }
    return best;
}

// ---------------------------------------------------------------- moving

engine::Vector3 Autopilot::WalkToward(engine::Vector3 from, engine::Vector3 goal) {
    const double now = engine::World::current().time();
    if (now - pathTime_ >= kPathRefresh || (goal - pathGoal_).sqrMagnitude() > 4) {
        pathTime_ = now;
        pathGoal_ = goal;
        corner_ = 1;
        if (!engine::NavMesh::CalculatePath(from, goal, -1, path_)) path_ = {};
    }
    if (path_.status == engine::NavMeshPathStatus::PathInvalid || path_.corners.size() < 2)
        return Horizontal(goal - from);  // off the grid: straight at it
    while (corner_ + 1 < path_.corners.size() &&
           Horizontal(path_.corners[corner_] - from).magnitude() < kCornerReached)
        ++corner_;
    if (corner_ >= path_.corners.size()) return {};
    return Horizontal(path_.corners[corner_] - from);
}

// ---------------------------------------------------------------- looking

void Autopilot::Look(touch::TouchInput& controls, const player::PlayerController& pc, engine::Vector3 want) {
    // The drag that takes the look's angles toward the wanted direction: the
    // angles move with the drag at once, the camera follows them while the
    // area is dragged, so a drag of almost nothing is kept up to let it settle.
    const game::SmoothMouseLook* look = pc.view ? look_.Get(pc.view->gameObject()) : nullptr;
    const float perUnit = look ? look->sensitivityAmt * pc.lookScale * engine::World::current().timeScale() : 0;
    if (!(std::fabs(perUnit) > 1e-6f)) {
        controls.SetAxis("Mouse X", 0);
        controls.SetAxis("Mouse Y", 0);
        return;
    }
    const auto target = look->AnglesToward(look->transform()->position() + want);
    const float yaw = WrapDegrees(target.yaw - look->rotationX);
    const float pitch = std::clamp(target.pitch, look->minimumY, look->maximumY) - look->rotationY;
    auto drag = [&](float error) {
        const float d = std::clamp(skill_.lookGain * error / perUnit, -settings_.maxAxis, settings_.maxAxis);
        return d != 0 ? d : kSettleDrag;
    };
    controls.SetAxis("Mouse X", drag(yaw));
    controls.SetAxis("Mouse Y", drag(pitch));
}

void Autopilot::UseMedkit(game::GameManager& gm, const player::PlayerController& pc) {
    const long frame = engine::World::current().frameCount();
    if (pc.invulnerable || Shown(gm.UiBlocker) || frame - lastMedkitFrame_ < kMedkitRetryFrames) return;
    if (!(pc.hitPoints <= skill_.medkitHealth * pc.maxHitPoints)) return;
    // With none left the button offers a video for one: pressed only when offers are taken.
    if (gm.medKitsLeft <= 0 && !options_.acceptOffers) return;
    if (!gm.medkitCountText) return;
    const engine::GameObject* button = gm.medkitCountText->gameObject()->parent();
    if (!button || Press(PathOf(button)) != TapRefusal::None) return;
    lastMedkitFrame_ = frame;
    lastPressFrame_ = frame;
    ++counters_.medkitPresses;
}

// ---------------------------------------------------------------- playing

void Autopilot::Play(game::GameManager& gm, player::PlayerController& pc, touch::TouchInput& controls) {
    engine::World& w = engine::World::current();
    const double now = w.time();
    if (lastPressFrame_ != w.frameCount() - 1) UseMedkit(gm, pc);

    if (w.frameCount() - sightFrame_ >= kSightFrames) {
        Glance(pc);
        sightFrame_ = w.frameCount();
        const engine::GameObject* who = sight_ ? sight_->enemy.get() : nullptr;
        if (who != seen_) {
            seen_ = who, seenSince_ = now;
            // A person goes for the head of some enemies and the middle of the rest.
            if (who) aimHead_ = random_.Value() < skill_.headAim;
        }
    }
    // An enemy seen at the last glance that has died since is no target.
    if (sight_) {
        engine::GameObject* enemy = sight_->enemy.get();
        if (!enemy || !Alive(enemy->GetComponent<game::tdmAI>())) sight_.reset(), seen_ = nullptr;
        else sight_->aimPoint = AimPointOf(enemy, aimHead_ ? sight_->head.get() : nullptr);
    }
    if (now >= errorUntil_) {
        errorUntil_ = now + skill_.aimErrorPeriod;
        // A miss inside a disc of the skill's radius, the same for a while, as a hand drifts.
        const float angle = random_.Range(0.0f, 360.0f) * engine::kDeg2Rad;
        const float radius = skill_.aimError * std::sqrt(random_.Value());
        yawError_ = radius * std::cos(angle);
        pitchError_ = radius * std::sin(angle);
    }

    player::WeaponInventory* inv = pc.weapons.get();
    player::WeaponUnit* held = inv ? inv->current() : nullptr;
    const bool thrown = held && held->kind == player::WeaponKind::Thrown;
    const bool melee = held && held->kind == player::WeaponKind::Melee;
    const engine::Vector3 me = pc.transform()->position();
    const bool reacted = sight_ && now - seenSince_ >= skill_.reactionTime;

    // ---- where to look, and whether to fire
    bool fire = false;
    engine::Vector3 want = Horizontal(pc.viewDirection());
    if (reacted) {
        engine::Vector3 to = sight_->aimPoint - pc.viewOrigin();
        if (thrown) {
            // A throw's arc: the pitch that lands the grenade at the soldier's feet.
            const float d = Horizontal(to).magnitude();
            const float v = held->throwSpeed, g = 9.81f;
            const float s = d * g / (v * v);
            if (s < 1) {
                const float lift = 0.5f * std::asin(s);
                const engine::Vector3 flat = Horizontal(to).normalized();
                to = flat * std::cos(lift) + engine::Vector3::up() * std::sin(lift);
            }
        }
        const float yaw = YawOf(to) + yawError_;
        const float pitch = std::clamp(PitchOf(to) + pitchError_, -80.0f, 80.0f);
        const float cp = std::cos(pitch * engine::kDeg2Rad);
        want = {std::sin(yaw * engine::kDeg2Rad) * cp, std::sin(pitch * engine::kDeg2Rad),
                std::cos(yaw * engine::kDeg2Rad) * cp};
        if (thrown) {
            const engine::Vector3 view = pc.viewDirection();
            const float off = std::acos(std::clamp(engine::Vector3::Dot(view.normalized(), want.normalized()), -1.0f, 1.0f));
            fire = off * engine::kRad2Deg <= skill_.fireCone;
        } else {
            // On target as the player's own aim sees it: the view's ray rests on a living enemy.
            engine::RaycastHit hit;
            if (held && pc.ViewRay(held->range, hit) && player::TaggedEnemy(hit.gameObject())) {
                ai::AgentHealth* body = player::BodyOf(hit.gameObject());
                fire = !body || !body->isDead();
            }
        }
    }

    // ---- the knife for an enemy at arm's length, the grenade again past it
    bool switchNow = false;
    if (inv && gm.playerWeapons && reacted && !gm.isTdm) {
        auto ownedOther = [&](player::WeaponKind kind) {
            for (int s = 0; s < inv->slotCount(); ++s)
                if (auto* u = inv->weapon(s); u && u != held && u->owned && u->selectable && u->kind == kind) return true;
            return false;
        };
        // Inside a grenade's own blast a person reaches for the knife.
        const player::WeaponUnit* grenade = nullptr;
        for (int s = 0; s < inv->slotCount() && !grenade; ++s)
            if (auto* u = inv->weapon(s); u && u->owned && u->kind == player::WeaponKind::Thrown) grenade = u;
        const float reach = grenade ? grenade->blastRadius : 0;
        if (thrown && sight_->distance < reach && ownedOther(player::WeaponKind::Melee)) switchNow = true;
        if (melee && sight_->distance > reach + kGrenadeBack && ownedOther(player::WeaponKind::Thrown)) switchNow = true;
    }
    // A press is one frame down, then up again.
    if (switchNow && !switchHeld_) {
        controls.SetButton(player::TouchWeaponSwitch::kSwitchButton, true);
        switchHeld_ = true;
        ++counters_.weaponSwitches;
        fire = false;
    } else {
        controls.SetButton(player::TouchWeaponSwitch::kSwitchButton, false);
        switchHeld_ = false;
    }
    controls.SetButton(kFireButton, fire);

    // ---- where to walk
    engine::Vector3 walk;
    const float health = pc.maxHitPoints > 0 ? pc.hitPoints / pc.maxHitPoints : 1;
    const std::optional<engine::Vector3> bomb = BombGoal(gm, me);
    if (sight_ && health <= skill_.coverHealth && gm.medKitsLeft <= 0) {
        // Hurt with nothing to heal: back away out of its sight.
        walk = Horizontal(me - sight_->enemy->transform()->position());
    } else if (bomb) {
        // Bombs first: the clock runs for them, and soldiers come to the player anyway.
        if (Horizontal(*bomb - me).magnitude() > kBombStand) walk = WalkToward(me, *bomb);
    } else if (sight_ && sight_->distance <= skill_.holdRange && !melee) {
        walk = {};  // near enough to fight from where it stands
    } else if (engine::GameObject* enemy = sight_ ? sight_->enemy.get() : nearest_.get()) {
        walk = WalkToward(me, enemy->transform()->position());
    }
    if (walk.sqrMagnitude() > 1e-6f) {
        walk = walk.normalized();
        engine::Vector3 forward = Horizontal(pc.transform()->forward()).normalized();
        engine::Vector3 right = Horizontal(pc.transform()->right()).normalized();
        controls.SetAxis("Joystick Move X", engine::Vector3::Dot(walk, right));
        controls.SetAxis("Joystick Move Y", engine::Vector3::Dot(walk, forward));
        // Walking with nobody in sight, it looks where it goes; backing away
        // from a soldier it has not reacted to yet, it keeps looking as it was.
        if (!sight_) want = walk;
    } else {
        controls.SetAxis("Joystick Move X", 0);
        controls.SetAxis("Joystick Move Y", 0);
    }
    Look(controls, pc, want);
}

}  // namespace fps::app::autopilot
