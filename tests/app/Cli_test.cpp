// The fps command line: options, the data folder and exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Cli.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code;
    std::string out;
};

// Runs the built fps with `args` (shell words), standard error folded into the output.
Outcome Fps(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + FPS_BINARY + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/fps-cli-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(Cli, HelpAndVersionExitZero) {
    Outcome help = Fps("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out, ::testing::HasSubstr("--data-dir"));
    EXPECT_THAT(help.out, ::testing::HasSubstr("--verbose"));
    Outcome version = Fps("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_THAT(version.out, ::testing::HasSubstr("fps "));
}

TEST(Cli, ARefusedCommandLineExitsTwo) {
    EXPECT_EQ(Fps("--no-such-option").code, 2);
    EXPECT_EQ(Fps("no-such-command").code, 2);
    EXPECT_EQ(Fps("--data-dir").code, 2);  // the option needs a value
}

TEST(Cli, TheDataFolderIsCreatedWithItsParents) {
    TempDir t;
    fs::path dir = t.path / "a" / "b" / "fps";
    EXPECT_EQ(Fps("--data-dir " + dir.string()).code, 0);
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST(Cli, ADataFolderThatCannotBeCreatedIsAMessageAndExitOne) {
    TempDir t;
    std::ofstream(t.path / "file") << "x";
    Outcome r = Fps("--data-dir " + (t.path / "file" / "sub").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.out, ::testing::HasSubstr("cannot create the data folder"));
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
    auto set = [](const char* name, const char* v) {
        if (v) setenv(name, v, 1);
        else unsetenv(name);
    };
    for (const Case& c : cases) {
        set("FPS_DATA_DIR", c.fpsDataDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(fps::app::ResolveDataDir(c.option).string(), c.expected) << "option '" << c.option << "'";
    }
}

TEST(Cli, OptionsOfFpsAreAcceptedAnywhereOnTheLine) {
    TempDir t;
    // With no subcommand yet to place them after, the option still works after --verbose.
    EXPECT_EQ(Fps("--verbose --data-dir " + (t.path / "x").string()).code, 0);
    EXPECT_TRUE(fs::is_directory(t.path / "x"));
}

}  // namespace
