#pragma once
// fps save show [--json] | export FILE | import FILE
//
// show adds the games service's state beside the record:
//   "service": {"leaderboards": {id: best}, "achievements": {id: progress}}
// and import ignores that key, with a note, so a show --json output imports.
//
// The record as JSON: {"entries": {"Coins": {"kind": "int", "value": 100}, …}},
// sorted by key. A float is written as the shortest text that reads back to
// the same float ("inf", "-inf", "nan" or "nan:0x7fc00001" as text when it is
// not finite). A string that is not valid UTF-8 carries "base64" in place of
// "value"; a key that is not valid UTF-8 is shown readable and carries its
// exact bytes in "key_base64".
#include <string>
#include <string_view>
#include <vector>

#include "app/Cli.h"
#include "engine/PrefsBackend.h"
#include "packages/gameservices/PlayServices.h"

namespace fps::app {

void SetupSaveCommand(CLI::App& app, CommandRunner& run);

std::string RecordToJson(const engine::PrefEntries& entries);
// The record with the games service's state under "service", as show --json prints it.
std::string ShowToJson(const engine::PrefEntries& entries, const gameservices::ServiceState& service);
// The service's state as readable lines for show: best per board, each
// achievement; none while the service holds nothing.
std::vector<std::string> ServiceLines(const gameservices::ServiceState& service);
// Checks the whole text; on the first problem leaves `out` empty and says
// what is wrong in `error`. Keys that are read but not imported (the
// service's state) are told in `notes`.
bool RecordFromJson(std::string_view text, engine::PrefEntries& out, std::string& error,
                    std::vector<std::string>* notes = nullptr);
// One readable line (without the newline) for `fps save show`.
std::string RecordLine(const std::string& key, const engine::PrefValue& value);

}  // namespace fps::app
