// The fps command line: options, the data folder and exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FpsProcess.h"
#include "app/Cli.h"

namespace fs = std::filesystem;

namespace {

// Both streams together: the messages under test go to either.
std::string Both(const apptest::FpsRun& r) { return r.out + r.err; }

// Sets or clears environment variables for one test and puts back what was there,
// so later tests, and the programs they start, see the environment they were given.
class ScopedEnv {
public:
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first.c_str(), it->second);
    }
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Put(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

private:
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Cli, HelpAndVersionExitZero) {
    apptest::FpsRun help = apptest::RunFps("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(Both(help), ::testing::HasSubstr("--data-dir"));
    EXPECT_THAT(Both(help), ::testing::HasSubstr("--verbose"));
    apptest::FpsRun version = apptest::RunFps("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_THAT(Both(version), ::testing::HasSubstr("fps "));
}

TEST(Cli, ARefusedCommandLineExitsTwo) {
    EXPECT_EQ(apptest::RunFps("--no-such-option").code, 2);
    EXPECT_EQ(apptest::RunFps("no-such-command").code, 2);
    EXPECT_EQ(apptest::RunFps("--data-dir").code, 2);  // the option needs a value
}

TEST(Cli, TheDataFolderIsCreatedWithItsParents) {
    apptest::TempDir t;
    fs::path dir = t.path / "a" / "b" / "fps";
    EXPECT_EQ(apptest::RunFps("--data-dir " + dir.string()).code, 0);
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST(Cli, ADataFolderThatCannotBeCreatedIsAMessageAndExitOne) {
    apptest::TempDir t;
    std::ofstream(t.path / "file") << "x";
    apptest::FpsRun r = apptest::RunFps("--data-dir " + (t.path / "file" / "sub").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(Both(r), ::testing::HasSubstr("cannot create the data folder"));
}

TEST(Cli, DataFolderChoiceOrder) {
    struct Case {
        const char* option;
        const char* fpsDataDir;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/opt/d", "/env/d", "/xdg", "/home/u", "/opt/d"},
        {"", "/env/d", "/xdg", "/home/u", "/env/d"},
        {"", "", "/xdg", "/home/u", "/xdg/fps"},  // an empty FPS_DATA_DIR counts as unset
        {"", nullptr, nullptr, "/home/u", "/home/u/.local/share/fps"},
    };
    const char* home = std::getenv("HOME");
    const std::optional<std::string> homeBefore = home ? std::optional<std::string>(home) : std::nullopt;
    {
        ScopedEnv env;
        for (const Case& c : cases) {
            env.Set("FPS_DATA_DIR", c.fpsDataDir);
            env.Set("XDG_DATA_HOME", c.xdg);
            env.Set("HOME", c.home);
            EXPECT_EQ(fps::app::ResolveDataDir(c.option).string(), c.expected) << "option '" << c.option << "'";
        }
    }
    // Later tests, and the programs they start, see the user's own folders again.
    home = std::getenv("HOME");
    EXPECT_EQ(home ? std::optional<std::string>(home) : std::nullopt, homeBefore);
}

TEST(Cli, OptionsOfFpsAreAcceptedAnywhereOnTheLine) {
    apptest::TempDir t;
    // With no subcommand yet to place them after, the option still works after --verbose.
    EXPECT_EQ(apptest::RunFps("--verbose --data-dir " + (t.path / "x").string()).code, 0);
    EXPECT_TRUE(fs::is_directory(t.path / "x"));
}

}  // namespace
