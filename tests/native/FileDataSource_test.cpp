// The data folder reader takes regular files only: a pipe or a device in a
// data file's place must be refused at once, never waited on or read for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "RecordTestSupport.h"
#include "engine/DataFile.h"
#include "native/FileDataSource.h"

namespace {

TEST(FileDataSource, ReadsARegularFileAndCallsWhatIsNotThereMissing) {
    recordtest::TempDir dir;
    std::ofstream(dir / "sounds.json") << "{\"a\": 1}";
    native::FileDataSource src(dir.path());
    EXPECT_EQ(src.Read("sounds.json"), std::optional<std::string>("{\"a\": 1}"));
    EXPECT_EQ(src.Read("absent.json"), std::nullopt);
    EXPECT_EQ(src.Read("../sounds.json"), std::nullopt);
}

TEST(FileDataSource, APipeAFolderOrAnOversizedFileIsRefusedByName) {
    recordtest::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.json");
    {
        std::ofstream big(dir / "big.json", std::ios::binary);
        big.seekp((16 << 20) + 1);
        big.put('x');
    }
    native::FileDataSource src(dir.path());
    for (const char* name : {"pipe.json", "folder.json", "big.json"}) {
        try {
            src.Read(name);
            ADD_FAILURE() << name << " was read";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

}  // namespace
