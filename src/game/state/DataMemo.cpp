/*
 * Reads a data file on every call but parses it only when its text differs from the text kept
 * under that name. Parsed trees are shared and constant, so one handed out earlier stays valid
 * after its entry is replaced or cleared.
 */
#include "game/state/DataMemo.h"

#include <map>
#include <utility>

#include "engine/Data.h"
#include "engine/DataFile.h"
#include "engine/World.h"

namespace game {

namespace {

struct DataMemoEntry {
    std::string text;
    std::shared_ptr<const nlohmann::json> parsed;
};

std::map<std::string, DataMemoEntry>& DataMemoEntries() {
    static std::map<std::string, DataMemoEntry> entries;
    return entries;
}

}  // namespace

std::shared_ptr<const nlohmann::json> LoadDataMemo(const std::string& file) {
    const engine::DataSource* src = engine::World::current().data();
    if (!src) throw engine::DataError(file + ": no data folder is set");
    std::optional<std::string> text = src->Read(file);
    if (!text) throw engine::DataError(src->Describe(file) + ": the file is missing");
    // A new name gets an empty entry here, which is why parsed is tested for null first.
    DataMemoEntry& entry = DataMemoEntries()[file];
    if (entry.parsed && entry.text == *text) return entry.parsed;
    std::shared_ptr<const nlohmann::json> parsed;
    try {
        parsed = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::DataError(src->Describe(file) + ": not valid JSON: " + e.what());
    }
    // Reached only after a successful parse, so broken text never replaces a good entry.
    entry = {std::move(*text), parsed};
    return parsed;
}

void ForgetDataMemo() { DataMemoEntries().clear(); }

}  // namespace game
