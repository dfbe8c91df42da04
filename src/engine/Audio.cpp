/*
 * Works out what is sounding by clock arithmetic alone: a start stores the unscaled time, and
 * isPlaying compares it with the clip's length when asked, so nothing has to tick or be cleared
 * when a clip runs out. The main clip and the one-shots are tracked apart, and accepted starts of
 * both kinds go into the history.
 */
#include "engine/Audio.h"

#include "engine/World.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake && clip.valid()) Play();
}

bool AudioSource::canPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    world().log().Append(LogLevel::Warning, std::string(what) + " on \"" + name() + "\" ignored: the audio source is " +
                                                (enabled() ? "on an inactive object" : "disabled"));
    return false;
}

void AudioSource::note(const std::string& c, float vol, bool oneShot, double at) {
    Played& p = history_.Next();  // written in place: a steady stream of shots allocates nothing
    p.clip.assign(c);
    p.volume = vol;
    p.oneShot = oneShot;
    p.at = at;
}

void AudioSource::Play() {
    if (!clip.valid() || !canPlay("Play")) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = world().unscaledTime();
    note(clip.name, volume, false, startedAt_);
}

void AudioSource::Stop() {
    playing_ = false;
    oneShotUntil_ = -1;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = world().unscaledTime();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the start forward by the time spent paused: started at 10, paused at 12 and resumed at
    // 15, the clip counts as started at 13, with 2 seconds played.
    startedAt_ += world().unscaledTime() - pausedAt_;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (!c.valid() || !canPlay("PlayOneShot")) return;
    double now = world().unscaledTime();
    note(c.name, volume * volumeScale, true, now);
    // Keeps the latest end, so a short shot does not cut off a longer one still running.
    if (now + c.length > oneShotUntil_) oneShotUntil_ = now + c.length;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (world().unscaledTime() < oneShotUntil_ - 1e-6) return true;
    if (!playing_) return false;
    if (loop) return true;
    return world().unscaledTime() - startedAt_ < double(clip.length) - 1e-6;
}

}  // namespace engine
