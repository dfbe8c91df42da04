#include "game/state/PlaySelection.h"

#include <vector>

namespace game {

namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

PlaySelection& PlaySelection::Get() {
    static PlaySelection s;
    return s;
}

void RegisterProcessReset(void (*reset)()) { resets().push_back(reset); }

void ResetProcessState() {
    PlaySelection::Get() = PlaySelection{};
    for (auto* r : resets()) r();
}

}  // namespace game
