#pragma once
// A reward waiting on the one rewarded video its screen put up. The ad
// service's events say only that "a" video ended, so each screen that pays for
// a video keeps one of these: it pays when that video is watched to its end,
// and lets go when that video is closed early or could not play, so a video
// started later, by whatever screen, never pays a reward left behind. It puts a
// video up only when none covers the screen, so while it waits the video on
// screen is its own: one completed video pays one screen, never two.
#include <functional>
#include <string>

#include "engine/Object.h"

namespace game {

class RewardedVideoClaim {
public:
    // `owner` is the component the reward belongs to (its handlers go with it);
    // `name` keys the registrations, so two claims of one owner stay apart.
    RewardedVideoClaim(engine::Object* owner, std::string name);
    // Its handlers hold on to it: it stays where its owner put it.
    RewardedVideoClaim(const RewardedVideoClaim&) = delete;
    RewardedVideoClaim& operator=(const RewardedVideoClaim&) = delete;

    // Shows the rewarded video at `placement` and arranges `pay` for its end.
    // False, and nothing shown or registered, when no video is ready, another
    // full-screen ad is up, or this claim already waits on a video.
    bool Show(int placement, std::function<void()> pay);
    bool pending() const { return pending_; }
    // The video's end pays nothing; nothing happens if none is awaited.
    void Forget();

private:
    void started();
    void failed();
    void completed();

    engine::Object* owner_;
    std::string name_;
    std::function<void()> pay_;
    bool pending_ = false;
    bool started_ = false;
};

}  // namespace game
