// data/view.json: the shipped file loads, and a file with a bad field is
// refused with a message naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Data.h"
#include "engine/DataFile.h"
#include "web/core/ViewSettings.h"

namespace {

// Parses the file anew on every call, so a caller may spoil its copy without touching the next
// one. If the file can't be opened, the text stays empty and parse throws, which fails the calling
// test.
nlohmann::json ShippedViewSettings() {
    std::ifstream in(std::string(FPS_TEST_DATA_DIR) + "/" + web::kViewSettingsFile);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Loads `json` as view.json in a world of its own.
web::ViewSettings LoadViewSettingsFrom(const nlohmann::json& json) {
    // LoadViewSettings takes no argument: it finds the data through the world, so the world must
    // exist and hold its data source before the call. The settings are returned by value and
    // outlive both.
    engine::World w;
    auto data = std::make_unique<engine::MemoryDataSource>();
    data->files[web::kViewSettingsFile] = json.dump();
    w.SetData(std::move(data));
    return web::LoadViewSettings();
}

TEST(ViewSettingsTest, TheShippedFileGivesTheLensTheSoundsAndTheFogOfEveryWeather) {
    const nlohmann::json shipped = ShippedViewSettings();
    const web::ViewSettings s = LoadViewSettingsFrom(shipped);
    EXPECT_FLOAT_EQ(s.fieldOfView, shipped["camera"]["fieldOfView"].get<float>());
    EXPECT_LT(s.zoomedFieldOfView, s.fieldOfView);
    EXPECT_EQ(s.playerShot.clip, shipped["sounds"]["playerShot"]["clip"]);
    EXPECT_FLOAT_EQ(s.FogOf("FogBank"), shipped["fog"]["FogBank"].get<float>());
    // A weather the file doesn't name gives 0 instead of an error.
    EXPECT_FLOAT_EQ(s.FogOf("NoSuchWeather"), 0);
}

TEST(ViewSettingsTest, ABadFieldIsRefusedByName) {
    struct Case {
        const char* pointer;  // the field spoilt
        nlohmann::json value;
        const char* named;    // what the message must name
    } cases[] = {
        {"/camera/fieldOfView", 0, "camera.fieldOfView"},
        {"/camera/fieldOfView", 200, "camera.fieldOfView"},
        {"/camera/near", -1, "camera.near"},
        {"/camera/far", 0.05, "camera.far"},
        {"/gunInView/x", "left", "gunInView.x"},
        {"/sounds/enemyShot/volume", 2, "sounds.enemyShot.volume"},
        {"/sounds/explosion/clip", "", "sounds.explosion.clip"},
        {"/fog/FogBank", -0.5, "fog.FogBank"},
        {"/fog", nlohmann::json::array(), "fog"},
    };
    // Every case spoils one field of a fresh copy, so an earlier case can't cause the refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json spoilt = ShippedViewSettings();
        // The pointer uses slashes and the message dots: 200 put at /camera/fieldOfView must be
        // reported as camera.fieldOfView.
        spoilt[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            LoadViewSettingsFrom(spoilt);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(web::kViewSettingsFile), std::string::npos) << e.what();
        }
    }
    // Here a whole section is absent, not just wrong, and only the exception type is checked.
    nlohmann::json missing = ShippedViewSettings();
    missing.erase("sounds");
    EXPECT_THROW(LoadViewSettingsFrom(missing), engine::DataError);
}

}  // namespace
