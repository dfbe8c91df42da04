#include "engine/Audio.h"

#include "engine/World.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake && clip.valid()) Play();
}

void AudioSource::Play() {
    if (!clip.valid()) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = world().unscaledTime();
    history_.push_back({clip.name, volume, false, startedAt_});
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
    startedAt_ += world().unscaledTime() - pausedAt_;
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (!c.valid()) return;
    double now = world().unscaledTime();
    history_.push_back({c.name, volume * volumeScale, true, now});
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
