/*
 * Reveals the gunner through a delayed call, and on a crash request stops the flight and swaps the
 * models at once, leaving the damage to a second delayed call. References the scene left unset are
 * skipped, so a helicopter without wings still crashes.
 */
#include "game/mission/HeliAnimationSc.h"

#include "packages/vehicle/PathFollower.h"
#include "packages/vehicle/VehicleDamage.h"

namespace game {

namespace {
constexpr float kGunnerDelay = 1;
constexpr float kCrashDelay = 5;
constexpr float kCrashDamage = 2000;
}  // namespace

void HeliAnimationSc::OnEnable() {
    if (EnemyOn) Invoke("ShowGunner", kGunnerDelay, [this] { EnemyOn->SetActive(true); });
}

void HeliAnimationSc::DummyHeliFunctoin() {
    if (auto* follower = gameObject()->GetComponent<vehicle::PathFollower>()) follower->Stop();
    if (OrionalHeli) OrionalHeli->SetActive(false);
    if (wings) wings->SetActive(false);
    if (DummyHeli) DummyHeli->SetActive(true);
    Invoke("DamageEffect", kCrashDelay, [this] { DamageEffect(); });
}

void HeliAnimationSc::DamageEffect() {
    if (heliScript) heliScript->ApplyDamage(kCrashDamage);
}

}  // namespace game
