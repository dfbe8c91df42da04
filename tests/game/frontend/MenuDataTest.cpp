/*
 * Checks that the menu's data tables load when they are sound and are refused with a precise
 * message when they are not. The shipped files are loaded from disk and compared with the bot
 * records made from them. For the refusals, small helpers build valid JSON texts, the fixture puts
 * a full set of them in memory, and each case replaces or removes one file. Refusal() then turns
 * the thrown error into text, which must contain the file, the field and the reason.
 */
#include "game/frontend/MenuData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "native/FileDataSource.h"

namespace {

using game::MenuData;
using testing::HasSubstr;

TEST(MenuDataShipped, LoadsAndFitsTheRostersDraw) {
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    MenuData d = MenuData::Load();
    // The first half is the size divided by two and rounded down, and the second takes the rest,
    // so 9 profiles split into 4 and 5. Asking for 4 in each is stricter on the first half than
    // the loader, which accepts 3 there.
    EXPECT_GE(d.bots.size() / 2, 4u);
    EXPECT_GE(d.bots.size() - d.bots.size() / 2, 4u);
    EXPECT_FALSE(d.flags.empty());
    EXPECT_FALSE(d.avatars.empty());
    EXPECT_EQ(d.teamARows.size(), 4u);
    EXPECT_EQ(d.teamBRows.size(), 4u);

    auto records = d.MakeBots();
    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(records.size(), d.bots.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->playerID, d.bots[i].id);
        EXPECT_EQ(records[i]->playerName, d.bots[i].name);
        EXPECT_EQ(records[i]->PlayerIcon, d.bots[i].avatar);
        EXPECT_EQ(records[i]->botGunID, d.bots[i].gunId);
        EXPECT_TRUE(records[i]->isDead);
    }
    EXPECT_NE(d.MakeBots()[0], records[0]) << "each call makes its own records";
}

// Small valid texts of the bot and lobby tables.
std::string Bot(int id) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"Bot" + std::to_string(id) +
           "\", \"avatar\": \"avatar_1\", \"gun\": 2}";
}
std::string Bots(int count) {
    std::string s = "{\"BOTS\": [";
    // The ids run from 1 to count, so they are distinct, and with the small counts used here they
    // stay clear of the player's id 56, which the loader refuses.
    for (int i = 1; i <= count; ++i) s += (i > 1 ? ", " : "") + Bot(i);
    return s + "]}";
}
std::string Rows(int count) {
    std::string s = "[";
    for (int i = 0; i < count; ++i)
        s += (i ? ", " : "") + std::string("{\"name\": \"PlayerRow") + std::to_string(i) + "\", \"x\": 0, \"y\": 1}";
    return s + "]";
}

// A gun row with the weapon name of its slot.
std::string Gun(const char* name, const char* bar = "0.5") {
    // The bar value is pasted in as raw JSON text and goes to the damage field alone, so a case
    // can spoil one bar while the other two stay valid.
    return std::string("{\"name\": \"") + name + "\", \"title\": \"T\", \"price\": 100, \"damage\": " + bar +
           ", \"fireRate\": 0.5, \"accuracy\": 0.5, \"thread\": 0}";
}
std::string Guns(const std::string& rows) {
    return "{\"guns\": [" + rows + "], \"flyFrom\": [{\"x\": 1, \"y\": 2}], \"stand\": {\"x\": 0, \"y\": 0}}";
}
// The smallest gun list the loader takes. The order matters, because each row must carry the
// weapon name of its position: HeavyRifle at 0, AssaultRifle at 1.
const std::string kTwoGuns = Gun("HeavyRifle") + ", " + Gun("AssaultRifle");

// Menu tables in memory, built from small valid texts that a case then spoils.
class MenuDataRefused : public testing::Test {
protected:
    engine::World w;
    engine::MemoryDataSource* files = nullptr;

    void SetUp() override {
        auto src = std::make_unique<engine::MemoryDataSource>();
        // The raw pointer is taken before ownership moves to the world below. Through it a case
        // can still change the files after SetUp, as long as the world keeps this source.
        files = src.get();
        files->files["menu/bots.json"] = Bots(8);
        files->files["menu/flags.json"] = R"({"flags": ["flag_ar", "flag_pk"]})";
        files->files["menu/avatars.json"] = R"({"avatars": ["avatar_0", "avatar_1"]})";
        files->files["menu/lobby.json"] =
            "{\"rowEntranceSeconds\": 0.3, \"teamA\": " + Rows(4) + ", \"teamB\": " + Rows(4) + "}";
        files->files["menu/guns.json"] = Guns(kTwoGuns);
        // There is one title more than there are prices: three prices go with four maps, and the
        // loader expects a title for each map.
        files->files["menu/levels.json"] = R"({"levelButtons": 100, "mapPrices": [1, 2, 3], "mapTitles": ["a", "b", "c", "d"]})";
        w.SetData(std::move(src));
    }

    // Only a DataError counts as a refusal, and any other exception escapes and fails the test. If
    // the load succeeds, the returned marker matches none of the expected messages and shows up in
    // the failure output.
    std::string Refusal() {
        try {
            MenuData::Load();
        } catch (const engine::DataError& e) {
            return e.what();
        }
        return "(accepted)";
    }
};

TEST_F(MenuDataRefused, SevenProfilesAreJustEnough) {
    // Halves of 3 and 4: three bots beside the player, four against.
    files->files["menu/bots.json"] = Bots(7);
    EXPECT_EQ(MenuData::Load().bots.size(), 7u);
}

// The text replaces the whole file, and an empty text removes the file instead. The message need
// only be a part of the full error.
struct Spoil {
    const char* what;
    const char* file;
    std::string text;
    const char* message;
};

// Joining the fixture with the parameter interface gives each case the same valid set of files
// from SetUp, so the one spoiled file is the only cause of a refusal.
class MenuDataSpoiled : public MenuDataRefused, public testing::WithParamInterface<Spoil> {};

TEST_P(MenuDataSpoiled, NamesTheFileAndTheField) {
    const Spoil& s = GetParam();
    if (s.text.empty()) files->files.erase(s.file);
    else files->files[s.file] = s.text;
    EXPECT_THAT(Refusal(), HasSubstr(s.message)) << s.what;
}

// Several cases also fix the order of the checks. Bots(6) splits into 3 and 3, so only the second
// half is short; Bots(5) splits into 2 and 3, both too short, and the first half is the one
// reported. The cases with one or two profiles expect the faulty field to be named, so fields are
// checked before the halves are counted. Likewise the row without y is reported although team B's
// list is empty. The minigun case lists nine guns, one more than the shop has slots.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuDataSpoiled,
    testing::Values(
        Spoil{"second half too thin", "menu/bots.json", Bots(6),
              "menu/bots.json: BOTS: too few profiles in the second half (team B's pool): 3, need 4"},
        Spoil{"first half too thin", "menu/bots.json", Bots(5),
              "menu/bots.json: BOTS: too few profiles in the first half (team A's pool): 2, need 3"},
        Spoil{"gun missing", "menu/bots.json",
              "{\"BOTS\": [" + Bot(1) + ", {\"id\": 2, \"name\": \"B\", \"avatar\": \"a\"}]}",
              "menu/bots.json: BOTS[1].gun: the field is missing"},
        Spoil{"name not a text", "menu/bots.json",
              "{\"BOTS\": [{\"id\": 1, \"name\": 5, \"avatar\": \"a\", \"gun\": 0}]}",
              "menu/bots.json: BOTS[0].name: expected a string"},
        Spoil{"the player's id", "menu/bots.json",
              "{\"BOTS\": [{\"id\": 56, \"name\": \"B\", \"avatar\": \"a\", \"gun\": 0}]}",
              "menu/bots.json: BOTS[0].id: 56 is the player's own id"},
        Spoil{"an id twice", "menu/bots.json", "{\"BOTS\": [" + Bot(3) + ", " +
                                                   Bot(3) + "]}",
              "menu/bots.json: BOTS[1].id: the id 3 is used twice"},
        Spoil{"no BOTS list", "menu/bots.json", "{\"bots\": []}", "menu/bots.json: BOTS: the field is missing"},
        Spoil{"not JSON", "menu/bots.json", "{\"BOTS\": [", "menu/bots.json: not valid JSON"},
        Spoil{"empty flag name", "menu/flags.json", R"({"flags": ["flag_ar", ""]})",
              "menu/flags.json: flags[1]: expected a name, not an empty text"},
        Spoil{"no flags file", "menu/flags.json", "", "menu/flags.json: the file is missing"},
        Spoil{"no avatars", "menu/avatars.json", R"({"avatars": []})", "menu/avatars.json: avatars: the list is empty"},
        Spoil{"three rows for team B", "menu/lobby.json",
              "{\"rowEntranceSeconds\": 0.3, \"teamA\": " + Rows(4) +
                  ", \"teamB\": " + Rows(3) + "}",
              "menu/lobby.json: teamB: too few rows: 3, a team has 4"},
        Spoil{"gun 1 named as another weapon", "menu/guns.json", Guns(Gun("HeavyRifle") + ", " + Gun("Shotgun")),
              "menu/guns.json: guns[1].name: gun 1 is the weapon \"AssaultRifle\""},
        Spoil{"one gun", "menu/guns.json", Guns(Gun("HeavyRifle")),
              "menu/guns.json: guns: expected at least the two starter guns"},
        Spoil{"a gun in the minigun's slot", "menu/guns.json",
              Guns(kTwoGuns + ", " + Gun("SMG") + ", " + Gun("Carbine") + ", " + Gun("BattleRifle") + ", " +
                   Gun("LightMachineGun") + ", " + Gun("MarksmanRifle") + ", " + Gun("Shotgun") + ", " +
                   Gun("Minigun")),
              "menu/guns.json: guns: expected at most 8 guns, one per shop slot"},
        Spoil{"a bar past 1", "menu/guns.json", Guns(Gun("HeavyRifle", "1.5") + ", " + Gun("AssaultRifle")),
              "menu/guns.json: guns[0].damage: expected a bar value from 0 to 1"},
        Spoil{"no level buttons", "menu/levels.json", R"({"levelButtons": 0, "mapPrices": [1, 2, 3]})",
              "menu/levels.json: levelButtons: expected at least one level button"},
        Spoil{"a negative map price", "menu/levels.json", R"({"levelButtons": 5, "mapPrices": [1, -2, 3]})",
              "menu/levels.json: mapPrices[1]: expected a price of 0 coins or more"},
        Spoil{"three map titles", "menu/levels.json",
              R"({"levelButtons": 5, "mapPrices": [1, 2, 3], "mapTitles": ["a", "b", "c"]})",
              "menu/levels.json: mapTitles: expected one title per map (4)"},
        Spoil{"row without y", "menu/lobby.json",
              "{\"rowEntranceSeconds\": 0.3, \"teamA\": [{\"name\": \"R\", \"x\": 0}], \"teamB\": []}",
              "menu/lobby.json: teamA[0].y: the field is missing"}),
    [](const testing::TestParamInfo<Spoil>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes an underscore: "an id twice" turns into an_id_twice. The descriptions must
        // therefore still differ after this replacement.
        std::string n;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        for (const char* c = info.param.what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

}  // namespace
