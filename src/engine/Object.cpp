/*
 * Gives up one hold on a handle; whoever drops the last frees it.
 */
#include "engine/Object.h"

namespace engine::detail {

void DropHandle(Handle* h) {
    if (--h->refs == 0) delete h;
}

}  // namespace engine::detail
