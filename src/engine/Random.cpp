/*
 * Turns a 64-bit seed into four words of state and derives integers, floats and vectors from one
 * 32-bit step. The static calls draw from the current world's generators, where effect draws have
 * their own stream and so leave the main sequence undisturbed.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace engine {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    // Each call advances seed, so the two halves of the state differ.
    uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = uint32_t(a); s_[1] = uint32_t(a >> 32); s_[2] = uint32_t(b); s_[3] = uint32_t(b >> 32);
    // An all-zero state would yield zero forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextU32() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0]; s_[3] ^= s_[1]; s_[1] ^= s_[2]; s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because max - min can overflow an int.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // With span 3 the limit is 4294967295, so only that one draw is repeated.
    uint64_t r;
    do { r = NextU32(); } while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly; the largest, 16777215, gives exactly 1.
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::InitState(uint64_t seed) {
    World::current().random().Seed(seed);
    World::current().effectsRandom().Seed(seed ^ World::kEffectsStream);
}
int Random::Range(int min, int max) { return World::current().random().Range(min, max); }
int Random::EffectRange(int min, int max) { return World::current().effectsRandom().Range(min, max); }
float Random::Range(float min, float max) { return World::current().random().Range(min, max); }
float Random::value() { return World::current().random().Value(); }
Vector3 Random::insideUnitSphere() {
    auto& r = World::current().random();
    // Redraws points of the cube outside the sphere, so the number of draws used varies.
    for (;;) {
        Vector3 v{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace engine
