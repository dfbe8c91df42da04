#pragma once
// Sounds. A source plays on the unscaled clock, so sounds go on while the game
// is paused; nothing is heard headless, but what plays is kept for front ends and tests.
#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/History.h"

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
    // Plays each time the source becomes active and enabled.
    bool playOnAwake = false;

    // On an inactive object or a disabled source these do nothing, with a warning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    // True until the clip's length has played (forever while looping).
    bool isPlaying() const;

    // What this source has played lately, oldest first: for tests and front ends.
    struct Played {
        std::string clip;
        float volume = 0;
        bool oneShot = false;
        double at = 0;  // unscaled time
    };
    static constexpr std::size_t kKeptPlays = 64;
    const History<Played>& history() const { return history_; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;
    double pausedAt_ = 0;
    double oneShotUntil_ = -1;  // unscaled time the last one-shot ends
    bool canPlay(const char* what);
    void note(const std::string& clip, float vol, bool oneShot, double at);
    History<Played> history_{kKeptPlays};
};

}  // namespace engine
