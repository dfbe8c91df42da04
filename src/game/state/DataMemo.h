#pragma once
// The game's data files parsed once per text: a menu and a map scene read the
// same files again on every load (the menu's lists, the map's table, the prop
// and sound files), and parsing them again is most of the cost of reading them.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The parsed file, as engine::DataNode::Load gives it and with the same errors.
// The file is read every time: a text that differs from the one parsed last
// for that name is parsed again, so an edited or another data folder's file is
// never answered from the memo.
std::shared_ptr<const nlohmann::json> LoadDataMemo(const std::string& file);
// Forgets every parsed file.
void ForgetDataMemo();

}  // namespace game
