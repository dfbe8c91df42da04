#pragma once
// The browser's frame loop in whole game ticks: each animation frame asks how
// many 1/60 s ticks real time owes since the last one. A frame runs at most
// kMaxTicks of them, so a tab that was hidden (the browser stops its frames)
// does not race through minutes of game on its return: what is owed past the
// cap is dropped, not kept.
namespace web {

class FramePacer {
public:
    static constexpr int kMaxTicks = 4;
    static constexpr double kTickMs = 1000.0 / 60.0;

    // The ticks to run for a frame at `nowMs` (performance.now()). The first
    // call runs one. A clock that went backwards, or a time that is no number,
    // runs none and counts again from that time.
    int Due(double nowMs);

private:
    bool started_ = false;
    double owedFrom_ = 0;  // the time up to which ticks have been run or dropped
};

}  // namespace web
