#pragma once
// The games service's state as text, e.g.
//   {"version": 1, "leaderboards": {"fps.board.total_kills": 120},
//    "achievements": {"fps.ach.head_shooter": 100.0}}
// the layout every store of it keeps (a file natively, the browser's storage).
#include <string>
#include <string_view>

#include "packages/gameservices/PlayServices.h"

namespace gameservices {

std::string ServiceStateToJson(const ServiceState& state);
// Checks the whole text; on the first problem says what in `error`.
bool ServiceStateFromJson(std::string_view text, ServiceState& out, std::string& error);
// The best of both: the higher score per board, the further progress per achievement.
void MergeBest(ServiceState& into, const ServiceState& from);

}  // namespace gameservices
