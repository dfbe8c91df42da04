#pragma once
// The saved record of the data folder, opened for any subcommand that needs
// it. What goes wrong with it is said on standard error, always.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Cli.h"
#include "engine/PrefsStore.h"
#include "native/ServiceStateFile.h"

namespace fps::app {

// Who writes to the record: a save command may wait the whole lock wait of
// the settings for each write; the game during play waits at most 50 ms and
// keeps what it could not write for the next write.
enum class RecordUse { Command, Play };

// A store on the data folder's record.db, attached and ready (or read-only,
// or in memory only, as the messages said). It keeps reporting write failures
// on standard error.
std::unique_ptr<engine::PrefsStore> OpenRecord(const Context& ctx, RecordUse use);

// The games service's state file of the data folder, as the store the
// service keeps its reports in; its troubles are said on standard error.
std::shared_ptr<native::ServiceStateFile> OpenServiceState(const Context& ctx);

// One game at a time per data folder: holds ctx.dataDir's lock until the
// command is done (ctx.held), waiting up to FPS_RECORD_WAIT_MS for another fps
// that holds it. Callers take it once their command line is judged, so a
// refused one never waits. Nothing when held; else plain words naming the folder
// ("DIR is in use by another fps: …"), with nothing of the folder touched.
std::optional<std::string> HoldDataFolder(const Context& ctx);

// Thrown by a game about to start on a folder another fps kept for the whole
// wait; RunCli says it and exits 1.
class FolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "fps: <message>" on standard error.
void ReportRecordMessage(const std::string& message);

}  // namespace fps::app
