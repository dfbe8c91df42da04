#include "sim/MenuWalk.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "sim/Tap.h"
#include "engine/Engine.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MenuData.h"
#include "game/state/MapScenes.h"
#include "game/state/PlaySelection.h"
#include "game/state/SavedData.h"

namespace fps::app {

namespace {

using game::CurrentMenu;
using game::GameMode;

// The menu's single controls, at the paths its scene gives them.
constexpr const char* kWalkPlay = "Canvas/BtnStart";
constexpr const char* kWalkGunPick = "Canvas/GunPanel/Guns/";  // + the gun's number
constexpr const char* kWalkBuyGun = "Canvas/GunPanel/BuyBtn";
constexpr const char* kWalkEquip = "Canvas/GunPanel/SelectBtn";
constexpr const char* kWalkMapsTab = "Canvas/NavBar/MapBtn";
constexpr const char* kWalkBuyMapYes = "Canvas/MapPanel/PopUPMap/YesBtn";
constexpr const char* kWalkLevelStart = "Canvas/LevelPanel/PlayBtn";

// Where a mode's button sits in the selection's list: the deathmatch, the
// campaign, then each unlockable mode at the slot of the key that opens it.
std::optional<size_t> WalkModeButton(GameMode mode) {
    if (mode == GameMode::TDM) return 0;
    if (mode == GameMode::LevelBased) return 1;
    if (auto slot = game::SavedData::ModeSlot(mode)) return size_t(*slot);
    return std::nullopt;
}

// The price the map's purchase pop-up asks; maps 1 to 3 have one.
std::optional<int> WalkMapPrice(const game::ShopData& shop, int map) {
    if (map < 1 || map >= game::kMapCount) return std::nullopt;
    return shop.mapPrices[map - 1];
}

// Presses, frame by frame, and keeps the account of the walk.
class MenuWalker {
public:
    MenuWalker(engine::World& w, int maxWaitFrames, MenuWalk& walk, std::string& error)
        : w_(w), maxWait_(maxWaitFrames), walk_(walk), error_(error), start_(w.frameCount()) {}

    // Presses the button at `path` (`what` names it for a person) as soon as
    // it can be pressed, waiting at most the bound.
    bool Tap(const std::string& path, const std::string& what) {
        TapRefusal why = WaitUntilPressable(w_, path, [this](int64_t waited) { return waited < maxWait_; });
        if (why == TapRefusal::None) why = Press(path);
        Count();
        if (why != TapRefusal::None)
            return Fail(fmt::format("cannot press {} {} within {} frames: it is not an active, interactable button ({})",
                                    what, QuotedPath(path), maxWait_, Explain(why)));
        walk_.pressed.push_back(path);
        return true;
    }

    // After the press that starts the mission: until its load is under way.
    bool WaitForLoad(const std::string& pressed) {
        for (int waited = 0; !w_.loadPending() && waited < maxWait_; ++waited) w_.Step();
        Count();
        if (!w_.loadPending()) return Fail(fmt::format("pressed {} and no load began within {} frames", pressed, maxWait_));
        return true;
    }

    bool Fail(const std::string& what) {
        error_ = "the walk through the menu " + what + " (pressed so far: " + std::to_string(walk_.pressed.size()) + ")";
        return false;
    }

private:
    void Count() { walk_.frames = int64_t(w_.frameCount() - start_); }

    engine::World& w_;
    const int maxWait_;
    MenuWalk& walk_;
    std::string& error_;
    const long start_;
};

game::MainMenuManager* WalkMenuController() { return game::MainMenuManager::instance.get(); }

bool OnTab(CurrentMenu tab) { return WalkMenuController() && WalkMenuController()->currentTab == tab; }

// Looked up again after every press: a press that loaded another scene would
// have taken the menu with it.
const game::LevelSelection* WalkSelection() {
    game::MainMenuManager* menu = WalkMenuController();
    return menu ? menu->GetComponent<game::LevelSelection>() : nullptr;
}

// The gun tab: the gun's own button, Buy when it is not owned, Equip.
bool WalkGunTab(MenuWalker& step, const MenuWalkGoal& goal) {
    const int gun = *goal.gun;
    if (!step.Tap(kWalkGunPick + std::to_string(gun), fmt::format("gun {}'s button", gun))) return false;
    if (!game::GunOwned(gun)) {
        if (!goal.buyGun) return step.Fail(fmt::format("cannot equip gun {}: it is not owned", gun));
        if (!step.Tap(kWalkBuyGun, "Buy")) return false;
        if (!game::GunOwned(gun)) return step.Fail(fmt::format("pressed Buy and gun {} is still not owned", gun));
    }
    return step.Tap(kWalkEquip, "Equip");
}

// The map button, bought first through its pop-up when it must be.
bool WalkMapButton(MenuWalker& step, const MenuWalkGoal& goal) {
    const game::LevelSelection* levels = WalkSelection();
    if (!levels || goal.map < 0 || size_t(goal.map) >= levels->Maps.size() || !levels->Maps[size_t(goal.map)])
        return step.Fail(fmt::format("found no button for map {}", goal.map));
    const std::string map = PathOf(levels->Maps[size_t(goal.map)].get());
    const std::string what = fmt::format("map {}'s button", goal.map);
    if (!game::MapOpen(goal.map)) {
        if (!goal.buyMap) return step.Fail(fmt::format("cannot pick map {}: it is not bought", goal.map));
        if (!step.Tap(map, what) || !step.Tap(kWalkBuyMapYes, "Yes on the map's purchase pop-up")) return false;
        if (!game::MapOpen(goal.map))
            return step.Fail(fmt::format("pressed Yes on the purchase pop-up and map {} is still not bought", goal.map));
    }
    if (!step.Tap(map, what)) return false;
    if (game::PlaySelection::Get().currentMap != goal.map)
        return step.Fail(fmt::format("pressed {} and map {} is selected", what, game::PlaySelection::Get().currentMap));
    return true;
}

}  // namespace

std::optional<std::string> MenuWalkRefusal(const MenuWalkGoal& goal, const game::ShopData& shop) {
    const std::string mode = game::ToString(goal.mode);
    if (!game::ModeOpen(goal.mode)) return fmt::format("mode {} is not open yet: the record has not opened it", mode);
    // What the walk buys is paid in its order (the gun, then the map), from one balance.
    int64_t toPay = 0;
    std::vector<std::string> buys;
    if (!game::MapOpen(goal.map)) {
        const auto price = WalkMapPrice(shop, goal.map);
        if (!price) return fmt::format("map {} is not a map (0 to {})", goal.map, game::kMapCount - 1);
        if (!goal.buyMap) return fmt::format("map {} is not bought yet (--buy-map buys it for {} coins)", goal.map, *price);
        toPay += *price;
        buys.push_back(fmt::format("map {} for {}", goal.map, *price));
    }
    if (goal.mode != GameMode::TDM) {
        const auto open = game::HighestOpenLevelIndex(goal.map, goal.mode, shop.levelButtons);
        if (!open) return fmt::format("mode {} has no level list to start it from", mode);
        if (goal.level > *open + 1)
            return fmt::format("level {} of {} on map {} is not open yet (the highest open one is {})", goal.level, mode,
                               goal.map, *open + 1);
    }
    if (goal.gun) {
        const int gun = *goal.gun;
        const int guns = int(shop.guns.size());
        if (gun < 0 || gun >= guns) return fmt::format("--gun {} is not a gun (0 to {})", gun, guns - 1);
        if (!game::MainMenuManager::GunOwnedOnceStarted(gun)) {
            const int price = shop.guns[size_t(gun)].price;
            if (!goal.buyGun) return fmt::format("gun {} is not owned (--buy buys it for {} coins)", gun, price);
            toPay += price;
            buys.insert(buys.begin(), fmt::format("gun {} for {}", gun, price));
        }
    }
    // Only what is bought is checked: a record in debt still plays what it owns.
    const int coins = engine::PlayerPrefs::GetInt(game::SavedData::kCoins);
    if (!buys.empty() && coins < toPay)
        return fmt::format("{} coins are too few to buy {}: that takes {}", coins, fmt::join(buys, " and "), toPay);
    return std::nullopt;
}

bool WalkMenu(engine::World& w, const MenuWalkGoal& goal, int maxWaitFrames, MenuWalk& walk, std::string& error) {
    walk = {};
    MenuWalker step(w, maxWaitFrames, walk, error);
    const game::PlaySelection& sel = game::PlaySelection::Get();
    if (!WalkMenuController()) return step.Fail("found no menu to walk");

    // Play leads from home (or the first start's profile) to the gun tab, and
    // on to the mode and map tab; leaving the gun tab carries the equipped gun.
    if (!step.Tap(kWalkPlay, "Play")) return false;
    if (goal.gun && !WalkGunTab(step, goal)) return false;
    if (!step.Tap(kWalkPlay, "Play")) return false;
    if (goal.gun && sel.currentGun != *goal.gun)
        return step.Fail(fmt::format("left the gun tab with gun {} equipped, not gun {}", sel.currentGun, *goal.gun));
    if (!OnTab(CurrentMenu::Map)) return step.Fail("pressed Play twice and is not on the mode and map tab");

    const game::LevelSelection* levels = WalkSelection();
    const auto modeButton = WalkModeButton(goal.mode);
    if (!levels || !modeButton || *modeButton >= levels->modeSBtns.size() || !levels->modeSBtns[*modeButton])
        return step.Fail("found no button for mode " + game::ToString(goal.mode));
    if (!step.Tap(PathOf(levels->modeSBtns[*modeButton].get()), game::ToString(goal.mode) + "'s mode button"))
        return false;
    if (sel.currentGameMode != goal.mode)
        return step.Fail(fmt::format("pressed {}'s mode button and the mode is {}", game::ToString(goal.mode),
                                     game::ToString(sel.currentGameMode)));

    // An unlockable mode's button goes on to the level list with map 0 picked;
    // another map is picked from the Maps tab.
    const bool onMapTab = OnTab(CurrentMenu::Map);
    const bool isTdm = goal.mode == GameMode::TDM;
    if (onMapTab || sel.currentMap != goal.map) {
        if (!onMapTab && !step.Tap(kWalkMapsTab, "the Maps tab")) return false;
        if (!WalkMapButton(step, goal)) return false;
        // A deathmatch's map button opens the lobby, which shows its teams first.
        if (!step.Tap(kWalkPlay, isTdm ? "Play, once the lobby has shown its teams" : "Play")) return false;
    }
    if (!OnTab(CurrentMenu::Levels)) return step.Fail("picked the map and is not on the level tab");

    if (isTdm) {
        // A deathmatch has no level list; the selection's level is the one thing set here.
        game::PlaySelection::Get().currentLevel = goal.level;
        const char* start = "the lobby's start control";
        return step.Tap(kWalkPlay, start) && step.WaitForLoad(start);
    }
    levels = WalkSelection();
    if (!levels || goal.level < 1 || size_t(goal.level) > levels->levelButtons.size() ||
        !levels->levelButtons[size_t(goal.level - 1)])
        return step.Fail(fmt::format("found no button for level {}", goal.level));
    const std::string what = fmt::format("level {}'s button", goal.level);
    if (!step.Tap(PathOf(levels->levelButtons[size_t(goal.level - 1)]->gameObject()), what)) return false;
    if (sel.currentLevel != goal.level)
        return step.Fail(fmt::format("pressed {} and level {} is selected", what, sel.currentLevel));
    const char* start = "the level list's START";
    return step.Tap(kWalkLevelStart, start) && step.WaitForLoad(start);
}

}  // namespace fps::app
