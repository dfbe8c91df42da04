// The saved record on disk: what is written reads back byte for byte and bit
// for bit after the store is closed and opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "native/RecordFile.h"
#include "native/RecordTestSupport.h"
#include "native/SqlitePrefsBackend.h"

namespace {

using engine::PrefKind;
using recordtest::RawDb;
using recordtest::TempDir;

std::unique_ptr<engine::PrefsStore> openStore(const TempDir& dir, std::vector<std::string>* messages = nullptr) {
    return native::OpenRecordStore(dir.path(), [messages](const std::string& m) {
        if (messages) messages->push_back(m);
        else ADD_FAILURE() << "unexpected message: " << m;
    });
}

// (Spelled out: g++ 12 warns falsely on "literal" + std::to_string.)
std::string numbered(const char* prefix, size_t i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Texts that break hand-built SQL, line-based files, text columns or C strings.
const std::vector<std::string>& awkwardTexts() {
    static const std::vector<std::string> texts = {
        "",
        "plain",
        "it's \"quoted\"",
        "a; DROP TABLE entries; --",
        "-- comment",
        "line one\nline two\r\n",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",      // non-ASCII, valid UTF-8
        std::string("nul\0inside", 10),                    // an embedded zero byte
        "\xFF\xFE broken \xC3",                            // not UTF-8 at all
        "\xED\xA0\x80 surrogate",                          // UTF-8 shape, not allowed
        "?1 ?2 :name @x $y",                               // parameter markers
        [] {  // 1 MiB and a broken byte
            std::string big(1 << 20, 'x');
            big.append("\xFF end");
            return big;
        }(),
    };
    return texts;
}

TEST(SqliteRecord, KeysAndStringsComeBackByteForByte) {
    TempDir dir;
    const auto& texts = awkwardTexts();
    {
        auto s = openStore(dir);
        ASSERT_FALSE(s->inMemoryOnly());
        for (size_t i = 0; i < texts.size(); ++i) {
            s->SetString(texts[i], texts[texts.size() - 1 - i]);  // each text once as key, once as value
            EXPECT_EQ(s->unsavedChanges(), 0u) << i;
        }
    }
    auto s = openStore(dir);
    ASSERT_EQ(s->entries().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(s->HasKey(texts[i]));
        EXPECT_TRUE(s->GetString(texts[i]) == texts[texts.size() - 1 - i]);
    }
    // The hand-built-SQL text did what text does: nothing.
    EXPECT_TRUE(s->HasKey("plain"));
}

TEST(SqliteRecord, NumbersKeepTheirKindAndBits) {
    TempDir dir;
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            100.568f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::nanf(""),
                            -std::nanf("0x2a")};
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    {
        auto s = openStore(dir);
        for (size_t i = 0; i < std::size(floats); ++i) s->SetFloat(numbered("f", i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) s->SetInt(numbered("i", i), ints[i]);
        // A key rewritten as another kind keeps only the last kind on disk too.
        s->SetInt("changes", 5);
        s->SetString("changes", "five");
    }
    auto s = openStore(dir);
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(bits(s->GetFloat(numbered("f", i))), bits(floats[i])) << i;
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s->GetInt(numbered("i", i)), ints[i]) << i;
    EXPECT_EQ(s->Find("changes")->kind, PrefKind::String);
    EXPECT_EQ(s->GetString("changes"), "five");
    EXPECT_EQ(s->GetInt("changes", -1), -1);
}

TEST(SqliteRecord, DeletesAndReplaceAllReachTheFile) {
    TempDir dir;
    {
        auto s = openStore(dir);
        s->SetInt("a", 1);
        s->SetInt("b", 2);
        s->DeleteKey("a");
    }
    {
        auto s = openStore(dir);
        EXPECT_FALSE(s->HasKey("a"));
        EXPECT_TRUE(s->ReplaceAll({{"c", engine::PrefValue::Int(3)}}));
    }
    {
        auto s = openStore(dir);
        ASSERT_EQ(s->entries().size(), 1u);
        EXPECT_EQ(s->GetInt("c"), 3);
        s->DeleteAll();
    }
    EXPECT_TRUE(openStore(dir)->entries().empty());
}

TEST(SqliteRecord, TheFileIsAVersionedWalDatabaseInTheDataFolder) {
    TempDir dir;
    auto s = openStore(dir);
    s->SetInt("Coins", 1);
    // While the game runs the write-ahead journal sits beside the record.
    EXPECT_TRUE(std::filesystem::exists(dir / "record.db-wal"));
    RawDb raw(dir / "record.db");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(native::SqlitePrefsBackend::kSchemaVersion));
    EXPECT_EQ(raw.Text("SELECT count(*) FROM entries"), "1");
}

}  // namespace
