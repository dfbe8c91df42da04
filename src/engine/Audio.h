#pragma once
// Sounds. A source plays on the unscaled clock, so sounds go on while the game
// is paused; nothing is heard headless, but what plays is kept for front ends and tests.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    bool valid() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    // True until the clip's length has played (forever while looping).
    bool isPlaying() const;

    // What this source has played, oldest first: for tests and front ends.
    struct Played {
        std::string clip;
        float volume;
        bool oneShot;
        double at;  // unscaled time
    };
    const std::vector<Played>& history() const { return history_; }

    void Awake() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;
    double pausedAt_ = 0;
    double oneShotUntil_ = -1;  // unscaled time the last one-shot ends
    std::vector<Played> history_;
};

}  // namespace engine
