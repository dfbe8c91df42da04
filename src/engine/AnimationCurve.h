#pragma once
// A value over time, authored as keys: between two keys a cubic Hermite
// segment with the keys' tangents (0 gives an ease in and out; matching
// slopes give a straight line); before the first key and after the last the
// curve holds that key's value. A curve without keys is 0 everywhere.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // One value for ever.
    static AnimationCurve Constant(float value);
    // A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
