// The outfit screen end to end through the built binary: coins put in the
// record with `fps save import`, a colour bought with exactly its price and
// equipped by taps, and the next run of the program showing it owned.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FpsProcess.h"

namespace {

class OutfitMenu : public ::testing::Test {
protected:
    apptest::TempDir dir;

    std::string DataDir() const { return "--data-dir '" + (dir.path / "data").string() + "'"; }
    apptest::FpsRun Fps(const std::string& args) { return apptest::RunFps(args + " " + DataDir()); }
    nlohmann::json Menu(const std::string& taps) {
        apptest::FpsRun r = Fps("menu " + taps + " --json");
        EXPECT_EQ(r.code, 0) << r.err;
        return r.code == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
    }
    void Import(const std::string& entries) {
        const auto file = dir.path / "record.json";
        std::ofstream(file) << "{\"entries\": {" << entries << "}}";
        apptest::FpsRun r = Fps("save import '" + file.string() + "'");
        ASSERT_EQ(r.code, 0) << r.err;
    }
    static bool Pressable(const nlohmann::json& j, const std::string& path) {
        for (auto& b : j["buttons"])
            if (b["path"] == path) return b["interactable"].get<bool>();
        return false;
    }
};

constexpr const char* kOutfitScreen = "Canvas/OutfitPanel/";

TEST_F(OutfitMenu, ABoughtColourIsOwnedAgainAfterARestart) {
    // A returning player with exactly the black beret's price.
    Import(R"("FirstTime": {"kind": "int", "value": 1}, "FirstPlay": {"kind": "int", "value": 1},
              "PlayerName": {"kind": "string", "value": "Ace"}, "Coins": {"kind": "int", "value": 650})");
    const std::string pick = std::string("--tap Canvas/MainMenuPanel/OutfitsBtn --tap ") + kOutfitScreen +
                             "Categories/Hat --tap " + kOutfitScreen + "SubCategoryLayout/1 --tap " + kOutfitScreen +
                             "ColourLayout/1";
    nlohmann::json before = Menu(pick);
    EXPECT_EQ(before["texts"][std::string(kOutfitScreen) + "GadgetName"], "Black Beret");
    EXPECT_EQ(before["texts"][std::string(kOutfitScreen) + "PriceTag/GadgetPrice"], "650");
    EXPECT_TRUE(Pressable(before, std::string(kOutfitScreen) + "BuyBtn"));
    EXPECT_FALSE(Pressable(before, std::string(kOutfitScreen) + "EquipBtn"));
    EXPECT_EQ(before["coins"], 650) << "looking costs nothing";

    nlohmann::json bought = Menu(pick + " --tap " + kOutfitScreen + "BuyBtn --tap " + kOutfitScreen + "EquipBtn");
    EXPECT_EQ(bought["coins"], 0);
    EXPECT_EQ(bought["errors"], 0);
    EXPECT_TRUE(Pressable(bought, std::string(kOutfitScreen) + "EquipBtn"));
    EXPECT_FALSE(Pressable(bought, std::string(kOutfitScreen) + "BuyBtn"));
    EXPECT_FALSE(bought["texts"].contains(std::string(kOutfitScreen) + "PriceTag/GadgetPrice")) << "the tag is put away";

    // The wearing lasted only for that run; the purchase is in the record, so
    // the next run offers the beret to equip, not to buy.
    nlohmann::json after = Menu(pick);
    EXPECT_EQ(after["coins"], 0);
    EXPECT_TRUE(Pressable(after, std::string(kOutfitScreen) + "EquipBtn"));
    EXPECT_FALSE(Pressable(after, std::string(kOutfitScreen) + "BuyBtn"));
    apptest::FpsRun shown = Fps("save show");
    EXPECT_NE(shown.out.find("mask"), std::string::npos) << "hat 1 + item 1 + colour 1: the key \"mask\"\n" << shown.out;
}

TEST_F(OutfitMenu, AColourDearerThanTheCoinsStaysForSale) {
    Import(R"("FirstTime": {"kind": "int", "value": 1}, "Coins": {"kind": "int", "value": 649})");
    nlohmann::json j = Menu(std::string("--tap Canvas/MainMenuPanel/OutfitsBtn --tap ") + kOutfitScreen +
                            "SubCategoryLayout/1 --tap " + kOutfitScreen + "ColourLayout/1 --tap " + kOutfitScreen + "BuyBtn");
    EXPECT_EQ(j["coins"], 649);
    EXPECT_TRUE(Pressable(j, std::string(kOutfitScreen) + "BuyBtn"));
    apptest::FpsRun r = Fps(std::string("menu --tap Canvas/MainMenuPanel/OutfitsBtn --tap ") + kOutfitScreen + "EquipBtn");
    EXPECT_EQ(r.code, 1) << "the equip button is not shown for an unbought colour";
}

}  // namespace
