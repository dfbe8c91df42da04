// fps save: the JSON form of the record, the checks on an imported file, and
// the command run end to end on a scratch data folder.
#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include "FpsProcess.h"
#include <sys/wait.h>

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "native/RecordFile.h"
#include "native/RecordTestSupport.h"
#include "native/ServiceStateFile.h"
#include "native/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefEntries;
using engine::PrefValue;
using fps::app::RecordFromJson;
using fps::app::RecordLine;
using fps::app::RecordToJson;
using json = nlohmann::json;
using recordtest::ReadBytes;
using RecordScratch = recordtest::TempDir;
using recordtest::WriteBytes;

// The bits are copied, not converted, so the result can be a NaN with a chosen payload. Reading
// the integer through a float pointer would be undefined behaviour, and memcpy avoids that.
float floatOfBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// Equal sizes plus every wanted key found in got mean that the two key sets are the same, so an
// extra entry fails too. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectSameRecord(const PrefEntries& got, const PrefEntries& want) {
    ASSERT_EQ(got.size(), want.size());
    for (auto& [k, v] : want) {
        auto it = got.find(k);
        // By default dump() throws on text that is not UTF-8, and some keys here are not. The
        // replace handler keeps a failed comparison from ending in an exception.
        ASSERT_NE(it, got.end()) << json(k).dump(-1, ' ', false, json::error_handler_t::replace);
        EXPECT_TRUE(engine::SameValue(it->second, v)) << json(k).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// A record with everything that is hard to carry through JSON.
PrefEntries awkwardRecord() {
    // The bad byte comes last, so the string only turns out not to be UTF-8 once all of it has
    // been looked at. 0xC3 starts a two-byte character and nothing follows it.
    std::string big(1 << 20, 'm');
    big.append("\xC3");  // 1 MiB ending in half a character
    return {
        {"Coins", PrefValue::Int(100)},
        {"Min", PrefValue::Int(std::numeric_limits<int32_t>::min())},
        {"cameraSenstivity", PrefValue::Float(100.568f)},
        {"NegZero", PrefValue::Float(-0.0f)},
        {"Tiny", PrefValue::Float(std::numeric_limits<float>::denorm_min())},
        {"Inf", PrefValue::Float(-std::numeric_limits<float>::infinity())},
        {"NaN", PrefValue::Float(floatOfBits(0x7fc00000u))},
        {"OddNaN", PrefValue::Float(floatOfBits(0xffa00001u))},
        {"PlayerName", PrefValue::String("Ann \"the\" \xC3\xA9; DROP TABLE entries; --\nnext line")},
        {"Nul", PrefValue::String(std::string("a\0b", 3))},
        {"Broken", PrefValue::String("\xFF\xFEnot text")},
        {"Big", PrefValue::String(big)},
        {"", PrefValue::String("")},
        // Keys that are not UTF-8, two of them alike once made readable, and
        // a real key that looks like their readable form.
        {"bad\xFF", PrefValue::Int(1)},
        {"bad\xFE", PrefValue::Int(2)},
        {"bad\xEF\xBF\xBD", PrefValue::Int(3)},
    };
}

// The hard part is the three "bad" keys. Made readable, the ones ending in 0xFF and 0xFE both read
// as the third one, yet a JSON object needs distinct names and the import refuses duplicates. The
// export has to keep them apart and the import has to find the original bytes again.
TEST(SaveJson, ExportThenImportGivesBackTheSameRecord) {
    const PrefEntries record = awkwardRecord();
    const std::string text = RecordToJson(record);
    PrefEntries back;
    std::string error;
    ASSERT_TRUE(RecordFromJson(text, back, error)) << error;
    expectSameRecord(back, record);
    EXPECT_TRUE(RecordToJson(back) == text);  // (not EXPECT_EQ: a failure would print megabytes)
}

// The base64 can be checked by hand. The byte FF gives the groups 111111 and 110000, which are "/"
// and "w", then two pad signs. The key bytes 6B FF give 26, 63 and 60, which are "a", "/" and "8",
// then one pad sign.
TEST(SaveJson, TheFormHasKindsValuesAndBase64WhereTextIsNotUtf8) {
    const std::string text = RecordToJson({{"Coins", PrefValue::Int(100)},
                                           {"Sens", PrefValue::Float(0.1f)},
                                           {"Name", PrefValue::String("Ann")},
                                           {"Raw", PrefValue::String("\xFF")},
                                           {"k\xFF", PrefValue::Int(1)}});
    const json doc = json::parse(text);
    // In these nested braces, a list made up only of pairs that start with a string becomes a JSON
    // object. A pair whose first part is not a string would turn its list into an array.
    const json want = {{"entries",
                        {{"Coins", {{"kind", "int"}, {"value", 100}}},
                         {"Sens", {{"kind", "float"}, {"value", 0.1}}},
                         {"Name", {{"kind", "string"}, {"value", "Ann"}}},
                         {"Raw", {{"kind", "string"}, {"base64", "/w=="}}},
                         {"k\xEF\xBF\xBD", {{"kind", "int"}, {"value", 1}, {"key_base64", "a/8="}}}}}};
    // Comparing parsed documents ignores spacing and the order of keys, so those are looked for in
    // the text below. It does catch a float widened on the way out: 0.1f written as a double would
    // be 0.10000000149011612, not 0.1.
    EXPECT_EQ(doc, want) << text;
    // Shortest text for floats, entries in key order.
    EXPECT_NE(text.find("\"value\": 0.1}"), std::string::npos) << text;
    EXPECT_LT(text.find("\"Coins\""), text.find("\"Name\""));
    EXPECT_LT(text.find("\"Name\""), text.find("\"Raw\""));
    // An empty record still has its "entries" object. Without it the import would refuse the file.
    EXPECT_EQ(json::parse(RecordToJson({})), json::parse(R"({"entries": {}})"));
}

// Drawing raw bits instead of numbers also reaches subnormals, infinities and NaNs with odd
// payloads. One pattern in 256 has all exponent bits set, so an even spread gives about 78 of
// those in 20000 rounds.
TEST(SaveJson, EveryFloatComesBackBitForBit) {
    engine::RandomGenerator rng(77);
    for (int i = 0; i < 20000; ++i) {
        const float f = floatOfBits(rng.NextU32());
        PrefEntries back;
        std::string error;
        ASSERT_TRUE(RecordFromJson(RecordToJson({{"f", PrefValue::Float(f)}}), back, error)) << error;
        // The bits are compared because == would fail for a NaN that came back intact and would
        // accept 0.0 in place of -0.0.
        uint32_t a, b;
        std::memcpy(&a, &f, 4);
        std::memcpy(&b, &back.at("f").f, 4);
        ASSERT_EQ(a, b) << RecordToJson({{"f", PrefValue::Float(f)}});
    }
}

// One file that the import must turn down. The name becomes part of the test's name, so it may
// hold only letters and digits and must not repeat.
struct Refused {
    const char* name;
    const char* text;
    const char* problem;  // a part of the message that names it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused. Without it a case would be printed as raw bytes.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class RefusedImport : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedImport, NamesTheProblem) {
    PrefEntries out;
    std::string error;
    EXPECT_FALSE(RecordFromJson(GetParam().text, out, error));
    // Nothing may be handed out from a file that is good only in part. The DuplicateKey and
    // KeyBase64Clash cases test this, as a valid entry comes before the faulty one.
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Works by joining adjacent string literals, so body must be a literal, plain or raw. ENTRY("5")
// gives {"entries": {"Coins": 5}}.
#define ENTRY(body) "{\"entries\": {\"Coins\": " body "}}"
// Several cases sit just past a limit. 2147483648 and -2147483649 are one beyond the 32-bit range,
// and 1e39 is above the largest float, about 3.4e38. 0x3f800000 is the bit pattern of 1.0, so the
// "nan:" form must check that its bits are a NaN. "YQ==" decodes to "a", which makes entry "b"
// collide with the entry before it.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImport,
    ::testing::Values(
        Refused{"NotJson", "{\"entries\": {", "not valid JSON"},
        Refused{"Empty", "", "not valid JSON"},
        Refused{"TrailingText", R"({"entries": {}} x)", "not valid JSON"},
        Refused{"NotAnObject", "[]", "not a JSON object"},
        Refused{"NoEntries", "{}", "no \"entries\""},
        Refused{"UnknownTopField", R"({"entries": {}, "extra": 1})", "\"extra\""},
        Refused{"DuplicateKey", R"({"entries": {"a": {"kind": "int", "value": 1}, "a": {"kind": "int", "value": 2}}})",
                "appears twice"},
        Refused{"UnknownKind", ENTRY(R"({"kind": "bool", "value": true})"), "\"bool\""},
        Refused{"NoKind", ENTRY(R"({"value": 1})"), "\"kind\""},
        Refused{"IntTooBig", ENTRY(R"({"kind": "int", "value": 2147483648})"), "2147483648 does not fit"},
        Refused{"IntTooSmall", ENTRY(R"({"kind": "int", "value": -2147483649})"), "-2147483649 does not fit"},
        Refused{"IntWithFraction", ENTRY(R"({"kind": "int", "value": 1.5})"), "not a whole number"},
        Refused{"IntAsText", ENTRY(R"({"kind": "int", "value": "1"})"), "not a whole number"},
        Refused{"FloatTooBig", ENTRY(R"({"kind": "float", "value": 1e39})"), "does not fit a 32-bit float"},
        Refused{"FloatAsOtherText", ENTRY(R"({"kind": "float", "value": "fast"})"), "not a float"},
        Refused{"NanTextNotANan", ENTRY(R"({"kind": "float", "value": "nan:0x3f800000"})"), "not a float"},
        Refused{"BothValueAndBase64", ENTRY(R"({"kind": "string", "value": "a", "base64": "YQ=="})"), "exactly one"},
        Refused{"NeitherValueNorBase64", ENTRY(R"({"kind": "string"})"), "exactly one"},
        Refused{"Base64ForAnInt", ENTRY(R"({"kind": "int", "base64": "AQ=="})"), "only for strings"},
        Refused{"BrokenBase64", ENTRY(R"({"kind": "string", "base64": "a$=="})"), "not base64"},
        Refused{"UnpaddedBase64", ENTRY(R"({"kind": "string", "base64": "YQ"})"), "not base64"},
        Refused{"StringNotText", ENTRY(R"({"kind": "string", "value": 5})"), "not text"},
        Refused{"UnknownEntryField", ENTRY(R"({"kind": "int", "value": 1, "vaule": 2})"), "\"vaule\""},
        Refused{"EntryNotAnObject", ENTRY("5"), "not an object"},
        Refused{"KeyBase64Clash",
                R"({"entries": {"a": {"kind": "int", "value": 1}, "b": {"kind": "int", "value": 2, "key_base64": "YQ=="}}})",
                "another entry"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ENTRY

TEST(SaveJson, AShowLineIsOneReadableLinePerEntry) {
    EXPECT_EQ(RecordLine("Coins", PrefValue::Int(100)), "Coins (int): 100");
    EXPECT_EQ(RecordLine("cameraSenstivity", PrefValue::Float(2.5f)), "cameraSenstivity (float): 2.5");
    // A quote, a line break and a byte that is not UTF-8 each come out as an escape, so a value
    // can neither end its quotes early nor spill onto a second line.
    EXPECT_EQ(RecordLine("Name", PrefValue::String("a\"b\nc\xFF")), "Name (string): \"a\\\"b\\nc\\xff\"");
    // For a long value the line has to give its size in bytes. How much of the text it quotes is
    // left open here.
    const std::string longLine = RecordLine("Big", PrefValue::String(std::string(5000, 'x')));
    EXPECT_EQ(longLine.find('\n'), std::string::npos);
    EXPECT_NE(longLine.find("5000 bytes"), std::string::npos);
}

// ---- the command, end to end

using Result = apptest::FpsRun;

// Runs the real program as a separate process, and fills and reads its record directly between
// runs. GoogleTest builds a new fixture for each test, so no test sees another's folder.
class SaveCommand : public ::testing::Test {
protected:
    RecordScratch tmp;
    // Must stay below tmp, because members are initialised in order of declaration and this one is
    // built from it. Only the path is made here; a test that needs the folder to exist calls
    // seed() or creates it.
    fs::path data = tmp / "data";

    // The quotes keep a path with spaces in one piece; a path that itself holds a single quote
    // would break the command line. Arguments in args need their own quotes.
    Result fps(const std::string& args, const fs::path& dataDir) {
        return apptest::RunFps("--data-dir '" + dataDir.string() + "' " + args);
    }
    Result fps(const std::string& args) { return fps(args, data); }

    // The store is a local, so it is gone before the test starts the program on the same folder.
    // Any message from the store counts as a failure, which means a folder that opens with a
    // complaint cannot pass as a good starting point.
    void seed(const PrefEntries& entries, const fs::path& dir) {
        fs::create_directories(dir);
        auto store = native::OpenRecordStore(dir, [](const std::string& m) { ADD_FAILURE() << m; });
        ASSERT_TRUE(store->ReplaceAll(entries));
    }
    // Returns by value, so the entries outlive the store they came from. It reports trouble
    // through ADD_FAILURE because an ASSERT can only be used in a function that returns void.
    PrefEntries load(const fs::path& dir) {
        auto store = native::OpenRecordStore(dir, [](const std::string& m) { ADD_FAILURE() << m; });
        return store->entries();
    }
};

// The data folder does not even exist yet. That counts as an empty record, not an error: exit 0
// and nothing on standard error.
TEST_F(SaveCommand, ShowOnAFreshDataFolderPrintsAnEmptyRecord) {
    Result r = fps("save show --json");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"entries": {}, "service": {"leaderboards": {}, "achievements": {}}})"));
    EXPECT_EQ(r.err, "");
    r = fps("save show");
    EXPECT_EQ(r.code, 0) << r.err;
    // The plain form has to say something even with no entries, but its wording is not fixed here.
    EXPECT_FALSE(r.out.empty());
}

TEST_F(SaveCommand, ShowPrintsEveryEntry) {
    seed({{"Coins", PrefValue::Int(100)}, {"PlayerName", PrefValue::String("Ann")}}, data);
    Result r = fps("save show");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Coins (int): 100\nPlayerName (string): \"Ann\"\n");
    r = fps("save show --json");
    EXPECT_EQ(json::parse(r.out)["entries"]["Coins"], json::parse(R"({"kind": "int", "value": 100})"));
}

TEST_F(SaveCommand, ExportAndImportCarryTheWholeRecordToAnotherFolder) {
    const PrefEntries record = awkwardRecord();
    seed(record, data);
    Result r = fps("save export '" + (tmp / "out.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;

    const fs::path other = tmp / "other";
    seed({{"Stale", PrefValue::Int(1)}}, other);  // replaced, not merged
    r = fps("save import '" + (tmp / "out.json").string() + "'", other);
    ASSERT_EQ(r.code, 0) << r.err;
    // A merge would leave "Stale" behind and give 17 entries against the 16 wanted, which the size
    // check catches.
    expectSameRecord(load(other), record);

    // A second export from the new folder must match the first byte for byte, so the trip through
    // the database and back may not alter the text either.
    r = fps("save export '" + (tmp / "again.json").string() + "'", other);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(ReadBytes(tmp / "out.json") == ReadBytes(tmp / "again.json"));
}

TEST_F(SaveCommand, ARefusedImportChangesNothingAndExitsOne) {
    const PrefEntries record = {{"Coins", PrefValue::Int(100)}};
    seed(record, data);
    const std::string before = ReadBytes(data / "record.db");
    // The valid "Coins" entry comes before the faulty "X" on purpose. An import that stored
    // entries as it read them would already have changed 100 to 5 when it met the error.
    WriteBytes(tmp / "bad.json", R"({"entries": {"Coins": {"kind": "int", "value": 5}, "X": {"kind": "int", "value": 2147483648}}})");

    Result r = fps("save import '" + (tmp / "bad.json").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("\"X\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not changed"), std::string::npos) << r.err;
    // The file is compared before load() opens the database, so that nothing the test itself does
    // can affect the bytes.
    EXPECT_TRUE(ReadBytes(data / "record.db") == before);
    expectSameRecord(load(data), record);

    r = fps("save import '" + (tmp / "missing.json").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.json"), std::string::npos) << r.err;
}

TEST_F(SaveCommand, ImportLeavesARecordOfANewerVersionAlone) {
    seed({{"Coins", PrefValue::Int(100)}}, data);
    {
        // The enclosing braces close this connection before the program opens the same database.
        recordtest::RawDb raw(data / "record.db");
        // user_version is a number SQLite keeps in the database header for the application's use.
        // One above the known schema version stands for a record written by a later program.
        raw.Exec("PRAGMA user_version = " + std::to_string(native::SqlitePrefsBackend::kSchemaVersion + 1));
    }
    WriteBytes(tmp / "in.json", R"({"entries": {"Coins": {"kind": "int", "value": 5}}})");
    Result r = fps("save import '" + (tmp / "in.json").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("newer version"), std::string::npos) << r.err;
    // Read with plain SQL instead of load(), whose callback would turn a message about the version
    // into a test failure. The value must still be 100, not the 5 from the file.
    recordtest::RawDb raw(data / "record.db");
    EXPECT_EQ(raw.Text("SELECT num FROM entries"), "100");
}

// A damaged record does not stop the command: it exits 0 with an empty record, names the new file
// on standard error and keeps the old bytes there. A damaged service file is treated differently,
// as a later test shows.
TEST_F(SaveCommand, AnUnreadableRecordIsMovedAsideAndShownEmpty) {
    fs::create_directories(data);
    WriteBytes(data / "record.db", "not a database");
    Result r = fps("save show --json");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(json::parse(r.out), json::parse(R"({"entries": {}, "service": {"leaderboards": {}, "achievements": {}}})"));
    EXPECT_NE(r.err.find("record.db.bad-1"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(data / "record.db.bad-1"), "not a database");
}

TEST_F(SaveCommand, IoErrorsExitOneAndBadCommandLinesExitTwo) {
    // The export does not create the folder it is asked to write into.
    Result r = fps("save export '" + (tmp / "no-such-folder" / "x.json").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no-such-folder"), std::string::npos) << r.err;
    // In turn: no subcommand, an unknown one, a file name left out for export and for import, an
    // unknown option, and one argument too many.
    for (const char* args : {"save", "save bogus", "save export", "save import", "save show --yaml",
                             "save export a.json b.json"}) {
        r = fps(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.err;
    }
}

// ---- the games service's state beside the record

class SaveServiceCommand : public SaveCommand {
protected:
    const fs::path serviceFile = data / native::kServiceFileName;
    // Scores come first, then achievements in percent. The scores are listed out of name order and
    // the achievements include one finished and one partial, so the tests can see both the sorting
    // and the two wordings.
    const gameservices::ServiceState state{{{"fps.board.total_kills", 101}, {"fps.board.headshots", 25}},
                                           {{"fps.ach.furious_striker", 100.0}, {"fps.ach.half", 40.0}}};
    // Creates the folder itself, so it works with or without an earlier seed().
    void seedService() {
        fs::create_directories(data);
        native::ServiceStateFile file(data, [](const std::string& m) { ADD_FAILURE() << m; });
        file.Load();
        file.Save(state);
    }
};

TEST_F(SaveServiceCommand, ShowListsTheBestScoresAndAchievementsUnderService) {
    seed({{"Coins", PrefValue::Int(100)}}, data);
    seedService();
    Result r = fps("save show --json");
    ASSERT_EQ(r.code, 0) << r.err;
    const json shown = json::parse(r.out);
    EXPECT_EQ(shown["service"], json::parse(R"({
        "leaderboards": {"fps.board.total_kills": 101, "fps.board.headshots": 25},
        "achievements": {"fps.ach.furious_striker": 100.0, "fps.ach.half": 40.0}})"));
    EXPECT_EQ(shown["entries"]["Coins"]["value"], 100);

    r = fps("save show");
    ASSERT_EQ(r.code, 0) << r.err;
    // Record entries come first, then leaderboards and achievements, each by name, so headshots
    // precede total_kills. An achievement at 100.0 reads "unlocked"; one at 40.0 gets its
    // percentage with one decimal.
    EXPECT_EQ(r.out,
              "Coins (int): 100\n"
              "Leaderboard fps.board.headshots: best 25\n"
              "Leaderboard fps.board.total_kills: best 101\n"
              "Achievement fps.ach.furious_striker: unlocked\n"
              "Achievement fps.ach.half: 40.0 % done\n");

    // A lone "-" as the file name sends the export to standard output.
    r = fps("save export -");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(json::parse(r.out).contains("service")) << "export writes only the record";
}

TEST_F(SaveServiceCommand, AShowOutputImportsBackWithTheServiceKeyIgnored) {
    const PrefEntries record{{"Coins", PrefValue::Int(100)}, {"PlayerName", PrefValue::String("Ann")}};
    seed(record, data);
    seedService();
    const std::string serviceBefore = ReadBytes(serviceFile);
    Result r = fps("save show --json");
    ASSERT_EQ(r.code, 0) << r.err;
    WriteBytes(tmp / "shown.json", r.out);

    const fs::path other = tmp / "other";
    seed({{"Stale", PrefValue::Int(1)}}, other);
    r = fps("save import '" + (tmp / "shown.json").string() + "'", other);
    ASSERT_EQ(r.code, 0) << r.err;
    // "service" is the exception to the rule that an unknown top-level key is refused: the import
    // succeeds and only leaves a note on standard error.
    EXPECT_NE(r.err.find("note: the \"service\" key is ignored"), std::string::npos) << r.err;
    expectSameRecord(load(other), record);
    EXPECT_FALSE(fs::exists(other / native::kServiceFileName)) << "the service's state is not imported";

    // The second import goes back into the folder that has service state, to check that an
    // existing file is left alone as well as that none is created.
    r = fps("save import '" + (tmp / "shown.json").string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(serviceFile), serviceBefore);
}

TEST_F(SaveServiceCommand, AnUnreadableServiceFileMakesShowExitOneAndStaysWhereItIs) {
    seed({{"Coins", PrefValue::Int(100)}}, data);
    // One text is JSON cut off in the middle, the other is not JSON at all.
    for (const char* bytes : {"{\"version\": 1, \"leader", "not json at all"}) {
        SCOPED_TRACE(bytes);
        WriteBytes(serviceFile, bytes);
        for (const char* args : {"save show", "save show --json"}) {
            Result r = fps(args);
            EXPECT_EQ(r.code, 1) << args;
            // Not even the readable "Coins" entry may be printed, so a script never takes half an
            // answer for a whole one.
            EXPECT_EQ(r.out, "") << args;
            EXPECT_NE(r.err.find("gameservice.json cannot be read"), std::string::npos) << r.err;
            EXPECT_EQ(ReadBytes(serviceFile), bytes);
            // Unlike a damaged record.db, the service file is not moved aside. It keeps its name
            // and its bytes.
            EXPECT_FALSE(fs::exists(serviceFile.string() + ".bad-1"));
        }
    }
}

TEST_F(SaveServiceCommand, AnExportOntoTheServicesFileIsRefused) {
    seed({{"Coins", PrefValue::Int(100)}}, data);
    seedService();
    const std::string before = ReadBytes(serviceFile);
    // The target lies in the data folder and already holds the service's state, so writing the
    // export there would destroy it.
    Result r = fps("save export '" + serviceFile.string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(ReadBytes(serviceFile), before);
}

}  // namespace
