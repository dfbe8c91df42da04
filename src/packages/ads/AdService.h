#pragma once
// Our ad-mediation service: banners, full-screen interstitials and rewarded
// videos at numbered placements, with the events the game listens to.
//
// Headless there is no ad network, so the service plays one: every request is
// answered by the configured fill (always, never, or every k-th request), after
// a configured time on the real-time clock. Nothing is ever answered inside the
// caller's own call: the game registers its handlers right after asking for a
// video, so every event is delivered later, from the frame loop, by a small
// object the service keeps alive across scene loads. Every ad put on screen is
// recorded so a run can tell what a player would have seen.
//
// The service is one process-wide object: it outlives scenes, like the platform
// service it stands for. Reset() puts it back to a fresh start for tests.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace ads {

class AdServiceDriver;

enum class AdKind { Banner, Interstitial, RewardedVideo };
// "banner", "interstitial", "rewardedVideo".
std::string_view ToString(AdKind kind);

// How many ad requests the network answers with an ad.
struct Fill {
    // 0: never; 1: always; k: the k-th, 2k-th, … request of each kind of ad.
    int oneIn = 1;

    static Fill Always() { return {1}; }
    static Fill Never() { return {0}; }
    static Fill OneIn(int k) { return {k < 0 ? 0 : k}; }
    // "always", "never" or "1/k" with k a whole number from 1; anything else is nothing.
    static std::optional<Fill> Parse(std::string_view text);
    std::string ToString() const;
    bool operator==(const Fill&) const = default;
};

// How a shown rewarded video ends: watched to its end, or closed by the player
// half-way, which earns nothing.
enum class RewardedOutcome { Completed, ClosedEarly };
// "completed", "closedEarly".
std::string_view ToString(RewardedOutcome outcome);
std::optional<RewardedOutcome> ParseRewardedOutcome(std::string_view text);

struct AdSettings {
    Fill fill = Fill::Always();
    RewardedOutcome rewardedOutcome = RewardedOutcome::Completed;
    // The placement numbers agreed with the game; a request elsewhere is refused.
    std::vector<int> rewardedPlacements{0};
    std::vector<int> bannerPlacements{0};
    std::vector<int> interstitialPlacements{0, 2, 3, 4};
    // Real-time seconds.
    double initializeSeconds = 1;     // from Initialize to initialization-succeeded
    double loadSeconds = 2;           // from a request to the network's answer
    double rewardedVideoSeconds = 30; // length of a rewarded video
    double interstitialSeconds = 5;   // how long an interstitial covers the screen
};

enum class BannerSize { Standard };  // 320 x 50, the only size the game asks for
enum class BannerPosition { Bottom, Top };

// A place on screen that holds one banner. Made by CreateBannerView.
struct BannerView {
    int id = 0;
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
    bool valid() const { return id > 0; }
};

// One ad put on screen.
struct AdRecord {
    AdKind kind;
    int placement;
    double time;  // the world's real-time clock, seconds
    bool operator==(const AdRecord&) const = default;
};

class AdService {
public:
    static AdService& Get();
    // A fresh service: default settings, no run overrides, nothing loaded,
    // no handlers, empty record. For tests.
    static void Reset();

    // ---- settings
    void Configure(AdSettings settings);
    const AdSettings& settings() const { return settings_; }
    // Overrides of a run; they win over Configure, whichever came first.
    void SetFill(Fill fill) { fillOverride_ = fill; }
    void SetRewardedOutcome(RewardedOutcome outcome) { outcomeOverride_ = outcome; }
    Fill fill() const { return fillOverride_ ? *fillOverride_ : settings_.fill; }
    RewardedOutcome rewardedOutcome() const { return outcomeOverride_ ? *outcomeOverride_ : settings_.rewardedOutcome; }

    // ---- start-up
    // Starts the service: after initializeSeconds it raises
    // onInitializationSucceeded and starts loading a rewarded video and an
    // interstitial for every placement. A call while that start is under way does
    // nothing; a call on a service already up raises onInitializationSucceeded
    // again initializeSeconds later (and asks again for what is not loaded).
    void Initialize(bool userConsent);
    bool isInitialized() const { return initialized_; }
    bool userConsent() const { return consent_; }

    // ---- rewarded videos
    bool IsRewardedVideoAvailable(int placement) const;
    // Asks for a video; nothing when one is loaded or on its way. Asked before
    // the service is up, the request is answered once it is.
    void LoadRewarded(int placement);
    // Plays the loaded video: onRewardedVideoShown from the next frame on, then,
    // watched to its end, onRewardedVideoCompleted rewardedVideoSeconds later;
    // closed half-way, onRewardedVideoClosedEarly. When no video is loaded or
    // another full-screen ad is up nothing plays, and onRewardedVideoFailed
    // follows from the next frame on.
    void ShowRewardedVideo(int placement);

    // ---- banners
    BannerView CreateBannerView(BannerPosition position = BannerPosition::Bottom);
    // Asks for a banner in that view; when the network fills it, it appears
    // and onBannerShown is raised. A banner already there is replaced.
    void ShowBanner(int placement, const BannerView& view);
    // Takes the view's banner off screen, and any banner on its way to it.
    void HideBanner(const BannerView& view);
    bool IsBannerShowing(const BannerView& view) const;

    // ---- interstitials
    bool IsInterstitialReady(int placement) const;
    // Shows the loaded interstitial; when none is ready it asks for one, so a
    // later call may find it. The caller never waits.
    void ShowInterstitial(int placement);

    // A rewarded video or an interstitial covers the screen.
    bool isShowingFullScreenAd() const { return fullScreen_.has_value(); }

    // ---- events, delivered on the frame loop
    engine::Event<> onInitializationSucceeded;
    engine::Event<> onRewardedVideoShown;
    engine::Event<> onRewardedVideoCompleted;
    // A video that earns nothing: closed before its end, or one that could not
    // play. A handler waiting to pay for a video lets go of it here.
    engine::Event<> onRewardedVideoClosedEarly;
    engine::Event<> onRewardedVideoFailed;
    engine::Event<> onBannerShown;

    // Every ad put on screen, oldest first.
    const std::vector<AdRecord>& shown() const { return shown_; }

    // The frame loop's turn: answers every request due by `now` (real-time
    // seconds) that was made before this call. False when `driver` is not the
    // service's own (a leftover of an earlier service), which then goes away.
    bool Tick(const AdServiceDriver* driver, double now);

private:
    enum class Step { Initialized, Loaded, BannerArrived, VideoStarted, VideoClosed, VideoFailed, InterstitialClosed };
    struct Pending {
        Step step;
        AdKind kind;
        int placement;
        int view;        // banners
        bool completes;  // a video watched to its end
        double due;
        uint64_t seq;
    };
    enum class Slot { Empty, Loading, Ready };
    struct BannerState {
        bool showing = false;
        int placement = 0;
    };
    struct FullScreen {
        AdKind kind;
        int placement;
    };

    bool configured(AdKind kind, int placement) const;
    bool refuseUnknown(AdKind kind, int placement) const;
    Slot slot(AdKind kind, int placement) const;
    void requestLoad(AdKind kind, int placement);
    bool networkFills(AdKind kind);
    void schedule(Step step, AdKind kind, int placement, int view, double delay, bool completes = false);
    double now() const;
    void checkFrameLoop();
    void ensureDriver();
    void frameLoopLost();
    void handle(const Pending& p, double now);

    AdSettings settings_;
    std::optional<Fill> fillOverride_;
    std::optional<RewardedOutcome> outcomeOverride_;

    bool initRequested_ = false;
    bool initialized_ = false;
    bool consent_ = false;
    std::map<std::pair<int, int>, Slot> slots_;  // (kind, placement)
    std::map<int, uint64_t> requests_;           // per kind: requests answered so far
    std::map<int, BannerState> banners_;         // by view id
    int nextView_ = 1;
    std::optional<FullScreen> fullScreen_;

    std::vector<Pending> pending_;
    uint64_t nextSeq_ = 0;
    engine::Ref<AdServiceDriver> driver_;
    bool hadDriver_ = false;

    std::vector<AdRecord> shown_;
};

}  // namespace ads
