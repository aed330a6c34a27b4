#pragma once
// Points of a path clip: the local position an object takes at a time of the clip (axes the clip
// does not animate keep the object's own). Each distinct time is sampled once; the cache keeps
// the most recent MaxCachedTimes times, so a follower played with ever-new frame times does not
// grow it without end.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>

#include "engine/component.h"
#include "engine/ui/anim/animation_clip.h"

namespace engine::anim {
class Animator;
}

namespace ArtCore {

class PathSampler {
public:
    static constexpr std::size_t MaxCachedTimes = 512;
    static constexpr const char* PropertyX = "m_LocalPosition.x";
    static constexpr const char* PropertyY = "m_LocalPosition.y";
    static constexpr const char* PropertyZ = "m_LocalPosition.z";

    engine::Vector3 PointAt(const engine::anim::AnimationClip* clip, const engine::Transform* sampled,
                            float time);
    std::size_t CachedCount() const { return framePosition_.size(); }
    void Clear();

    // Makes the animator's local-position curves move the object's transform.
    static void BindLocalPosition(engine::anim::Animator& animator, engine::Transform& target);

private:
    std::map<float, engine::Vector3> framePosition_;
    std::deque<float> order_;  // oldest first
};

}  // namespace ArtCore
