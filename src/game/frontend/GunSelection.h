#pragma once
// The gun screen of the menu: the player pages through the guns on a display
// stand, sees three stat bars, buys locked guns with coins and equips one owned
// gun. While the screen is open `currentGun` is the gun on display; once it
// closes it is the equipped gun again, which the mission hands the player.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "game/state/PlaySelection.h"

namespace game {

// Gun `gun` is owned: its "Gun" key is 1.
bool GunOwned(int gun);

class GunSelection : public engine::Component {
public:
    static inline int& currentGun = PlaySelection::Get().currentGun;

    static constexpr double kNotEnoughSeconds = 1.5;
    static constexpr float kBarSeconds = 1;
    static constexpr float kFlyInMin = 0.3f, kFlyInMax = 0.75f;

    // ---- per gun, all of one length (scene-authored from data/menu/guns.json)
    std::vector<engine::Ref<engine::GameObject>> gunsModels;
    std::vector<int> gunsPrices;
    std::vector<float> gunDamage;
    std::vector<float> gunFireRate;  // shown on the grip bar
    std::vector<float> gunAccuracy;
    std::vector<float> gunThread;    // carried, never shown
    std::vector<std::string> gunTitles;  // the name the screen shows

    // ---- widgets
    engine::Ref<engine::Image> gripImage, damageImage, accuracyImage;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::GameObject> buyBtn;
    engine::Ref<engine::GameObject> selectBtn;  // child 0 holds its caption
    engine::Ref<engine::Text> gunPrice;
    engine::Ref<engine::Text> gunName;
    engine::Ref<engine::GameObject> notEnoughCoins;
    std::vector<engine::Vector3> AnimationStartPoints;
    engine::Ref<engine::GameObject> AnimationEndPoint;

    int equipedNumber = 0;  // the equipped gun while the screen is open
    float speed = 0;        // carried, never read

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- handlers
    void NextWeapon();
    void PreviousWeapon();
    void PreviewGun(int gunIndex);
    void SelectGun();
    void BuyGun();
    void DisbaleNotEnough();

    void GunStatsViewer(int GunIndex);     // always shows currentGun
    void CheckWeaponStatus(int index);     // always checks currentGun
    void UpdateCoins();
    void SetCoinsText();

private:
    int GunCount() const { return int(gunsModels.size()); }
    void GunUnlocked();
    void GunLocked();
    void ShowEquipCaption();
    // Coins, the current gun's model alone on the stand, its buttons and caption.
    void ShowCurrentGun();
    void AnimateWeapons();
    engine::Routine MoveObject(engine::Vector3 source, engine::Vector3 target, double overTime);
};

// The plain per-gun stat record the scenes may carry; nothing reads it.
class GunStats : public engine::Component {
public:
    float grip = 0, damage = 0, accuracy = 0;
};

}  // namespace game
