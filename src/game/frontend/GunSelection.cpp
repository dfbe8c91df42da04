/*
 * Runs the gun shop around one index, currentGun, which lives in the play selection and picks the
 * entry in the model, price and stat lists. Opening settles that index, from a saved store request
 * if there is one, and notes it in equipedNumber. Paging then moves currentGun alone, through
 * PreviewGun, which swaps the model, starts its flight and refreshes the buttons; closing writes
 * equipedNumber back. Ownership and coins are read from PlayerPrefs at each refresh.
 */
#include "game/frontend/GunSelection.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/frontend/MainMenuManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/state/SavedData.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/tween/Tweener.h"

namespace game {

namespace {
using engine::PlayerPrefs;

void Bar(const engine::Ref<engine::Image>& bar, float to) {
    // A new gun's bars replace the old gun's animation, they do not fight it.
    tween::Tweener::Cancel(bar->gameObject());
    tween::Tweener::Fill(bar, to, GunSelection::kBarSeconds);
}
}  // namespace

bool GunOwned(int gun) { return PlayerPrefs::GetInt(SavedData::GunKey(gun)) == 1; }

// ---------------------------------------------------------------- opening and closing

void GunSelection::OnEnable() {
    // A request serves one opening: the flag is cleared below even when the number is refused, so
    // later openings keep the player's own gun.
    if (PlayerPrefs::GetInt(SavedData::kGoToStore) == 1) {
        const int asked = PlayerPrefs::GetInt(SavedData::kGunNumber);
        // The number comes from the record: one the list has no gun for keeps the gun shown.
        if (asked >= 0 && asked < GunCount()) currentGun = asked;
        else engine::Debug::LogWarning("the saved gun " + std::to_string(asked) + " is not in the gun list");
        PlayerPrefs::SetInt(SavedData::kGoToStore, 0);
    }
    // Covers an index in the play selection that the list lacks, since the display methods use
    // currentGun as a subscript unchecked.
    if (currentGun < 0 || currentGun >= GunCount()) currentGun = 0;
    // Taken after the checks above, because OnDisable copies this value back into currentGun.
    equipedNumber = currentGun;
    GunStatsViewer(currentGun);
    // A later opening shows the equipped gun again: left as it was closed, the
    // stand would show the gun last browsed, with its buy button, while the
    // screen's buttons act on the equipped one.
    if (started()) ShowCurrentGun();
}

// The first opening gets its display from here, as OnEnable skips ShowCurrentGun until the
// component has started.
void GunSelection::Start() {
    ShowCurrentGun();
    analytics::AnalyticsService::Get().NewProgressionEvent(analytics::ProgressionStatus::Start,
                                                           AnalyticsEvents::GunSelection);
}

void GunSelection::ShowCurrentGun() {
    UpdateCoins();
    // All models go off, not just one, because paging may have left another gun's model on when
    // the screen closed.
    for (auto& model : gunsModels) model->SetActive(false);
    gunsModels[size_t(currentGun)]->SetActive(true);
    CheckWeaponStatus(currentGun);
    ShowEquipCaption();
}

// Drops the gun being browsed: with gun 2 equipped and gun 5 on the stand, currentGun ends as 2.
void GunSelection::OnDisable() { currentGun = equipedNumber; }

// ---------------------------------------------------------------- display

void GunSelection::GunStatsViewer(int) {
    const size_t g = size_t(currentGun);
    Bar(gripImage, gunFireRate[g]);
    Bar(damageImage, gunDamage[g]);
    Bar(accuracyImage, gunAccuracy[g]);
    // A short title list leaves the previous name standing, while the three stat lists must reach
    // currentGun.
    if (gunName && g < gunTitles.size()) gunName->text = gunTitles[g];
}

void GunSelection::CheckWeaponStatus(int) {
    if (GunOwned(currentGun)) GunUnlocked();
    else GunLocked();
}

void GunSelection::GunUnlocked() {
    buyBtn->SetActive(false);
    selectBtn->SetActive(true);
    gunPrice->text = "Unlocked";
}

void GunSelection::GunLocked() {
    selectBtn->SetActive(false);
    buyBtn->SetActive(true);
    gunPrice->text = std::to_string(gunsPrices[size_t(currentGun)]);
}

void GunSelection::ShowEquipCaption() {
    auto* caption = selectBtn->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    caption->text = equipedNumber == currentGun ? "Equiped" : "Equip";
}

void GunSelection::UpdateCoins() { coinsText->text = std::to_string(PlayerPrefs::GetInt(SavedData::kCoins)); }
void GunSelection::SetCoinsText() { UpdateCoins(); }

// ---------------------------------------------------------------- paging and preview

void GunSelection::NextWeapon() {
    // Hidden before currentGun moves: PreviewGun hides the model at the index it finds there,
    // which by then is the new gun's.
    gunsModels[size_t(currentGun)]->SetActive(false);
    // Wraps at the end: with 6 guns, gun 5 is followed by gun 0.
    currentGun = currentGun + 1 < GunCount() ? currentGun + 1 : 0;
    PreviewGun(currentGun);
    GunStatsViewer(currentGun);
    ShowEquipCaption();
}

void GunSelection::PreviousWeapon() {
    gunsModels[size_t(currentGun)]->SetActive(false);
    currentGun = currentGun > 0 ? currentGun - 1 : GunCount() - 1;
    PreviewGun(currentGun);
    GunStatsViewer(currentGun);
    ShowEquipCaption();
}

void GunSelection::PreviewGun(int gunIndex) {
    engine::Debug::Log("Current Gun Number :" + std::to_string(currentGun));
    if (gunIndex < 0 || gunIndex >= GunCount()) {
        engine::Debug::LogWarning("there is no gun " + std::to_string(gunIndex) + " to preview");
        return;
    }
    gunsModels[size_t(currentGun)]->SetActive(false);
    currentGun = gunIndex;
    gunsModels[size_t(currentGun)]->SetActive(true);
    GunStatsViewer(currentGun);
    AnimateWeapons();
    CheckWeaponStatus(currentGun);
}

void GunSelection::AnimateWeapons() {
    // The flight is optional: without its points the model simply appears where it stands.
    if (AnimationStartPoints.empty() || !AnimationEndPoint) return;
    const engine::Vector3 from =
        AnimationStartPoints[size_t(engine::Random::Range(0, int(AnimationStartPoints.size())))];
    const float d = engine::Random::Range(kFlyInMin, kFlyInMax);
    StartCoroutine(MoveObject(from, AnimationEndPoint->transform()->position(), d));
}

engine::Routine GunSelection::MoveObject(engine::Vector3 source, engine::Vector3 target, double overTime) {
    const double t0 = engine::Time::time();
    // Each flight drives whichever gun is on display at that moment.
    while (engine::Time::time() < t0 + overTime) {
        // The fraction of the flight done: 0.15 s into a 0.6 s flight gives 0.25.
        const float k = float((engine::Time::time() - t0) / overTime);
        gunsModels[size_t(currentGun)]->transform()->setPosition(engine::Vector3::Lerp(source, target, k));
        co_await engine::NextFrame();
    }
    // The loop ends without a step at k = 1, so the gun is put exactly on the target here.
    gunsModels[size_t(currentGun)]->transform()->setPosition(target);
    transform()->setPosition(target);
}

// ---------------------------------------------------------------- equip and buy

void GunSelection::SelectGun() {
    // Paging on leaves this choice intact, and OnDisable hands it to currentGun.
    equipedNumber = currentGun;
    ShowEquipCaption();
}

void GunSelection::BuyGun() {
    const int price = gunsPrices[size_t(currentGun)];
    // A balance equal to the price is enough: 500 coins buy a 500-coin gun and leave 0.
    if (PlayerPrefs::GetInt(SavedData::kCoins) < price) {
        // Every failed attempt holds the notice for the full time again.
        CancelInvoke("DisbaleNotEnough");
        notEnoughCoins->SetActive(true);
        Invoke("DisbaleNotEnough", kNotEnoughSeconds, [this] { DisbaleNotEnough(); });
    } else {
        PlayerPrefs::SetInt(SavedData::GunKey(currentGun), 1);
        SavedData::AddInt(SavedData::kCoins, -price);
        // Buying does not equip: this swaps the buy button for the select button, and
        // equipedNumber waits for SelectGun.
        CheckWeaponStatus(currentGun);
        SetCoinsText();
        // The home screen's counters show the balance too; they must not lag behind.
        if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->SetCoinsText();
    }
    UpdateCoins();
}

void GunSelection::DisbaleNotEnough() { notEnoughCoins->SetActive(false); }

}  // namespace game
