// The autopilot's settings file and the names its options take.
#include <gtest/gtest.h>

#include <memory>

#include "sim/autopilot/AutopilotSettings.h"
#include "engine/DataFile.h"
#include "engine/World.h"
#include "native/FileDataSource.h"

namespace {

namespace ap = fps::app::autopilot;

// A longer reaction time or a larger aim error means a weaker hand, so both must fall as the skill
// rises. Comparing addresses shows that of() returns a reference to the member itself, not to a
// copy.
TEST(AutopilotSettings, TheShippedFileReadsAndItsSkillsRiseFromEasyToHard) {
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(FPS_TEST_DATA_DIR));
    const ap::Settings s = ap::LoadSettings();
    EXPECT_GT(s.easy.reactionTime, s.normal.reactionTime);
    EXPECT_GT(s.normal.reactionTime, s.hard.reactionTime);
    EXPECT_GT(s.easy.aimError, s.hard.aimError);
    EXPECT_EQ(&s.of(ap::Skill::Hard), &s.hard);
    EXPECT_EQ(&s.of(ap::Skill::Easy), &s.easy);
    EXPECT_FALSE(s.nextWords.empty());
    EXPECT_FALSE(s.homeWords.empty());
}

// Each case spoils one thing in an otherwise good document, and the error text must name both the
// file and the spoiled field.
TEST(AutopilotSettings, ABadFieldIsRefusedNamingFileAndField) {
    const std::string good = R"({"reactionTime": 0.5, "aimError": 2, "aimErrorPeriod": 0.6, "headAim": 1,
        "lookGain": 0.4, "fireCone": 2, "engageRange": 40, "holdRange": 8, "medkitHealth": 0.5, "coverHealth": 0.3})";
    // Only the normal skill, the look block and the "next" words vary; easy and hard take the good
    // block, so a fault in a skill can only come from normal.
    auto file = [&](const std::string& normal, const std::string& look, const std::string& next) {
        return R"({"skills": {"easy": )" + good + R"(, "normal": )" + normal + R"(, "hard": )" + good +
               R"(}, "look": )" + look + R"(, "exitButtons": {"next": )" + next +
               R"(, "restart": ["restart"], "home": ["home"], "double": ["double"]}})";
    };
    const std::string look = R"({"maxAxis": 10})";
    struct Case {
        std::string text, field;
    };
    std::string highMedkit = good;
    // 19 is the length of the text searched for, and 12 that of the headAim one below. If `good`
    // is reworded, find returns npos and replace throws, so these strings must change together.
    highMedkit.replace(highMedkit.find("\"medkitHealth\": 0.5"), 19, "\"medkitHealth\": 0.9");
    std::string headAimAbove1 = good;
    headAimAbove1.replace(headAimAbove1.find("\"headAim\": 1"), 12, "\"headAim\": 2");
    // The last two cases differ on purpose: 1e400 is well-formed JSON but too large for a double,
    // while the other text breaks off half-way, and each has its own message.
    const std::vector<Case> cases = {
        {file(R"({"reactionTime": 0.5})", look, R"(["next"])"), "skills.normal"},
        {file(headAimAbove1, look, R"(["next"])"), "headAim"},
        {file(highMedkit, look, R"(["next"])"), "medkitHealth"},
        {file(good, R"({"maxAxis": 0})", R"(["next"])"), "look.maxAxis"},
        {file(good, look, R"([])"), "exitButtons.next"},
        {file(good, look, R"([""])"), "exitButtons.next"},
        {file(good, R"({"maxAxis": 1e400})", R"(["next"])"), "not readable JSON"},
        {"{\"skills\": ", "not valid JSON"},
    };
    for (const Case& c : cases) {
        engine::World w;
        auto data = std::make_unique<engine::MemoryDataSource>();
        data->files["autopilot.json"] = c.text;
        w.SetData(std::move(data));
        try {
            ap::LoadSettings();
            // Reached only if LoadSettings returned. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("autopilot.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    // And the good one reads.
    engine::World w;
    // Shows that the builder's document is good in itself, so the refusals above come from the
    // spoiled parts.
    auto data = std::make_unique<engine::MemoryDataSource>();
    data->files["autopilot.json"] = file(good, look, R"(["Next"])");
    w.SetData(std::move(data));
    const ap::Settings s = ap::LoadSettings();
    EXPECT_FLOAT_EQ(s.maxAxis, 10);
    EXPECT_EQ(s.nextWords, std::vector<std::string>{"next"});  // matched in lower case
}

TEST(AutopilotSettings, OptionNamesReadBackAndUnknownOnesAreRefused) {
    for (ap::Skill s : {ap::Skill::Easy, ap::Skill::Normal, ap::Skill::Hard}) EXPECT_EQ(ap::ParseSkill(ap::ToString(s)), s);
    for (ap::ExitChoice e : {ap::ExitChoice::Next, ap::ExitChoice::Restart, ap::ExitChoice::Home})
        EXPECT_EQ(ap::ParseExitChoice(ap::ToString(e)), e);
    // Names must match exactly: a capital or a trailing space is enough for a result that tests
    // false, with no fallback skill.
    for (const char* bad : {"", "Easy", "expert", "normal "}) EXPECT_FALSE(ap::ParseSkill(bad)) << bad;
    for (const char* bad : {"", "Next", "quit"}) EXPECT_FALSE(ap::ParseExitChoice(bad)) << bad;
    EXPECT_EQ(ap::ParseOffers("accept"), true);
    EXPECT_EQ(ap::ParseOffers("decline"), false);
    for (const char* bad : {"", "yes", "Accept"}) EXPECT_FALSE(ap::ParseOffers(bad)) << bad;
}

}  // namespace
