#pragma once
// The world's seeded generator. Same seed, same draws, on every platform: the
// algorithm is our own (xoshiro128**), not the standard library's distributions.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [min, max): never returns max; returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    uint32_t s_[4];
};

// The game's random calls, drawing from the current world's generator.
struct Random {
    static void InitState(uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static Vector3 insideUnitSphere();
    // [min, max) from the world's effects stream (World::effectsRandom).
    static int EffectRange(int min, int max);
};

}  // namespace engine
