// MainMenuManager: the profile summary and the coin texts.
#include <cctype>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/PlayerRanks.h"
#include "game/state/SavedData.h"

namespace game {

namespace {
using engine::PlayerPrefs;

bool BlankName(const std::string& name) {
    // Only trailing white space is cut: a name of spaces alone is blank.
    size_t end = name.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(name[end - 1]))) --end;
    return end == 0;
}

std::string Count(const char* key) { return std::to_string(PlayerPrefs::GetInt(key)); }
}  // namespace

std::string MainMenuManager::SavedOrNewPlayerName(bool& generated) {
    std::string name = PlayerPrefs::GetString(SavedData::kPlayerName);
    generated = BlankName(name);
    if (!generated) return name;
    name = "Player_" + std::to_string(engine::Random::Range(kNameNumberMin, kNameNumberMax + 1));
    PlayerPrefs::SetString(SavedData::kPlayerName, name);
    return name;
}

void MainMenuManager::SetProfileData() {
    bool generated = false;
    const std::string name = SavedOrNewPlayerName(generated);
    if (playerNameText) playerNameText->text = name;
    engine::Debug::Log(generated ? std::string("Name is empty") : " Not Null :" + gameObject()->name());

    // A menu without the name field has no profile summary to fill.
    if (!namePlaceHolder) return;
    namePlaceHolder->text = PlayerPrefs::GetString(SavedData::kPlayerName);

    const int32_t avatar = PlayerPrefs::GetInt(SavedData::kPlayerAvatar);
    if (avatar >= 0 && size_t(avatar) < avatars.size()) {
        playerAvatar->sprite = avatars[size_t(avatar)];
    } else {
        // The index comes from the saved record; one the menu has no picture for
        // keeps the picture shown rather than stopping the summary half-way.
        engine::Debug::LogWarning("the saved avatar " + std::to_string(avatar) + " has no picture; " +
                                  std::to_string(avatars.size()) + " avatars are authored");
    }

    headshotText->text = Count(SavedData::kHeadshotKills);
    enemiesKilledText->text = Count(SavedData::kEnemyBotsKilled);
    TDMGameWins->text = Count(SavedData::kTDMWins);
    TDMGameLoose->text = Count(SavedData::kTDMLoose);
    playerDeaths->text = Count(SavedData::kPlayerDeaths);
    MaxKillStreak->text = Count(SavedData::kMaxKillStreak);
    playerCoinsProfile->text = Count(SavedData::kCoins);

    PlayerRank->text = std::string(ToString(RankForKills(PlayerPrefs::GetInt(SavedData::kEnemyBotsKilled))));
    WinLooseRatio->text =
        WinLooseRatioText(PlayerPrefs::GetInt(SavedData::kTDMWins), PlayerPrefs::GetInt(SavedData::kTDMLoose));
}

std::string MainMenuManager::WinLooseRatioText(int32_t wins, int32_t losses) {
    // Summed wide, so huge counts cannot wrap; nothing played is 0%, not a division by zero.
    const int64_t played = int64_t(wins) + losses;
    if (played == 0) return "0%";
    const float ratio = float(wins) / float(played) * 100.0f;
    const int32_t percent = int32_t(ratio);  // truncated toward zero
    return percent > 0 ? std::to_string(percent) + "%" : "0%";
}

void MainMenuManager::SetCoinsText() {
    const std::string coins = Count(SavedData::kCoins);
    playerCoins->text = coins;
    playerCoinsProfile->text = coins;
    medKits->text = std::to_string(SavedData::GetMedKitCountInMenu());
}

}  // namespace game
