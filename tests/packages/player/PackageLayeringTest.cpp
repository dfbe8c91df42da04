// Packages never include the game: every package source is checked for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(PackageLayering, NoPackageSourceIncludesAHigherLayer) {
    namespace fs = std::filesystem;
    const fs::path packages = fs::path(FPS_TEST_DATA_DIR).parent_path() / "src" / "packages";
    ASSERT_TRUE(fs::is_directory(packages)) << packages;
    const std::regex forbidden(R"re(^\s*#\s*include\s*["<](game|scenes|app|native)/)re");

    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(packages)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, forbidden))
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
