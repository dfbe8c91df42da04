// Medkits (use, the refusal at high health, one for a rewarded video, one
// picked up), the grenade pack offer bought with coins, and the short notices
// around them.
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/mission/GameManager.h"
#include "game/mission/SoundManager.h"
#include "game/services/LeaderboardCallBack.h"
#include "game/state/SavedData.h"
#include "packages/ads/AdService.h"
#include "packages/player/PlayerController.h"
#include "packages/player/WeaponInventory.h"
#include "packages/player/WeaponSlots.h"

namespace game {

namespace {
constexpr int kMedkitVideoPlacement = 0;
constexpr double kHealDelay = 0.2;        // from the button to the healing
constexpr double kHealingLength = 3;      // the medkit animation in hand
constexpr double kNoticeTime = 1.5;
constexpr float kHealingVoiceDelay = 2;
constexpr int kGrenadePackPrice = 5000;
constexpr int kGrenadePackRounds = 5;
// At most this share of the hit points left, a medkit is used.
constexpr float kMedkitHealthShare = 0.75f;

player::PlayerController& PlayerOf(const engine::Ref<engine::GameObject>& body) {
    auto* pc = body->GetComponent<player::PlayerController>();
    if (!pc) throw engine::MissingReferenceError("the player body has no player controller");
    return *pc;
}
}  // namespace

// ---------------------------------------------------------------- medkits

void GameManager::useMedKit() {
    player::PlayerController& pc = PlayerOf(_activePlayer);
    if (medKitsLeft > 0 && pc.hitPoints / pc.maxHitPoints <= kMedkitHealthShare) {
        ++MediKiCount_LeaderBoard;
        // The second medkit of a scene earns the achievement, once.
        if (MediKiCount_LeaderBoard == 2) LeaderboardCallBack::Health_Cautious();
        --medKitsLeft;
        pc.invulnerable = true;
        if (engine::PlayerPrefs::GetInt(SavedData::kMedKitCount) > 0) SavedData::AddInt(SavedData::kMedKitCount, -1);
        UiBlocker->SetActive(true);
        Invoke("MedKitWeapon", kHealDelay, [this] { MedKitWeapon(); });
        return;
    }
    if (medKitsLeft > 0) {
        CancelInvoke("DisableHealthFull");
        healtFullPopup->SetActive(true);
        Invoke("DisableHealthFull", kNoticeTime, [this] { DisableHealthFull(); });
        return;
    }
    if (ads::AdService::Get().IsRewardedVideoAvailable(kMedkitVideoPlacement)) {
        engine::Time::SetTimeScale(0);
        medKitPanel->SetActive(true);
    }
}

void GameManager::MedKitWeapon() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->Healing_Fun(kHealingVoiceDelay);
    player::PlayerController& pc = PlayerOf(_activePlayer);
    pc.hitPoints = 100;
    pc.HealPlayer(100, false);
    playerHealth = 100;
    ReducePlayerHealth(0);
    UpdateMedkitCount();
    healthPickedUp();
    currentWeapon = playerWeapons->currentWeapon;
    if (player::WeaponUnit* kit = playerWeapons->weapon(player::kMedkitSlot)) kit->selectable = true;
    playerWeapons->SelectWeapon(player::kMedkitSlot);
    Invoke("ParticlesOn", kHealingLength, [this] { ParticlesOn(); });
}

void GameManager::ParticlesOn() {
    UiBlocker->SetActive(false);
    EnableHealParticles();
    PlayerOf(_activePlayer).invulnerable = false;
    if (player::WeaponUnit* kit = playerWeapons->weapon(player::kMedkitSlot)) kit->selectable = false;
    playerWeapons->SelectWeapon(currentWeapon);
}

void GameManager::EnableHealParticles() {
    // Hidden and shown again, the effect starts over.
    healParticles->SetActive(false);
    healParticles->SetActive(true);
    Invoke("DisbaleHealthEffect", kNoticeTime, [this] { DisbaleHealthEffect(); });
}

void GameManager::DisbaleHealthEffect() { healParticles->SetActive(false); }

void GameManager::WatchRewardedVideoForMedKit() {
    // A second tap while the video shows must not earn a second medkit, and
    // a video closed early or failed pays nothing, then or with a later video.
    ads::AdService& adService = ads::AdService::Get();
    if (!medkitVideo_.Show(kMedkitVideoPlacement, [this] { MedkitRewardComplete(); }) &&
        !adService.IsRewardedVideoAvailable(kMedkitVideoPlacement))
        adService.LoadRewarded(kMedkitVideoPlacement);
    if (SoundManager* sound = SoundManager::instance.get()) sound->Btnclick(0);
}

void GameManager::MedkitRewardComplete() {
    // This mission's medkit only: the saved count stays as it is.
    ++medKitsLeft;
    UpdateMedkitCount();
    CloseMedKitPopup();
}

void GameManager::CloseMedKitPopup() {
    medKitPanel->SetActive(false);
    engine::Time::SetTimeScale(1);
}

void GameManager::MedkitPickup() {
    ++medKitsLeft;
    UpdateMedkitCount();
    // The count's refresh hides the notice; it shows for its own time after.
    CancelInvoke("DisableMedKitPopUp");
    medKitPickupPopUp->SetActive(true);
    Invoke("DisableMedKitPopUp", kNoticeTime, [this] { DisableMedKitPopUp(); });
}

void GameManager::DisableMedKitPopUp() { medKitPickupPopUp->SetActive(false); }

// ---------------------------------------------------------------- notices

void GameManager::healthPickedUp() {
    DisableCoinPickupPanel();
    CancelInvoke("DisableCoinPickupPanel");
    healthPickedPopUp->SetActive(true);
    Invoke("DisableCoinPickupPanel", kNoticeTime, [this] { DisableCoinPickupPanel(); });
}

void GameManager::CoinPicked() {
    CancelInvoke("DisableCoinPickupPanel");
    coinPickupPanel->SetActive(true);
    Invoke("DisableCoinPickupPanel", kNoticeTime, [this] { DisableCoinPickupPanel(); });
}

void GameManager::DisableCoinPickupPanel() {
    coinPickupPanel->SetActive(false);
    healthPickedPopUp->SetActive(false);
    medKitPickupPopUp->SetActive(false);
}

void GameManager::DisableHealthFull() { healtFullPopup->SetActive(false); }

// ---------------------------------------------------------------- the grenade pack

void GameManager::GrenadPack() {
    if (grenadShow) return;
    grenadShow = true;
    engine::Time::SetTimeScale(0);
    GrenadPackPanel->SetActive(true);
}

void GameManager::GrenadPackYes() {
    engine::Time::SetTimeScale(1);
    if (engine::PlayerPrefs::GetInt(SavedData::kCoins) >= kGrenadePackPrice) {
        SavedData::AddInt(SavedData::kGrenadeCount, kGrenadePackRounds);
        SavedData::AddInt(SavedData::kCoins, -kGrenadePackPrice);
        if (player::WeaponUnit* grenade = playerWeapons->weapon(player::kGrenadeSlot))
            grenade->ammo += kGrenadePackRounds;
        UpdateGrenadeText();
    } else {
        InsufficientPanel->SetActive(true);
    }
    GrenadPackPanel->SetActive(false);
}

void GameManager::GrenadPackNo() {
    engine::Time::SetTimeScale(1);
    GrenadPackPanel->SetActive(false);
}

}  // namespace game
