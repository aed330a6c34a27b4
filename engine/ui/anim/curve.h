#pragma once
// Keyframed curves: cubic Hermite segments between keys with tangents; a weighted tangent turns
// its side of the segment into a cubic Bézier whose handle length is the weight times the
// segment's width. An infinite tangent holds the left key's value (a step).
#include <vector>

namespace engine::anim {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };
enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Keeps the keys sorted by time; a key at an existing time replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    WrapMode PreWrapMode() const { return pre_; }
    void SetPreWrapMode(WrapMode mode) { pre_ = mode; }
    WrapMode PostWrapMode() const { return post_; }
    void SetPostWrapMode(WrapMode mode) { post_ = mode; }

private:
    std::vector<Keyframe> keys_;
    WrapMode pre_ = WrapMode::Clamp;
    WrapMode post_ = WrapMode::Clamp;
};

}  // namespace engine::anim
