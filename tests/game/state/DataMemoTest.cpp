// The parsed data files are kept by their text: a file whose text changed, or
// that another data folder holds, is parsed anew, and its errors read as a
// plain load's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Data.h"
#include "engine/DataFile.h"
#include "engine/World.h"
#include "game/state/DataMemo.h"

namespace {

class DataMemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ForgetDataMemo();
        auto data = std::make_unique<engine::MemoryDataSource>();
        files = data.get();
        files->files["a.json"] = R"({"n": 1})";
        world.SetData(std::move(data));
    }
    void TearDown() override { game::ForgetDataMemo(); }

    engine::World world;
    engine::MemoryDataSource* files = nullptr;
};

TEST_F(DataMemoTest, TheSameTextIsParsedOnceAChangedOneAgain) {
    const auto first = game::LoadDataMemo("a.json");
    EXPECT_EQ(game::LoadDataMemo("a.json"), first) << "same text: the parse is kept";
    EXPECT_EQ((*first)["n"], 1);

    files->files["a.json"] = R"({"n": 2})";
    const auto edited = game::LoadDataMemo("a.json");
    EXPECT_EQ((*edited)["n"], 2);
    EXPECT_EQ((*first)["n"], 1) << "a caller's earlier parse stays as it was";

    // Another data folder with the first text again: its own text decides.
    auto other = std::make_unique<engine::MemoryDataSource>();
    other->files["a.json"] = R"({"n": 3})";
    world.SetData(std::move(other));
    EXPECT_EQ((*game::LoadDataMemo("a.json"))["n"], 3);
}

TEST_F(DataMemoTest, ErrorsReadAsAPlainLoadsAndKeepNoStaleParse) {
    game::LoadDataMemo("a.json");
    struct Case {
        const char* text;  // nullptr: the file is gone
    };
    for (const Case c : {Case{nullptr}, Case{"{\"n\": "}}) {
        if (c.text) files->files["a.json"] = c.text;
        else files->files.erase("a.json");
        std::string plain, memo;
        try {
            engine::DataNode::Load("a.json");
        } catch (const engine::DataError& e) {
            plain = e.what();
        }
        try {
            game::LoadDataMemo("a.json");
        } catch (const engine::DataError& e) {
            memo = e.what();
        }
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(memo, plain) << (c.text ? c.text : "missing");
    }
    files->files["a.json"] = R"({"n": 1})";
    EXPECT_EQ((*game::LoadDataMemo("a.json"))["n"], 1) << "a file mended after an error is read again";
}

}  // namespace
