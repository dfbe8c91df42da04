#pragma once
// The games service's state in a data folder: gameservice.json, e.g.
//   {"version": 1, "leaderboards": {"fps.board.total_kills": 120},
//    "achievements": {"fps.ach.head_shooter": 100.0}}
// It follows the saved record's rules: opened under the folder's lock; a file
// that is not a readable state is moved aside (never deleted or overwritten)
// with a message and the service starts empty; a file that is there but
// cannot be opened now is left alone and nothing is written over it.
//
// Writes replace the file whole through a temporary file, under the folder's
// lock, after taking in what another fps wrote meanwhile (the best of both
// for every board and achievement), so two games at once lose neither's best.
#include <filesystem>
#include <string>
#include <string_view>

#include "native/RecordFile.h"
#include "packages/gameservices/PlayServices.h"
#include "packages/gameservices/ServiceStateJson.h"

namespace native {

inline constexpr const char* kServiceFileName = "gameservice.json";

// The file is read whole, and a state never comes near this.
inline constexpr size_t kServiceFileMaxBytes = 4 << 20;

// The state's text, shared with the browser build's store.
using gameservices::ServiceStateFromJson;
using gameservices::ServiceStateToJson;

struct ServiceFileRead {
    enum class Status {
        Ok,          // read (a missing file reads as an empty state)
        NotAState,   // there, but not a state this build reads: damaged, cut short, something else
        CannotOpen,  // there, but cannot be read now (no access, not a regular file, I/O error)
    };
    Status status = Status::Ok;
    gameservices::ServiceState state;
    std::string error;  // plain words, for the message
};
// Reads the file as it is; never changes anything. Links are followed; a
// pipe or a device is not opened for reading (it would wait forever).
ServiceFileRead ReadServiceFile(const std::filesystem::path& file);

using gameservices::MergeBest;

class ServiceStateFile : public gameservices::StateStore {
public:
    // `sink` hears, in plain words, everything that goes wrong with the file.
    ServiceStateFile(std::filesystem::path dataDir, MessageSink sink, RenameFn rename = {},
                     RecordWaits waits = {});

    gameservices::ServiceState Load() override;
    void Save(const gameservices::ServiceState& state) override;

    const std::filesystem::path& path() const { return path_; }
    // Nothing is written in this run (the file could not be opened, or a
    // write failed and the messages said so); saves are kept in memory.
    bool writable() const { return writable_; }

private:
    bool write(const gameservices::ServiceState& state, std::string& error);
    // Moves the unreadable file aside; false (with the message said) when it cannot be.
    bool keepAside(const std::string& why, const char* after);

    std::filesystem::path dir_;
    std::filesystem::path path_;
    MessageSink sink_;
    RenameFn rename_;
    RecordWaits waits_;
    bool writable_ = true;
    bool failing_ = false;  // the last write failed and was reported
    // What this run last wrote, and the file that holds it: while the file is
    // still that one (same file, size and time), a save takes it in without
    // reading it back. Another fps replaces the file by a new one.
    struct Written {
        bool known = false;
        unsigned long long dev = 0, ino = 0;
        long long size = 0, mtimeSec = 0, mtimeNsec = 0;
        gameservices::ServiceState state;
    } written_;
    bool stillOurs() const;
};

}  // namespace native
