#include "game/tdm/TDMPlayersHandlerScript.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MenuData.h"

namespace game {

namespace {
constexpr const char* kMenuScene = "MainMenu";

// The picture the menu's profile summary shows; none when the menu has no avatar image.
engine::Sprite MenuAvatar() {
    MainMenuManager* menu = MainMenuManager::instance.get();
    if (menu && menu->playerAvatar) return menu->playerAvatar->sprite;
    return {};
}
}  // namespace

TDMPlayersHandlerScript* TDMPlayersHandlerScript::EnsureRoster(const MenuData& data) {
    if (auto* live = engine::FindObjectOfType<TDMPlayersHandlerScript>()) return live;
    TDMPlayersHandlerScript* roster = nullptr;
    // One build, so the pool and the flags are in place when the roster wakes.
    engine::Build([&] {
        auto* obj = engine::GameObject::Create(kObjectName);
        roster = obj->AddComponent<TDMPlayersHandlerScript>();
        roster->BOTS = data.MakeBots();
        roster->FlagSprites = data.flags;
        return obj;
    });
    return roster;
}

void TDMPlayersHandlerScript::Awake() {
    for (auto* other : engine::FindObjectsOfType<TDMPlayersHandlerScript>()) {
        if (other == this || !other->gameObject()->root()->persistent()) continue;
        // A scene brought a roster of its own while the kept one lives on: the
        // kept one holds the match's records, so the newcomer goes (before it
        // starts: the engine ends it right after the scene has woken).
        engine::Debug::LogWarning("a second deathmatch roster on \"" + gameObject()->name() +
                                  "\" was removed; the roster kept across scenes stays");
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

void TDMPlayersHandlerScript::OnEnable() {
    if (FlagSprites.empty()) return;
    for (auto& bot : BOTS) bot->countryFlag = FlagSprites[size_t(engine::Random::Range(0, int(FlagSprites.size())))];
}

void TDMPlayersHandlerScript::Start() {
    SortTeamsByKills();
    if (engine::SceneManager::GetActiveScene().name != kMenuScene) return;

    TeamAPlayers.clear();
    TeamBPlayers.clear();
    ownPlayerName = engine::PlayerPrefs::GetString("PlayerName");
    playerInTeamA = kTeamSize;
    playerInTeamB = kTeamSize;

    myInfo = NewPlayerEntry();
    TeamAPlayers.push_back(myInfo);
    // This first draw may take a profile twice; the redraw when a map is picked does not.
    const int half = int(BOTS.size() / 2), n = int(BOTS.size());
    if (half == 0 || n - half == 0) {
        engine::Debug::LogError("the deathmatch roster has too few bot profiles to draw teams");
        return;
    }
    for (int i = 1; i < playerInTeamA; ++i) TeamAPlayers.push_back(BOTS[size_t(engine::Random::Range(0, half))]);
    for (int i = 0; i < playerInTeamB; ++i) TeamBPlayers.push_back(BOTS[size_t(engine::Random::Range(half, n))]);
}

void TDMPlayersHandlerScript::Reset_Teams() {
    SortTeamsByKills();
    if (engine::SceneManager::GetActiveScene().name != kMenuScene) return;

    TeamAPlayers.clear();
    TeamBPlayers.clear();
    for (auto& bot : BOTS) {
        bot->botsMaxDamage = 5;
        bot->isAssigned = false;
        bot->botsMaxHealth = 50;
    }
    ownPlayerName = engine::PlayerPrefs::GetString("PlayerName");
    playerInTeamA = kTeamSize;
    playerInTeamB = kTeamSize;
    engine::PlayerPrefs::SetInt("TeamsArrangement", engine::PlayerPrefs::GetInt("TeamsArrangement") == 0 ? 1 : 0);

    myInfo = NewPlayerEntry();
    TeamAPlayers.push_back(myInfo);
    const size_t half = BOTS.size() / 2;
    auto fill = [&](std::vector<PlayerInfoRef>& team, size_t count, size_t lo, size_t hi, const char* which) {
        while (team.size() < count) {
            PlayerInfoRef bot = DrawFree(lo, hi);
            if (!bot) {
                // The menu data is checked when it loads; a pool set up otherwise
                // leaves the team short rather than waiting for a free profile for ever.
                engine::Debug::LogError(std::string("not enough free bot profiles for ") + which);
                return;
            }
            team.push_back(std::move(bot));
        }
    };
    fill(TeamAPlayers, size_t(playerInTeamA), 0, half, "team A");
    fill(TeamBPlayers, size_t(playerInTeamB), half, BOTS.size(), "team B");
}

PlayerInfoRef TDMPlayersHandlerScript::NewPlayerEntry() const {
    auto entry = std::make_shared<PlayerInfo>();
    entry->FillInfo(kPlayerID, ownPlayerName, 0, 0, MenuAvatar(), true,
                    FlagAt(engine::PlayerPrefs::GetInt("CountryFlag")));
    return entry;
}

engine::Sprite TDMPlayersHandlerScript::FlagAt(int index) const {
    // The saved index comes from the record; one outside the list shows no flag.
    if (index < 0 || size_t(index) >= FlagSprites.size()) return {};
    return FlagSprites[size_t(index)];
}

PlayerInfoRef TDMPlayersHandlerScript::DrawFree(size_t lo, size_t hi) {
    std::vector<size_t> free;
    for (size_t i = lo; i < hi && i < BOTS.size(); ++i)
        if (!BOTS[i]->isAssigned) free.push_back(i);
    if (free.empty()) return nullptr;
    PlayerInfoRef bot = BOTS[free[size_t(engine::Random::Range(0, int(free.size())))]];
    bot->isAssigned = true;
    return bot;
}

}  // namespace game
