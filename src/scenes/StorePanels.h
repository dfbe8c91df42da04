#pragma once
// The store: its root panel with the coins, diamonds and shop pages, and the
// confirmation pop-ups, all under one object that the first menu builds and
// that is kept across scene loads; and the match-end panel's video button.
//
//   Store (StorePanelManager)
//   Store/StorePanel/{CoinsBtn, DiamondsBtn, ShopBtn, BackBtn,
//                     CoinsBuyPanel/{WatchVideoBtn, LaterBtn},
//                     DiamondsBuyPanel/{WatchVideoBtn, LaterBtn},
//                     ShopPanel (shopScript)/{Tabs/<tab>/Highlight, Pages/<tab>, BackBtn}}
//   Store/{SuccessCoins, SuccessDiamonds, SuccessDoubleReward, SuccessHealthReward, VideoUnavailable}
//   Canvas/MainMenuPanel/StoreBtn (opens the store)
//   Canvas/GameWinPanel/RewardedCoins (Rewarded_Coins)
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace scenes {

// menu/store.json: the pop-ups' texts, the no-video pop-up's entrance and the shop's tabs.
struct StorePanelsData {
    std::string successCoins, successDiamonds, successDoubleReward, successHealthReward, videoUnavailable;
    float inSeconds = 0.3f, inFromScale = 0;
    std::vector<std::string> shopTabs;

    // Throws engine::DataError naming the file and field on a refused file.
    static StorePanelsData Load();
};

// Builds the store unless one is already up from an earlier visit, and puts the
// button that opens it on the menu's home panel.
void BuildStorePanels(engine::GameObject* home, const StorePanelsData& data);
// The match-end panel's button that doubles the reward for a watched video.
void BuildRewardedCoinsButton(engine::GameObject* winPanel);

}  // namespace scenes
