/*
 * Schedules the landing and the clean-up, and sets the soldier's attack by the saved deathmatch
 * wins. Ground contact can bring the landing forward. Landing has to come before the clean-up,
 * because it detaches the soldier from the object that is then destroyed.
 */
#include "game/mission/Parachute.h"

#include "engine/Animator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "game/state/SavedData.h"
#include "packages/ai/AIAttack.h"

namespace game {

namespace {
constexpr float kLandAfter = 2.5f, kCanopyGoneAfter = 3;

struct Strength {
    int fromWins, toWins;
    float damage, inaccuracy;
};
// Deathmatch wins harden the paratroopers; outside these bands the template's values stand.
constexpr Strength kStrengths[] = {{3, 5, 5, 0.15f}, {6, 10, 9, 0.1f}};
}  // namespace

void Parachute::Start() {
    Invoke("DisableParachute", kLandAfter, [this] { DisableParachute(); });
    Invoke("DestroyParent", kCanopyGoneAfter, [this] { DestroyParent(); });
    const int wins = engine::PlayerPrefs::GetInt(SavedData::kTDMWins);
    ai::AIAttack* attack = gameObject()->GetComponentInChildren<ai::AIAttack>();
    if (!attack) return;
    // Both ends of a band count: 5 wins give damage 5 and inaccuracy 0.15, 6 wins give 9 and 0.1,
    // and 2 or 11 wins change nothing.
    for (const Strength& s : kStrengths)
        if (wins >= s.fromWins && wins <= s.toWins) {
            attack->damage = s.damage;
            attack->inaccuracy = s.inaccuracy;
        }
}

void Parachute::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Ground")) DisableParachute();
}

void Parachute::DisableParachute() {
    // The timer and the collision both lead here; whichever comes second must not repeat the
    // landing.
    if (isDisabled) return;
    isDisabled = true;
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    if (collider) engine::Destroy(collider.get());
    if (!gameObject()->children().empty()) {
        engine::GameObject* soldier = gameObject()->children().front();
        soldier->SetParent(nullptr, true);
    }
    if (pelvis) pelvis->SetActive(true);
    if (navMeshAgent) navMeshAgent->setEnabled(true);
    for (auto& script : scripts)
        if (script) script->setEnabled(true);
    // The soldier is detached by now, so this search covers only what is still under the
    // parachute's object.
    if (auto* anim = gameObject()->GetComponentInChildren<engine::Animator>()) anim->Play("CloseParachute");
}

void Parachute::DestroyParent() {
    if (parachute) engine::Destroy(parachute.get());
    engine::Destroy(gameObject());
}

}  // namespace game
