/*
 * Checks that the service settings load from the data file, are applied to the application and the
 * ad service, and are refused with a precise message when a field is bad. Valid runs read the
 * repository's file through the world's data source. Broken runs parse that same file, change one
 * field, and serve the result from memory, so the named field is the only difference. Loaded
 * settings are kept for the process, which is why the fixture resets before and after each test.
 */
#include "game/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/DataFile.h"
#include "game/state/PlaySelection.h"
#include "native/FileDataSource.h"

namespace {

using game::ServiceSettings;

// Returns the raw text, without going through the world's data source. If the file cannot be
// opened the result is empty, and the JSON parse in the broken-settings test then throws.
std::string RepoFile() {
    std::ifstream in(std::string(FPS_TEST_DATA_DIR) + "/services.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ServiceSettingsTest : public ::testing::Test {
protected:
    ServiceSettingsTest() { game::ResetProcessState(); }
    ~ServiceSettingsTest() override { game::ResetProcessState(); }
    engine::World w;
};

TEST_F(ServiceSettingsTest, TheRepositoryFileLoadsWithEveryService) {
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    const ServiceSettings& s = ServiceSettings::Get();
    EXPECT_EQ(s.packageIdentifier, "com.studio.fps");
    EXPECT_EQ(s.ads.fill, ads::Fill::Always());
    EXPECT_EQ(s.ads.rewardedPlacements, std::vector<int>{0});
    EXPECT_EQ(s.ads.bannerPlacements, std::vector<int>{0});
    // The extra parentheses keep the commas inside the braces from being read as macro argument
    // separators.
    EXPECT_EQ(s.ads.interstitialPlacements, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(s.StorePage("com.studio.fps"), "https://store.example/apps/details?id=com.studio.fps");
    for (const std::string& page : s.links.crossPromoted) EXPECT_TRUE(page.starts_with("https://")) << page;
    // Comparing addresses proves that the second call returns the same object, not merely an equal
    // one.
    EXPECT_EQ(&ServiceSettings::Get(), &s) << "read once";
}

TEST_F(ServiceSettingsTest, ConfiguringTheServicesKeepsARunsOverride) {
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    // A different identifier is set first, so the check below can only pass if configuring
    // overwrites it.
    w.app().identifier = "org.other.app";
    // Set before configuring. The file asks for a fill of always, yet 1 in 3 must still be in
    // force afterwards, while the placements do come from the file.
    ads::AdService::Get().SetFill(ads::Fill::OneIn(3));
    game::ConfigureServices();
    EXPECT_EQ(w.app().identifier, "com.studio.fps");
    EXPECT_EQ(ads::AdService::Get().settings().interstitialPlacements, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(ads::AdService::Get().fill(), ads::Fill::OneIn(3));
}

// One change to an otherwise valid file and the complete message it must cause. Since null stands
// for removal, this table cannot express a field that is present with a JSON null.
struct BrokenCase {
    const char* name;
    const char* pointer;  // JSON pointer of the field to change
    nlohmann::json value; // null: remove the field
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture's reset and world with a parameter; WithParamInterface adds the parameter
// without bringing in a second test base class.
class BrokenSettingsTest : public ServiceSettingsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettingsTest, StopsTheLoadNamingTheFileAndTheField) {
    // Parsed anew for each case, so no change carries over to another.
    nlohmann::json j = nlohmann::json::parse(RepoFile());
    nlohmann::json::json_pointer ptr(GetParam().pointer);
    // A removed field is erased from its parent object by its last path part; with "/links" the
    // parent is the root of the document.
    if (GetParam().value.is_null())
        j[ptr.parent_pointer()].erase(ptr.back());
    else
        j[ptr] = GetParam().value;
    auto data = std::make_unique<engine::MemoryDataSource>();
    data->files["services.json"] = j.dump();
    w.SetData(std::move(data));
    try {
        ServiceSettings::Load();
        FAIL() << "loaded";
    } catch (const engine::DataError& e) {
        // Compares the whole text, so changing the wording of a message means changing its case
        // here too.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Messages write the path with dots and zero-based indexes, so "/links/crossPromoted/1" is
// reported as links.crossPromoted[1]. For a repeated placement the later entry is named: in 0, 2,
// 2 the error is at index 2. "1/0" has the right shape but is refused because k starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenSettingsTest,
    ::testing::Values(
        BrokenCase{"MissingLoadTime", "/ads/loadSeconds", nullptr, "services.json: ads.loadSeconds: the field is missing"},
        BrokenCase{"UnknownFill", "/ads/fill", "sometimes",
                   "services.json: ads.fill: expected \"always\", \"never\" or \"1/k\" with k a whole number from 1"},
        BrokenCase{"FillOfZero", "/ads/fill", "1/0",
                   "services.json: ads.fill: expected \"always\", \"never\" or \"1/k\" with k a whole number from 1"},
        BrokenCase{"FillNotText", "/ads/fill", 3, "services.json: ads.fill: expected a string"},
        BrokenCase{"UnknownOutcome", "/ads/rewardedOutcome", "skipped",
                   "services.json: ads.rewardedOutcome: expected \"completed\" or \"closedEarly\""},
        BrokenCase{"NegativeTime", "/ads/rewardedVideoSeconds", -1,
                   "services.json: ads.rewardedVideoSeconds: expected a number of seconds, 0 or more"},
        BrokenCase{"PlacementTwice", "/ads/placements/interstitial", nlohmann::json::array({0, 2, 2}),
                   "services.json: ads.placements.interstitial[2]: the placement is listed twice"},
        BrokenCase{"PlacementNotANumber", "/ads/placements/banner", nlohmann::json::array({"zero"}),
                   "services.json: ads.placements.banner[0]: expected an integer"},
        BrokenCase{"PlainHttp", "/links/privacyPolicy", "http://studio.example/privacy",
                   "services.json: links.privacyPolicy: expected an https:// address without spaces"},
        BrokenCase{"SpaceInAddress", "/links/crossPromoted/1", "https://store.example/a b",
                   "services.json: links.crossPromoted[1]: expected an https:// address without spaces"},
        BrokenCase{"TwoCrossPromoted", "/links/crossPromoted",
                   nlohmann::json::array({"https://store.example/a", "https://store.example/b"}),
                   "services.json: links.crossPromoted: expected exactly 3 store addresses"},
        BrokenCase{"MissingLinks", "/links", nullptr, "services.json: links: the field is missing"},
        BrokenCase{"PackageIdWithEmptyPart", "/packageIdentifier", "com..fps",
                   "services.json: packageIdentifier: expected a package identifier such as \"com.studio.game\""},
        BrokenCase{"PackageIdWithQuery", "/packageIdentifier", "com.studio.fps&x=1",
                   "services.json: packageIdentifier: expected a package identifier such as \"com.studio.game\""},
        BrokenCase{"PackageIdOnePart", "/packageIdentifier", "fps",
                   "services.json: packageIdentifier: expected a package identifier such as \"com.studio.game\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceSettingsTest, AMissingOrUnreadableFileIsReportedByName) {
    auto data = std::make_unique<engine::MemoryDataSource>();
    // Ownership moves to the world on the next line. The object itself stays where it is, so this
    // pointer can still add a file later in the test.
    auto* files = data.get();
    w.SetData(std::move(data));
    // The inner handler checks the message and throws again, so the outer macro can confirm the
    // exception type.
    EXPECT_THROW(
        {
            try {
                ServiceSettings::Get();
            } catch (const engine::DataError& e) {
                EXPECT_STREQ(e.what(), "services.json: the file is missing");
                throw;
            }
        },
        engine::DataError);
    // Cut off after the colon. The next Get reports this text as invalid, which shows that the
    // earlier failure was not kept as a result.
    files->files["services.json"] = "{ \"packageIdentifier\": ";
    try {
        ServiceSettings::Get();
        FAIL() << "loaded";
    } catch (const engine::DataError& e) {
        // Only the beginning is fixed; the full message is printed if the check fails.
        EXPECT_TRUE(std::string(e.what()).starts_with("services.json: not valid JSON")) << e.what();
    }
}

}  // namespace
