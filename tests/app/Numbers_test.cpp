// The one reader of numbers on the command line, and the options and
// settings that go through it, run through the binary.
#include "app/Numbers.h"
#include "app/SaveCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "FpsProcess.h"
#include "native/RecordTestSupport.h"

namespace {

using fps::app::ReadNumber;
using ::testing::HasSubstr;

// One text and what ReadNumber must make of it within -1000 to 1000.
struct Case {
    const char* text;
    bool ok;
    int64_t value;        // when ok
    const char* problem;  // a part of the message when not
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Case.
// Without it a failure would show the bytes of the struct instead of the text.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadNumberCase : public ::testing::TestWithParam<Case> {};

TEST_P(ReadNumberCase, DecimalWholeAndInRangeOnly) {
    const Case& c = GetParam();
    // No accepted text below stands for 42, so the value tells whether `out` was written.
    int64_t out = 42;
    std::string error;
    EXPECT_EQ(ReadNumber(c.text, int64_t(-1000), int64_t(1000), out, error), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(out, c.value);
    } else {
        EXPECT_EQ(out, 42) << "a refused text leaves the value alone";
        EXPECT_THAT(error, HasSubstr(c.problem));
    }
}

// A number too long for 64 bits must still be called out of range, not malformed. The minus sign
// is the only sign taken, once and with digits after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberCase,
    ::testing::Values(Case{"0", true, 0, ""}, Case{"1000", true, 1000, ""}, Case{"-1000", true, -1000, ""},
                      Case{"010", true, 10, ""},  // decimal, never octal
                      Case{"1001", false, 0, "out of range (-1000 to 1000)"},
                      Case{"-1001", false, 0, "out of range"},
                      Case{"99999999999999999999999", false, 0, "out of range"},
                      Case{"", false, 0, "not a whole number"}, Case{"0x10", false, 0, "not a whole number"},
                      Case{"+5", false, 0, "not a whole number"}, Case{" 5", false, 0, "not a whole number"},
                      Case{"5 ", false, 0, "not a whole number"}, Case{"1.0", false, 0, "not a whole number"},
                      Case{"1e3", false, 0, "not a whole number"}, Case{"2^64", false, 0, "not a whole number"},
                      Case{"-", false, 0, "not a whole number"}, Case{"--5", false, 0, "not a whole number"}));

TEST(ReadNumber, UnsignedRangeRefusesNegativesAsOutOfRange) {
    uint64_t out = 7;
    std::string error;
    // 18446744073709551615, or 2^64 - 1; the text one higher would wrap to 0 in careless
    // arithmetic.
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    EXPECT_TRUE(ReadNumber("18446744073709551615", uint64_t(0), max, out, error));
    EXPECT_EQ(out, max);
    EXPECT_FALSE(ReadNumber("18446744073709551616", uint64_t(0), max, out, error));
    EXPECT_THAT(error, HasSubstr("out of range"));
    // The C library's unsigned readers turn "-1" into the largest value, which `out` already
    // holds, so the returned false is what tells the two apart.
    EXPECT_FALSE(ReadNumber("-1", uint64_t(0), max, out, error));
    EXPECT_THAT(error, HasSubstr("out of range"));
    EXPECT_EQ(out, max);
}

TEST(ReadNumber, AHugeTextIsQuotedShort) {
    int out = 0;
    std::string error;
    EXPECT_FALSE(ReadNumber(std::string(100000, 'x'), 0, 10, out, error));
    EXPECT_LT(error.size(), 200u) << error;
    EXPECT_THAT(error, HasSubstr("100000 bytes"));
}

TEST(ReadNumber, AnImportedWholeNumberPast64BitsIsOutOfRangeNotAFraction) {
    // One past the unsigned maximum, one below the signed minimum, and one far beyond both. The
    // JSON library reads whole numbers of this size as floating point, which loses digits.
    for (const char* v : {"18446744073709551616", "-9223372036854775809", "100000000000000000000000"}) {
        engine::PrefEntries out;
        std::string error;
        // The three braces close the entry, the entries and the document.
        EXPECT_FALSE(fps::app::RecordFromJson(
            std::string(R"({"entries": {"Coins": {"kind": "int", "value": )") + v + "}}}", out, error));
        EXPECT_THAT(error, HasSubstr("out of range")) << v;
        // The message must quote the digits as they were written, not a rounded number.
        EXPECT_THAT(error, HasSubstr(v));
    }
    engine::PrefEntries out;
    std::string error;
    // 1e3 equals 1000, but its form is refused, just as on the command line.
    EXPECT_FALSE(fps::app::RecordFromJson(R"({"entries": {"Coins": {"kind": "int", "value": 1e3}}})", out, error));
    EXPECT_THAT(error, HasSubstr("not a whole number"));
}

// ---- through the binary

class NumberOptions : public ::testing::Test {
protected:
    recordtest::TempDir tmp;
    // Mode, map and level are valid here, so a refusal can only come from `args`.
    apptest::FpsRun sim(const std::string& args, const std::string& env = "") {
        return apptest::RunFps("--data-dir '" + (tmp / "data").string() + "' sim --mode LevelBased --map 0 --level 1 " +
                                   args + " --json",
                               env);
    }
};

TEST_F(NumberOptions, LooseNumbersAreRefusedWithExitTwo) {
    const char* bad[] = {"--seed -1",     "--seed 18446744073709551616", "--seed 10^23",   "--seed 2^64",
                         "--frames 0x10", "--frames ''",                  "--frames ' 5'", "--frames 1.5",
                         "--menu-frames +1"};
    for (const char* args : bad) {
        apptest::FpsRun r = sim(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // Cuts the text at its first space, so "--seed -1" gives "--seed": the message must name
        // the option at fault.
        EXPECT_THAT(r.err, HasSubstr(std::string(args).substr(0, std::string(args).find(' ')))) << args;
    }
    // Written out because sim() already passes a valid --map.
    apptest::FpsRun r = apptest::RunFps("--data-dir '" + (tmp / "data").string() +
                                        "' sim --mode LevelBased --map '' --level 1");
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr("--map"));
}

TEST_F(NumberOptions, DecimalNumbersAreTakenAsWritten) {
    apptest::FpsRun r = sim("--frames 010 --seed 18446744073709551615");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Read as octal, 010 would be 8.
    EXPECT_EQ(j["frames"], 10);
    // The largest seed must survive the JSON exactly; a trip through a double would round it up to
    // 2^64.
    EXPECT_EQ(j["seed"], std::numeric_limits<uint64_t>::max());
}

TEST_F(NumberOptions, NoDataFolderIsNeverTheCurrentFolder) {
    // The shell passes '' on as an empty argument, so the option is given but names no folder.
    apptest::FpsRun r = apptest::RunFps("--data-dir '' save show");
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr("--data-dir"));
    // No setting at all: refused, naming them, and nothing made where it runs.
    r = apptest::RunFps("save show", "cd '" + tmp.path().string() + "' && env -u HOME -u XDG_DATA_HOME -u FPS_DATA_DIR");
    EXPECT_EQ(r.code, 2) << r.err;
    for (const char* name : {"--data-dir", "FPS_DATA_DIR", "XDG_DATA_HOME", "HOME"}) EXPECT_THAT(r.err, HasSubstr(name));
    // The run's output files lie in a scratch folder of RunFps, so anything found here was made by
    // fps.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

}  // namespace
