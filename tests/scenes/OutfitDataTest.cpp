// data/menu/outfits.json: the shipped tables load; a spoiled file is refused
// naming the field, before any of the menu is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Data.h"
#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "native/FileDataSource.h"
#include "scenes/MenuOutfits.h"

namespace {

using nlohmann::json;
using scenes::OutfitData;
using testing::HasSubstr;

// Two ways of feeding OutfitData::Load are used here. The first test points a World at the data
// directory and checks the loaded tables directly. The parameterised suite parses the same file
// into JSON, lets each case change one thing, serves the result from memory and compares the text
// of the DataError. Load takes no argument, so both set the World's data source before calling it.
TEST(OutfitDataShipped, EveryCategoryHasItemsInColours) {
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    const OutfitData d = OutfitData::Load();
    for (const auto* items : {&d.hat, &d.trouser, &d.mask, &d.eye, &d.bag, &d.armor}) {
        ASSERT_FALSE(items->empty());
        for (const auto& it : *items) EXPECT_FALSE(it.colours.empty()) << it.name;
    }
    // The shared key "hat": cap colour 0 and shirt colour 1 are one purchase.
    EXPECT_GE(d.shirt.colours.size(), 2u);
    EXPECT_GT(d.shirtPrice, 0);
    EXPECT_GE(d.jacket.colours.front().materials.size(), 2u) << "a jacket set dresses several pieces";
}

struct OutfitSpoil {
    const char* what;
    std::function<void(json&)> change;
    // Matched as a substring of the error text, so a case may give the field's path alone, as
    // "bag[0].colours[0].price" does, and leave the rest of the wording open.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OutfitSpoil; failures then print the case's words instead of raw bytes.
void PrintTo(const OutfitSpoil& s, std::ostream* os) { *os << s.what; }

class OutfitDataSpoiled : public testing::TestWithParam<OutfitSpoil> {};

TEST_P(OutfitDataSpoiled, IsRefusedNamingTheField) {
    engine::World w;
    std::ifstream in(std::string(FPS_TEST_DATA_DIR) + "/" + OutfitData::kFile);
    json doc = json::parse(in);
    // The change works on the shipped tables, so the indexes in the cases rely on their contents:
    // erase(3), for instance, leaves three texts because armor[0].colours[1] ships with four.
    GetParam().change(doc);
    auto files = std::make_unique<engine::MemoryDataSource>();
    files->files[OutfitData::kFile] = doc.dump();
    w.SetData(std::move(files));
    // Stays in place when Load throws nothing, so a spoiled file that gets through fails with
    // "(accepted)" in the message. An exception of another type is not caught here and fails the
    // test by itself.
    std::string refusal = "(accepted)";
    try {
        OutfitData::Load();
    } catch (const engine::DataError& e) {
        refusal = e.what();
    }
    EXPECT_THAT(refusal, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutfitDataSpoiled,
    testing::Values(
        OutfitSpoil{"a negative price", [](json& d) { d["hat"][1]["colours"][0]["price"] = -5; },
                    "hat[1].colours[0].price: expected a price of 0 or more"},
        OutfitSpoil{"a price in words", [](json& d) { d["bag"][0]["colours"][0]["price"] = "cheap"; },
                    "bag[0].colours[0].price"},
        OutfitSpoil{"a category without items", [](json& d) { d["mask"] = json::array(); },
                    "mask: a category needs at least one item"},
        OutfitSpoil{"an item without colours", [](json& d) { d["eye"][0]["colours"] = json::array(); },
                    "eye[0].colours: an item needs at least one colour"},
        OutfitSpoil{"three texts", [](json& d) { d["armor"][0]["colours"][1]["texts"].erase(3); },
                    "armor[0].colours[1].texts: expected 4 texts"},
        OutfitSpoil{"a name with a slash", [](json& d) { d["trouser"][0]["name"] = "Cargo/Long"; },
                    "trouser[0].name: a name cannot hold \"/\""},
        OutfitSpoil{"one name twice", [](json& d) { d["hat"][1]["name"] = d["hat"][0]["name"]; },
                    "hat[1].name: two items of the category have this name"},
        OutfitSpoil{"a jacket set short of a piece", [](json& d) { d["jacket"]["colours"][1]["materials"].erase(0); },
                    "jacket.colours[1].materials: expected 3 materials"},
        OutfitSpoil{"the shirt without its price", [](json& d) { d["shirt"].erase("price"); }, "shirt.price"},
        OutfitSpoil{"no armour at all", [](json& d) { d.erase("armor"); }, "armor"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, and each name must
        // be unique: "a price in words" becomes "a_price_in_words".
        std::string n;
        for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

}  // namespace
