/*
 * Holds the one selection, built with its initial values on first use.
 */
#include "game/state/PlaySelection.h"

namespace game {

PlaySelection& PlaySelection::Get() {
    static PlaySelection s;
    return s;
}

}  // namespace game
