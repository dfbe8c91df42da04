/*
 * Turns the command line and the environment into a Context and runs the chosen subcommand with
 * it. RunCli calls runCli, which parses first, then reads the settings, resolves and creates the
 * data folder, locates the game data and hands the Context to the matching runner. Help, version
 * and usage errors return before the folder step, so they create nothing on disk. Whatever code
 * comes back, RunCli then checks that standard output was really written.
 */
#include "app/Cli.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <vector>

#include "app/Commands.h"
#include "app/Numbers.h"
#include "app/Record.h"

namespace fps::app {

namespace fs = std::filesystem;

// An empty variable counts as unset at each step. FPS_DATA_DIR is used as it stands, while
// XDG_DATA_HOME is a parent: /srv gives /srv/fps.
fs::path ResolveDataDir(const std::string& option) {
    if (!option.empty()) return option;
    if (const char* e = std::getenv("FPS_DATA_DIR"); e && *e) return e;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "fps";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return fs::path(home) / ".local" / "share" / "fps";
}

namespace {
// Takes the option as text so that ReadNumber's rules decide, not the library's own conversion.
// The callback keeps a reference to target, which must therefore outlive the parse. The
// ValidationError it throws is a ParseError, so runCli turns it into kExitUsage.
template <typename T>
CLI::Option* addNumber(CLI::App& app, const std::string& name, T& target, T min, T max, const std::string& description) {
    return app
        .add_option_function<std::string>(
            name,
            [&target, min, max, name](const std::string& text) {
                std::string error;
                if (!ReadNumber(text, min, max, target, error)) throw CLI::ValidationError(name, error);
            },
            description)
        ->type_name("N");
}
}  // namespace

CLI::Option* AddNumberOption(CLI::App& app, const std::string& name, int& target, int min, int max,
                             const std::string& description) {
    return addNumber(app, name, target, min, max, description);
}

CLI::Option* AddNumberOption(CLI::App& app, const std::string& name, uint64_t& target, uint64_t min, uint64_t max,
                             const std::string& description) {
    return addNumber(app, name, target, min, max, description);
}

fs::path FindGameData() {
    if (const char* e = std::getenv("FPS_GAME_DATA"); e && *e) return e;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder: for /a/b/fps it tries /a/b/data, /a/data, then
        // /data. The error-code overloads make a folder that can't be examined a non-match instead
        // of an exception.
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "data" / "menu", ec) || fs::is_regular_file(dir / "data" / "settings.json", ec))
                return dir / "data";
            // The root is its own parent, so without this test the climb would never end.
            if (dir == dir.parent_path()) break;
        }
    }
    return fs::path("data");
}

namespace {

// The settings read from the environment; a value that is set but is no
// number in range is refused like a bad option.
bool readSettings(Context& ctx) {
    // An unset variable leaves `out` at the default it already has; one set to an empty text still
    // goes to ReadNumber.
    auto setting = [](const char* name, auto min, auto max, auto& out) {
        const char* text = std::getenv(name);
        if (!text) return true;
        std::string error;
        if (ReadNumber(text, min, max, out, error)) return true;
        std::cerr << "fps: " << name << ": " << error << "\n";
        return false;
    };
    int scratch = 0;
    const bool ok = setting("FPS_SCRATCH_DATA", 0, 1, scratch);
    ctx.scratchData = scratch == 1;
    // The && stops at the first refused setting, so one message is printed even if several are
    // bad.
    return ok && setting("FPS_RECORD_WAIT_MS", 0, 3600 * 1000, ctx.recordWaitMs) &&
           setting("FPS_IMPORT_MAX_BYTES", uint64_t(0), std::numeric_limits<uint64_t>::max(), ctx.importMaxBytes);
}

int runCli(int argc, char** argv) {
    CLI::App app{"A first-person shooter for touch phones, run headless."};
    app.set_version_flag("--version", std::string("fps ") + FPS_VERSION);
    std::string dataDirOption;
    bool verbose = false;
    CLI::Option* dataDirOpt =
        app.add_option("--data-dir", dataDirOption, "Folder of the saved record (created if missing)");
    app.add_flag("--verbose", verbose, "Print the game's diagnostic log to standard error");
    // Zero is allowed so that a bare `fps` gets through the parse and reaches the help text at the
    // end.
    app.require_subcommand(0, 1);

    // Each setup adds one subcommand; runners[i] runs the i-th.
    std::vector<CommandRunner> runners;
    for (auto& setup : AllCommands()) {
        CommandRunner run;
        setup(app, run);
        runners.push_back(std::move(run));
    }
    // Options of fps itself (--data-dir, --verbose) are accepted after a subcommand too.
    for (CLI::App* sub : app.get_subcommands({})) sub->fallthrough();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version also arrive as exceptions, with code 0. The library's various error
        // codes are all folded into kExitUsage.
        int code = app.exit(e);  // prints help, version or the error
        return code == 0 ? kExitOk : kExitUsage;
    }

    Context ctx;
    ctx.verbose = verbose;
    if (!readSettings(ctx)) return kExitUsage;
    // ResolveDataDir takes an empty option as not given and would quietly fall back to the
    // environment's folder, so the case is caught while the option's count still tells the two
    // apart.
    if (dataDirOpt->count() > 0 && dataDirOption.empty()) {
        std::cerr << "fps: --data-dir: an empty text names no folder\n";
        return kExitUsage;
    }
    ctx.dataDir = ResolveDataDir(dataDirOption);
    if (ctx.dataDir.empty()) {
        std::cerr << "fps: no data folder is set: give --data-dir, or set FPS_DATA_DIR, XDG_DATA_HOME or HOME\n";
        return kExitUsage;
    }
    std::error_code ec;
    fs::create_directories(ctx.dataDir, ec);
    if (ec || !fs::is_directory(ctx.dataDir)) {
        std::cerr << "fps: cannot create the data folder " << ctx.dataDir.string() << ": "
                  << (ec ? ec.message() : std::string("it is not a folder")) << "\n";
        return kExitInput;
    }
    ctx.gameData = FindGameData();

    // The empty filter returns every subcommand in the order added, parsed or not, which keeps
    // index i in step with runners. The list of parsed ones alone would put the chosen command at
    // index 0.
    auto subs = app.get_subcommands({});
    for (size_t i = 0; i < subs.size() && i < runners.size(); ++i)
        if (subs[i]->parsed() && runners[i]) {
            try {
                return runners[i](ctx);
            } catch (const FolderInUse& e) {
                // Thrown before the game opened anything of the folder.
                std::cerr << "fps: " << e.what() << "; this run is refused and the saved record is left as it is\n";
                return kExitInput;
            }
        }

    std::cout << app.help();
    return kExitOk;
}

}  // namespace

int RunCli(int argc, char** argv) {
    int code = runCli(argc, argv);
    // What a command prints is its result: output that did not arrive (a full
    // disk, a closed pipe) is a failed command, not a quiet success.
    std::cout.flush();
    // Cleared so that an old errno is not given as the reason. If the stream had failed earlier,
    // errno may stay 0 and the message then carries no reason.
    errno = 0;
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (!written) {
        const int saved = errno;
        std::cerr << "fps: cannot write standard output" << (saved ? std::string(": ") + std::strerror(saved) : "")
                  << "\n";
        // A command that already failed keeps its own code.
        if (code == kExitOk) code = kExitInput;
    }
    return code;
}

}  // namespace fps::app
