/*
 * Plays the part of an ad network by turning requests into timed entries in pending_ and answering
 * them later from Tick. Calls change slot and full-screen state at once, while load answers,
 * banners, closings and events come out of handle() when due. slots_ takes a full-screen ad from
 * Empty through Loading to Ready, and back to Empty when it is shown; fullScreen_ lets one such ad
 * play at a time. The queue lives on a driver object in the current world, so scheduling first
 * checks whether that object is gone and drops what was lost with it.
 */
#include "packages/ads/AdService.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "packages/ads/AdServiceDriver.h"

namespace ads {

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewardedVideo";
    }
    return "unknown";
}

// The whole text must match: "1/4" gives one in 4, while "1/", "1/0", "1/-2", "1/4x" and a number
// too big for int give nothing. "1/1" is accepted and prints back as "always".
std::optional<Fill> Fill::Parse(std::string_view text) {
    if (text == "always") return Always();
    if (text == "never") return Never();
    if (!text.starts_with("1/") || text.size() < 3) return std::nullopt;
    std::string_view digits = text.substr(2);
    int k = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || end != digits.data() + digits.size() || k < 1) return std::nullopt;
    return OneIn(k);
}

std::string Fill::ToString() const {
    if (oneIn <= 0) return "never";
    if (oneIn == 1) return "always";
    return fmt::format("1/{}", oneIn);
}

std::string_view ToString(RewardedOutcome outcome) {
    return outcome == RewardedOutcome::Completed ? "completed" : "closedEarly";
}

std::optional<RewardedOutcome> ParseRewardedOutcome(std::string_view text) {
    if (text == "completed") return RewardedOutcome::Completed;
    if (text == "closedEarly") return RewardedOutcome::ClosedEarly;
    return std::nullopt;
}

AdService& AdService::Get() {
    static AdService service;
    return service;
}

// Assigning over the static object keeps references from Get() valid. The new service has no
// driver yet, so Tick turns the old one away and its object is destroyed.
void AdService::Reset() { Get() = AdService(); }

void AdService::Configure(AdSettings settings) { settings_ = std::move(settings); }

// ---------------------------------------------------------------- start-up

void AdService::Initialize(bool userConsent) {
    // Must come before the flags are read: if the world went away during start-up, this clears
    // initRequested_, and the call can start again instead of returning early.
    checkFrameLoop();
    if (initialized_) {
        // Each scene that starts the service waits for this event (the menu shows
        // its banner on it), so a service already up announces itself again, as
        // long after the call as a fresh start would.
        if (std::none_of(pending_.begin(), pending_.end(), [](const Pending& p) { return p.step == Step::Initialized; }))
            schedule(Step::Initialized, AdKind::Banner, 0, 0, settings_.initializeSeconds);
        return;
    }
    if (initRequested_) return;
    initRequested_ = true;
    consent_ = userConsent;
    schedule(Step::Initialized, AdKind::Banner, 0, 0, settings_.initializeSeconds);
}

// ---------------------------------------------------------------- rewarded videos

bool AdService::IsRewardedVideoAvailable(int placement) const {
    return slot(AdKind::RewardedVideo, placement) == Slot::Ready;
}

void AdService::LoadRewarded(int placement) {
    if (refuseUnknown(AdKind::RewardedVideo, placement)) return;
    requestLoad(AdKind::RewardedVideo, placement);
}

void AdService::ShowRewardedVideo(int placement) {
    // Clears a full-screen ad left from a lost world before fullScreen_ is tested. It also keeps
    // the schedule calls below from finding the loss themselves and wiping the fullScreen_ set
    // here.
    checkFrameLoop();
    // Whoever asked is waiting for the video's end; it hears that none is coming.
    if (refuseUnknown(AdKind::RewardedVideo, placement) || slot(AdKind::RewardedVideo, placement) != Slot::Ready ||
        fullScreen_) {
        schedule(Step::VideoFailed, AdKind::RewardedVideo, placement, 0, 0);
        return;
    }
    slots_[{int(AdKind::RewardedVideo), placement}] = Slot::Empty;
    fullScreen_ = FullScreen{AdKind::RewardedVideo, placement};
    shown_.push_back({AdKind::RewardedVideo, placement, now()});
    // The outcome is the player's choice at the moment the video starts.
    bool watched = rewardedOutcome() == RewardedOutcome::Completed;
    double length = settings_.rewardedVideoSeconds;
    schedule(Step::VideoStarted, AdKind::RewardedVideo, placement, 0, 0);
    // With the default 30 seconds a watched video closes at 30 and one closed early at 15. Queued
    // after VideoStarted, it has the higher seq and so comes second even when the length is 0.
    schedule(Step::VideoClosed, AdKind::RewardedVideo, placement, 0, watched ? length : length / 2, watched);
}

// ---------------------------------------------------------------- banners

BannerView AdService::CreateBannerView(BannerPosition position) {
    BannerView view;
    view.id = nextView_++;
    view.position = position;
    banners_[view.id] = BannerState{};
    return view;
}

void AdService::ShowBanner(int placement, const BannerView& view) {
    if (refuseUnknown(AdKind::Banner, placement)) return;
    if (!banners_.count(view.id)) {
        engine::Debug::LogWarning(fmt::format("Ad service: banner view {} was never created", view.id));
        return;
    }
    // A newer request for the same view replaces one still on its way.
    std::erase_if(pending_, [&](const Pending& p) { return p.step == Step::BannerArrived && p.view == view.id; });
    // The wait starts over: with 2 seconds to load, a second request made at 1 second arrives at
    // 3, not 2. A banner already showing stays until the new one is filled.
    schedule(Step::BannerArrived, AdKind::Banner, placement, view.id, settings_.loadSeconds);
}

void AdService::HideBanner(const BannerView& view) {
    std::erase_if(pending_, [&](const Pending& p) { return p.step == Step::BannerArrived && p.view == view.id; });
    if (auto it = banners_.find(view.id); it != banners_.end()) it->second.showing = false;
}

bool AdService::IsBannerShowing(const BannerView& view) const {
    auto it = banners_.find(view.id);
    return it != banners_.end() && it->second.showing;
}

// ---------------------------------------------------------------- interstitials

bool AdService::IsInterstitialReady(int placement) const {
    return slot(AdKind::Interstitial, placement) == Slot::Ready;
}

void AdService::ShowInterstitial(int placement) {
    checkFrameLoop();
    if (refuseUnknown(AdKind::Interstitial, placement)) return;
    if (slot(AdKind::Interstitial, placement) != Slot::Ready) {
        // Nobody else asks for interstitials: ask now so the next place finds one.
        requestLoad(AdKind::Interstitial, placement);
        return;
    }
    if (fullScreen_) return;
    slots_[{int(AdKind::Interstitial), placement}] = Slot::Empty;
    fullScreen_ = FullScreen{AdKind::Interstitial, placement};
    shown_.push_back({AdKind::Interstitial, placement, now()});
    schedule(Step::InterstitialClosed, AdKind::Interstitial, placement, 0, settings_.interstitialSeconds);
}

// ---------------------------------------------------------------- the frame loop

bool AdService::Tick(const AdServiceDriver* driver, double now) {
    if (!driver || driver != driver_.get()) return false;
    // Requests made while answering wait for the next frame, so a handler that
    // asks again at once cannot keep this frame going.
    const uint64_t limit = nextSeq_;
    for (;;) {
        auto best = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->seq >= limit || it->due > now + 1e-6) continue;
            bool needsNetwork = it->step == Step::Loaded || it->step == Step::BannerArrived;
            // The entry stays queued. A load due at 2, with the service up at 6, is answered in
            // the same tick that handles Initialized, because the search starts again after each
            // entry.
            if (needsNetwork && !initialized_) continue;  // answered once the service is up
            if (best == pending_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq))
                best = it;
        }
        if (best == pending_.end()) break;
        // Copied and erased before handling, since handlers may add to or erase from pending_ and
        // so invalidate iterators into it. That is also why the search restarts each time.
        Pending p = *best;
        pending_.erase(best);
        handle(p, now);
    }
    return true;
}

void AdService::handle(const Pending& p, double now) {
    switch (p.step) {
        case Step::Initialized:
            // Set before the event so handlers see the service as up. On a repeated start,
            // requestLoad skips slots already Loading or Ready.
            initialized_ = true;
            for (int placement : settings_.rewardedPlacements) requestLoad(AdKind::RewardedVideo, placement);
            for (int placement : settings_.interstitialPlacements) requestLoad(AdKind::Interstitial, placement);
            onInitializationSucceeded.Invoke();
            break;
        case Step::Loaded:
            // An unfilled load leaves the slot Empty and is not retried here; a later
            // LoadRewarded, ShowInterstitial or Initialize has to ask again.
            slots_[{int(p.kind), p.placement}] = networkFills(p.kind) ? Slot::Ready : Slot::Empty;
            break;
        case Step::BannerArrived: {
            auto it = banners_.find(p.view);
            // The view is tested first, so a missing one does not use up a number in the fill
            // count. An unfilled request leaves the view as it was.
            if (it == banners_.end() || !networkFills(AdKind::Banner)) break;
            it->second = BannerState{true, p.placement};
            shown_.push_back({AdKind::Banner, p.placement, now});
            onBannerShown.Invoke();
            break;
        }
        case Step::VideoStarted:
            onRewardedVideoShown.Invoke();
            break;
        case Step::VideoClosed:
            // Cleared before the events, so a handler may show another full-screen ad at once.
            fullScreen_.reset();
            // Mediation fetches the next video as soon as one is used up.
            requestLoad(AdKind::RewardedVideo, p.placement);
            if (p.completes)
                onRewardedVideoCompleted.Invoke();
            else
                onRewardedVideoClosedEarly.Invoke();
            break;
        case Step::VideoFailed:
            onRewardedVideoFailed.Invoke();
            break;
        case Step::InterstitialClosed:
            fullScreen_.reset();
            requestLoad(AdKind::Interstitial, p.placement);
            break;
    }
}

// ---------------------------------------------------------------- helpers

bool AdService::configured(AdKind kind, int placement) const {
    const std::vector<int>& list = kind == AdKind::Banner         ? settings_.bannerPlacements
                                   : kind == AdKind::Interstitial ? settings_.interstitialPlacements
                                                                  : settings_.rewardedPlacements;
    return std::find(list.begin(), list.end(), placement) != list.end();
}

bool AdService::refuseUnknown(AdKind kind, int placement) const {
    if (configured(kind, placement)) return false;
    engine::Debug::LogWarning(fmt::format("Ad service: there is no {} placement {}", ToString(kind), placement));
    return true;
}

AdService::Slot AdService::slot(AdKind kind, int placement) const {
    auto it = slots_.find({int(kind), placement});
    return it == slots_.end() ? Slot::Empty : it->second;
}

void AdService::requestLoad(AdKind kind, int placement) {
    auto key = std::make_pair(int(kind), placement);
    if (slot(kind, placement) != Slot::Empty) return;
    // Scheduled before the slot is marked: schedule may find the frame loop lost, which turns
    // every Loading slot to Empty. Marked first, this one would be Empty with its answer still on
    // the way.
    schedule(Step::Loaded, kind, placement, 0, settings_.loadSeconds);
    slots_[key] = Slot::Loading;
}

bool AdService::networkFills(AdKind kind) {
    // A counter, not the world's random generator: ads must not shift the
    // game's own draws.
    uint64_t n = ++requests_[int(kind)];
    int k = fill().oneIn;
    // With k = 3 the 3rd, 6th and 9th requests of a kind are filled. For k = 0 the first test
    // prevents a division by zero, though the request is still counted.
    return k > 0 && n % uint64_t(k) == 0;
}

void AdService::schedule(Step step, AdKind kind, int placement, int view, double delay, bool completes) {
    // Must run before the push, since a lost frame loop clears pending_ and would take the new
    // entry with it.
    ensureDriver();
    pending_.push_back({step, kind, placement, view, completes, now() + std::max(0.0, delay), nextSeq_++});
}

double AdService::now() const { return engine::World::current().unscaledTime(); }

void AdService::checkFrameLoop() {
    // hadDriver_ tells a driver that is gone from one not made yet; clearing it makes the clean-up
    // run once per loss.
    if (hadDriver_ && !driver_) {
        frameLoopLost();
        hadDriver_ = false;
    }
}

void AdService::ensureDriver() {
    checkFrameLoop();
    if (driver_) return;
    engine::GameObject* go = engine::GameObject::Create("AdService");
    engine::DontDestroyOnLoad(go);
    driver_ = go->AddComponent<AdServiceDriver>();
    hadDriver_ = true;
}

void AdService::frameLoopLost() {
    // The world that was answering our requests is gone, and its clock with
    // it: what was on its way is lost, as with a dropped connection. Loaded ads stay.
    pending_.clear();
    for (auto& [key, s] : slots_)
        if (s == Slot::Loading) s = Slot::Empty;
    fullScreen_.reset();
    // A start cut off half-way may be asked for again; a finished one stays finished.
    if (!initialized_) initRequested_ = false;
}

}  // namespace ads
