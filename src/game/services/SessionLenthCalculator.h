#pragma once
// The longest continuous play time: one counter for the whole program run,
// kept on an object that survives scene loads. Whenever the app goes to the
// background or quits with a longer play time than the record, the record
// grows and the loyalty leaderboard hears of it in milliseconds.
#include "engine/Component.h"

namespace game {

class SessionLenthCalculator : public engine::Component {
public:
    static constexpr const char* kObjectName = "SessionLenthCalculator";

    // Seconds of scaled time counted since the program started: paused time
    // (time scale 0) and time in the background add nothing. Summed in double:
    // a float sum of 1/60 s frames drifts (59.9993 after a minute) and, after
    // a few days, would stop growing at all.
    static double sessionLegth;

    // The counter of this run: the live one, or a new one when there is none.
    // The menu calls it as it is built, so going back to the menu counts on
    // with the same counter.
    static SessionLenthCalculator* Ensure();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Saves a play time longer than the saved "SessionLength" and then reports
    // it to the loyalty leaderboard; a shorter one does nothing.
    void RecordSession();

private:
    bool counting_ = true;  // false on a second counter, which is on its way out
};

}  // namespace game
