#include "web/core/FramePacer.h"

#include <cmath>

namespace web {

int FramePacer::Due(double nowMs) {
    if (!std::isfinite(nowMs)) return 0;
    if (!started_) {
        started_ = true;
        owedFrom_ = nowMs;
        return 1;
    }
    if (nowMs < owedFrom_) {
        owedFrom_ = nowMs;
        return 0;
    }
    // A hair of slack: frames 1/60 s apart whose times lost their last bits
    // in the subtraction still owe their whole tick.
    const double owed = std::floor((nowMs - owedFrom_) / kTickMs + 1e-6);
    if (owed >= kMaxTicks) {
        // Behind by more than a frame may run: the rest is dropped, and the
        // next tick is owed a whole tick from now.
        owedFrom_ = nowMs;
        return kMaxTicks;
    }
    const int ticks = int(owed);
    owedFrom_ += ticks * kTickMs;
    return ticks;
}

}  // namespace web
