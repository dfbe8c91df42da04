/*
 * Turns the menu's JSON files into one MenuData value and checks each table as it is read. Load
 * runs the readers in turn; each fetches its file through LoadDataMemo and walks it with DataNode,
 * and a bad value is reported by calling Fail on the node that holds it. Several checks compare
 * the data with constants of the deathmatch and weapon code, so changing a team size or the slot
 * table can make an unchanged file fail. MakeBots later turns the loaded profiles into participant
 * records.
 */
#include "game/frontend/MenuData.h"

#include <set>

#include "engine/DataFile.h"
#include "game/state/DataMemo.h"
#include "game/state/MapScenes.h"
#include "game/tdm/TDMPlayersHandlerScript.h"
#include "packages/player/WeaponSlots.h"

namespace game {

namespace {

using engine::DataNode;

// Relies on Fail throwing: if it returned, the empty text would be handed on as a name.
std::string Name(const DataNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("expected a name, not an empty text");
    return s;
}

// Keeps the file's order, which matters because saved choices are positions in these lists: an
// entry inserted in the middle shifts what every later saved number shows.
std::vector<engine::Sprite> Sprites(const DataNode& list) {
    std::vector<engine::Sprite> out;
    for (size_t i = 0; i < list.Size(); ++i) out.push_back({Name(list[i])});
    if (out.empty()) list.Fail("the list is empty");
    return out;
}

std::vector<BotProfile> ReadBots() {
    const auto json = LoadDataMemo(MenuData::kBotsFile);
    const DataNode list = DataNode(*json, MenuData::kBotsFile)["BOTS"];
    std::vector<BotProfile> bots;
    std::set<int> ids;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode b = list[i];
        BotProfile p;
        p.id = b["id"].Int();
        // 56 marks the player's own entry; the lobby and the scoreboard tell
        // participants apart by id, so a bot may neither take it nor share one.
        if (p.id == TDMPlayersHandlerScript::kPlayerID) b["id"].Fail("56 is the player's own id");
        // The second member of insert's result is false when the id was already in the set, so the
        // later of two equal ids is the one reported.
        if (!ids.insert(p.id).second) b["id"].Fail("the id " + std::to_string(p.id) + " is used twice");
        p.name = Name(b["name"]);
        p.avatar = {Name(b["avatar"])};
        p.gunId = b["gun"].Int();
        if (p.gunId < 0) b["gun"].Fail("expected a gun id of 0 or more");
        bots.push_back(std::move(p));
    }
    // The draw takes distinct profiles: team A's bots from the first half, team B's from the second.
    const size_t firstHalf = bots.size() / 2, secondHalf = bots.size() - firstHalf;
    // Team A needs one bot fewer because the player takes a place in it. If the team size were 4,
    // 7 profiles would split into 3 and 4 and just pass, while 6 would split into 3 and 3 and fail
    // for team B.
    const size_t needA = TDMPlayersHandlerScript::kTeamSize - 1, needB = TDMPlayersHandlerScript::kTeamSize;
    if (firstHalf < needA)
        list.Fail("too few profiles in the first half (team A's pool): " + std::to_string(firstHalf) + ", need " +
                  std::to_string(needA));
    if (secondHalf < needB)
        list.Fail("too few profiles in the second half (team B's pool): " + std::to_string(secondHalf) + ", need " +
                  std::to_string(needB));
    return bots;
}

// Rows beyond the team size are accepted and kept; only a shortage fails. The z of each position
// is fixed at 0 and is not read from the file.
std::vector<LobbyRow> ReadRows(const DataNode& list) {
    std::vector<LobbyRow> rows;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode r = list[i];
        rows.push_back({Name(r["name"]), {r["x"].Float(), r["y"].Float(), 0}});
    }
    // The lobby reveals one row per team member.
    if (rows.size() < size_t(TDMPlayersHandlerScript::kTeamSize))
        list.Fail("too few rows: " + std::to_string(rows.size()) + ", a team has " +
                  std::to_string(TDMPlayersHandlerScript::kTeamSize));
    return rows;
}

float Bar(const DataNode& n) {
    const float v = n.Float();
    // The range test is negated so that a NaN is refused too: both comparisons are false for it,
    // whereas testing for below 0 or above 1 would let it through.
    if (!(v >= 0 && v <= 1)) n.Fail("expected a bar value from 0 to 1");
    return v;
}

int Price(const DataNode& n) {
    const int v = n.Int();
    if (v < 0) n.Fail("expected a price of 0 coins or more");
    return v;
}

// x and y must be present; z may be left out and is then 0.
engine::Vector3 Point(const DataNode& n) { return {n["x"].Float(), n["y"].Float(), n.Float("z", 0)}; }

// A row's place in the file becomes its gun number, so reordering rows makes the name check below
// fail. Rows are appended to shop.guns, which therefore has to be empty on entry.
void ReadGuns(ShopData& shop) {
    const auto json = LoadDataMemo(MenuData::kGunsFile);
    const DataNode root(*json, MenuData::kGunsFile);
    const DataNode list = root["guns"];
    // Gun n is weapon slot n + 2; the shop's guns end where the minigun's slot begins.
    const size_t most = size_t(player::kMinigunSlot - player::kFirstShopGunSlot);
    if (list.Size() < 2) list.Fail("expected at least the two starter guns");
    if (list.Size() > most) list.Fail("expected at most " + std::to_string(most) + " guns, one per shop slot");
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode g = list[i];
        GunRow row;
        row.name = Name(g["name"]);
        // The upper size check has already bounded i to the shop's slots before it is turned into
        // an index of the weapon table.
        const std::string_view slotName = player::kWeaponSlots[size_t(player::SlotOfGun(int(i)))].name;
        // The daily prizes announce guns by number; the name must be the gun the player then holds.
        if (row.name != slotName)
            g["name"].Fail("gun " + std::to_string(i) + " is the weapon \"" + std::string(slotName) + "\"");
        row.title = Name(g["title"]);
        row.price = Price(g["price"]);
        row.damage = Bar(g["damage"]);
        row.fireRate = Bar(g["fireRate"]);
        row.accuracy = Bar(g["accuracy"]);
        row.thread = g["thread"].Float();
        shop.guns.push_back(std::move(row));
    }
    const DataNode from = root["flyFrom"];
    for (size_t i = 0; i < from.Size(); ++i) shop.gunFlyFrom.push_back(Point(from[i]));
    if (shop.gunFlyFrom.empty()) from.Fail("the list is empty");
    shop.gunStand = Point(root["stand"]);
}

void ReadLevels(ShopData& shop) {
    const auto json = LoadDataMemo(MenuData::kLevelsFile);
    const DataNode root(*json, MenuData::kLevelsFile);
    const DataNode buttons = root["levelButtons"];
    shop.levelButtons = buttons.Int();
    if (shop.levelButtons < 1) buttons.Fail("expected at least one level button");
    const DataNode prices = root["mapPrices"];
    // The destination is a fixed array of three, so the size has to match exactly before the loop
    // below indexes both.
    if (prices.Size() != 3) prices.Fail("expected the prices of maps 1, 2 and 3");
    for (size_t i = 0; i < 3; ++i) shop.mapPrices[i] = Price(prices[i]);
    const DataNode titles = root["mapTitles"];
    // The title count follows kMapCount, unlike the price count above, so adding a map calls for a
    // new title in the file.
    if (titles.Size() != size_t(kMapCount)) titles.Fail("expected one title per map (" + std::to_string(kMapCount) + ")");
    for (size_t i = 0; i < titles.Size(); ++i) shop.mapTitles.push_back(Name(titles[i]));
}

}  // namespace

// The result is built in a local, so a throw from any reader leaves the caller with no half-filled
// MenuData.
MenuData MenuData::Load() {
    MenuData d;
    d.bots = ReadBots();
    {
        // Each block holds its own json for as long as the nodes built from it are being read.
        const auto json = LoadDataMemo(kFlagsFile);
        d.flags = Sprites(DataNode(*json, kFlagsFile)["flags"]);
    }
    {
        const auto json = LoadDataMemo(kAvatarsFile);
        d.avatars = Sprites(DataNode(*json, kAvatarsFile)["avatars"]);
    }
    {
        const auto json = LoadDataMemo(kLobbyFile);
        const DataNode root(*json, kLobbyFile);
        d.teamARows = ReadRows(root["teamA"]);
        d.teamBRows = ReadRows(root["teamB"]);
        const DataNode secs = root["rowEntranceSeconds"];
        d.rowEntranceSeconds = secs.Float();
        if (d.rowEntranceSeconds <= 0) secs.Fail("expected a duration above 0");
    }
    ReadGuns(d.shop);
    ReadLevels(d.shop);
    return d;
}

// Records come out in the order of bots, which keeps the split into the two team pools valid. Each
// call allocates new ones, so changes made to a record during a match do not reach the stored
// profiles or a later call's records.
std::vector<PlayerInfoRef> MenuData::MakeBots() const {
    std::vector<PlayerInfoRef> out;
    out.reserve(bots.size());
    for (const BotProfile& p : bots) {
        auto info = std::make_shared<PlayerInfo>(p.id, p.name);
        info->PlayerIcon = p.avatar;
        info->botGunID = p.gunId;
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace game
