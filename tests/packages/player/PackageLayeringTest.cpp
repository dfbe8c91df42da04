// Packages never include the game: every package source is checked for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The folder an #include line names first ("game" for #include "game/x.h"), or "".
std::string IncludedFolder(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    // Either delimiter opens the name. In "  #  include <scenes/MapOne.h>" the bracket is at 13
    // and the slash at 20, so the six characters from 14, "scenes", are returned.
    i = line.find_first_of("\"<", i + 7);
    if (i == std::string::npos) return "";
    const size_t slash = line.find('/', i + 1);
    return slash == std::string::npos ? "" : line.substr(i + 1, slash - i - 1);
}

TEST(PackageLayering, IncludedFolderReadsTheFirstFolderOfAnInclude) {
    EXPECT_EQ(IncludedFolder("#include \"game/state/PlaySelection.h\""), "game");
    EXPECT_EQ(IncludedFolder("  #  include <scenes/MapOne.h>"), "scenes");
    EXPECT_EQ(IncludedFolder("#include <vector>"), "");
    EXPECT_EQ(IncludedFolder("// #include \"game/x.h\""), "");
}

TEST(PackageLayering, NoPackageSourceIncludesAHigherLayer) {
    namespace fs = std::filesystem;
    // The sources are looked up beside the test data folder. The macro must not end in a slash, or
    // parent_path() would only strip that slash and stay in the data folder.
    const fs::path packages = fs::path(FPS_TEST_DATA_DIR).parent_path() / "src" / "packages";
    // The recursive iterator throws on a missing folder; stopping here shows the path that was
    // tried instead.
    ASSERT_TRUE(fs::is_directory(packages)) << packages;
    const std::vector<std::string> forbidden{"game", "scenes", "app", "native"};

    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(packages)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        // Counting from 1 makes each offender read as path, line number and text.
        for (int n = 1; std::getline(in, line); ++n)
            if (std::find(forbidden.begin(), forbidden.end(), IncludedFolder(line)) != forbidden.end())
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
    }
    // With no source found the offender list would be empty too, and the test would pass having
    // checked nothing.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
