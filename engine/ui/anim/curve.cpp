/*
 * Evaluates a curve through keyframes sorted by time. Evaluate first brings the time into the
 * range of the keys by the wrap mode, then finds the two keys around it and hands them to Segment,
 * which uses a Hermite cubic or, with weighted tangents, a Bezier. The constructor and AddKey keep
 * the sort order that the binary searches rely on.
 */
#include "engine/ui/anim/curve.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {

// Modes are read as bits, so one mode can cover both sides.
bool Weighted(WeightedMode mode, WeightedMode side) {
    return (static_cast<int>(mode) & static_cast<int>(side)) != 0;
}

float Bezier(float p0, float p1, float p2, float p3, float u) {
    float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

float Segment(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    if (dt <= 0) return a.value;
    // A tangent that is not finite makes a step: the left value holds until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float t = (time - a.time) / dt;
    bool wOut = Weighted(a.weightedMode, WeightedMode::Out);
    bool wIn = Weighted(b.weightedMode, WeightedMode::In);
    if (!wOut && !wIn) {
        float t2 = t * t, t3 = t2 * t;
        float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t;
        float h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    // An unweighted side behaves as a handle of a third of the width, as Hermite does.
    float wo = wOut ? std::clamp(a.outWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
    float wi = wIn ? std::clamp(b.inWeight, 0.0f, 1.0f) : 1.0f / 3.0f;
    float x1 = wo, x2 = 1 - wi;
    float y1 = a.value + wo * dt * a.outTangent;
    float y2 = b.value - wi * dt * b.inTangent;
    // x(u) is monotonic for handles inside the segment, so bisection always converges.
    float lo = 0, hi = 1, u = t;
    // Looks for the u at which the curve's time equals t, since a Bezier runs on u and not on
    // time. Each round halves the interval.
    for (int i = 0; i < 40; ++i) {
        u = 0.5f * (lo + hi);
        float x = Bezier(0, x1, x2, 1, u);
        if (std::fabs(x - t) < 1e-7f) break;
        (x < t ? lo : hi) = u;
    }
    return Bezier(a.value, y1, y2, b.value, u);
}

// Any mode but Loop bounces back and forth. For keys from 0 to 2, time 2.5 gives 0.5 with Loop and
// 1.5 otherwise.
float Wrap(float time, float start, float end, WrapMode mode) {
    float len = end - start;
    if (len <= 0) return start;
    float rel = time - start;
    if (mode == WrapMode::Loop) return start + rel - len * std::floor(rel / len);
    float m = std::fmod(std::fabs(rel), 2 * len);
    return start + (m <= len ? m : 2 * len - m);
}

}  // namespace

// A stable sort leaves keys of equal time in the order given.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time have no slope, and the test avoids dividing by 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
    float start = keys_.front().time, end = keys_.back().time;
    if (time < start) {
        if (pre_ == WrapMode::Clamp) return keys_.front().value;
        time = Wrap(time, start, end, pre_);
    } else if (time > end) {
        if (post_ == WrapMode::Clamp) return keys_.back().value;
        time = Wrap(time, start, end, post_);
    }
    // Finds the first key later than time, so a time exactly on a key starts the segment to its
    // right; the last key has none and gives its own value.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.end()) return keys_.back().value;
    if (it == keys_.begin()) return keys_.front().value;
    return Segment(*(it - 1), *it, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // A key at the same time is replaced, so the count does not grow.
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

}  // namespace engine::anim
