#include "game/frontend/MenuData.h"

#include <set>

#include "engine/DataFile.h"
#include "game/tdm/TDMPlayersHandlerScript.h"

namespace game {

namespace {

using engine::DataNode;

std::string Name(const DataNode& n) {
    std::string s = n.String();
    if (s.empty()) n.Fail("expected a name, not an empty text");
    return s;
}

std::vector<engine::Sprite> Sprites(const DataNode& list) {
    std::vector<engine::Sprite> out;
    for (size_t i = 0; i < list.Size(); ++i) out.push_back({Name(list[i])});
    if (out.empty()) list.Fail("the list is empty");
    return out;
}

std::vector<BotProfile> ReadBots() {
    const auto json = DataNode::Load(MenuData::kBotsFile);
    const DataNode list = DataNode(json, MenuData::kBotsFile)["BOTS"];
    std::vector<BotProfile> bots;
    std::set<int> ids;
    for (size_t i = 0; i < list.Size(); ++i) {
        const DataNode b = list[i];
        BotProfile p;
        p.id = b["id"].Int();
        // 56 marks the player's own entry; the lobby and the scoreboard tell
        // participants apart by id, so a bot may neither take it nor share one.
        if (p.id == TDMPlayersHandlerScript::kPlayerID) b["id"].Fail("56 is the player's own id");
        if (!ids.insert(p.id).second) b["id"].Fail("the id " + std::to_string(p.id) + " is used twice");
        p.name = Name(b["name"]);
        p.avatar = {Name(b["avatar"])};
        p.gunId = b["gun"].Int();
        if (p.gunId < 0) b["gun"].Fail("expected a gun id of 0 or more");
        bots.push_back(std::move(p));
    }
    // The draw takes distinct profiles: team A's bots from the first half, team B's from the second.
    const size_t firstHalf = bots.size() / 2, secondHalf = bots.size() - firstHalf;
    const size_t needA = TDMPlayersHandlerScript::kTeamSize - 1, needB = TDMPlayersHandlerScript::kTeamSize;
    if (firstHalf < needA)
        list.Fail("too few profiles in the first half (team A's pool): " + std::to_string(firstHalf) + ", need " +
                  std::to_string(needA));
    if (secondHalf < needB)
        list.Fail("too few profiles in the second half (team B's pool): " + std::to_string(secondHalf) + ", need " +
                  std::to_string(needB));
    return bots;
}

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

}  // namespace

MenuData MenuData::Load() {
    MenuData d;
    d.bots = ReadBots();
    {
        const auto json = DataNode::Load(kFlagsFile);
        d.flags = Sprites(DataNode(json, kFlagsFile)["flags"]);
    }
    {
        const auto json = DataNode::Load(kAvatarsFile);
        d.avatars = Sprites(DataNode(json, kAvatarsFile)["avatars"]);
    }
    {
        const auto json = DataNode::Load(kLobbyFile);
        const DataNode root(json, kLobbyFile);
        d.teamARows = ReadRows(root["teamA"]);
        d.teamBRows = ReadRows(root["teamB"]);
        const DataNode secs = root["rowEntranceSeconds"];
        d.rowEntranceSeconds = secs.Float();
        if (d.rowEntranceSeconds <= 0) secs.Fail("expected a duration above 0");
    }
    return d;
}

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
