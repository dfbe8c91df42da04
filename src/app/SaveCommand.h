#pragma once
// fps save show [--json] | export FILE | import FILE
//
// The record as JSON: {"entries": {"Coins": {"kind": "int", "value": 100}, …}},
// sorted by key. A float is written as the shortest text that reads back to
// the same float ("inf", "-inf", "nan" or "nan:0x7fc00001" as text when it is
// not finite). A string that is not valid UTF-8 carries "base64" in place of
// "value"; a key that is not valid UTF-8 is shown readable and carries its
// exact bytes in "key_base64".
#include <string>
#include <string_view>

#include "app/Cli.h"
#include "engine/PrefsBackend.h"

namespace fps::app {

void SetupSaveCommand(CLI::App& app, CommandRunner& run);

std::string RecordToJson(const engine::PrefEntries& entries);
// Checks the whole text; on the first problem leaves `out` empty and says
// what is wrong in `error`.
bool RecordFromJson(std::string_view text, engine::PrefEntries& out, std::string& error);
// One readable line (without the newline) for `fps save show`.
std::string RecordLine(const std::string& key, const engine::PrefValue& value);

}  // namespace fps::app
