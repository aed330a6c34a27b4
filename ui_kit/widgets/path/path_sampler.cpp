/*
 * Samples a clip's three local-position curves into points, remembering each by its time, and
 * hooks the same curves up to a live transform. framePosition_ and order_ hold the same times, one
 * for lookup and one for age. The key is the time alone, so Clear has to come before another clip
 * or a changed rest position is sampled.
 */
#include "ui_kit/widgets/path/path_sampler.h"

#include "engine/ref.h"
#include "engine/ui/anim/animator.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {

engine::Vector3 PathSampler::PointAt(const engine::anim::AnimationClip* clip,
                                     const engine::Transform* sampled, float time) {
    if (auto it = framePosition_.find(time); it != framePosition_.end()) return it->second;
    const engine::Vector3 rest = WorldSpace::LocalPosition(sampled);
    if (!clip) return rest;
    const engine::Vector3 point{clip->Sample(PropertyX, time, rest.x), clip->Sample(PropertyY, time, rest.y),
                                clip->Sample(PropertyZ, time, rest.z)};
    // The oldest time leaves before the new one enters, so the cache holds at most 512.
    if (framePosition_.size() >= MaxCachedTimes) {
        framePosition_.erase(order_.front());
        order_.pop_front();
    }
    framePosition_.emplace(time, point);
    order_.push_back(time);
    return point;
}

void PathSampler::Clear() {
    framePosition_.clear();
    order_.clear();
}

void PathSampler::BindLocalPosition(engine::anim::Animator& animator, engine::Transform& target) {
    engine::Ref<engine::Transform> ref(&target);
    auto axis = [ref](int index) {
        return [ref, index](float value) {
            auto* t = ref.Get();
            if (!t) return;
            // The position is read back first, so that setting x keeps y and z.
            engine::Vector3 p = WorldSpace::LocalPosition(t);
            (index == 0 ? p.x : index == 1 ? p.y : p.z) = value;
            WorldSpace::SetLocalPosition(t, p);
        };
    };
    animator.BindProperty(PropertyX, axis(0));
    animator.BindProperty(PropertyY, axis(1));
    animator.BindProperty(PropertyZ, axis(2));
}

}  // namespace ArtCore
