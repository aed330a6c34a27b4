#pragma once
// Replays the local-position keys an artist animated, copied out of the clip, without the
// animator: optionally bent by an offset that grows along the path and with every curve's last
// key pinned on a target known only at run time.
//
//   view->PlayAnimPath({0, 0, 0}, counter->GetTransform() world position);
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/anim/animation_clip.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/views/art_view.h"

namespace engine::anim {
class Animator;
}

namespace ArtCore {

struct AnimPathKeyframe {
    std::string path;          // a child path below the view ("a/b"); empty: the view itself
    std::string propertyName;  // "m_LocalPosition.x", ".y" or ".z"; other properties are not played
    float time = 0;
    float value = 0;
    float inTangent = 0, outTangent = 0;
    int tangentMode = 0;
    engine::anim::WeightedMode weightedMode = engine::anim::WeightedMode::None;
    float inWeight = 1.0f / 3.0f, outWeight = 1.0f / 3.0f;
};

struct ArtPathAnimChangePositionSO {
    std::vector<AnimPathKeyframe> AnimPathKeyframes;
};

// One object path's keys of one property, and the curve built from them.
struct AnimationPathData {
    std::vector<AnimPathKeyframe> pathKeyframes;
    engine::anim::AnimationCurve curve;
};

class ArtPathAnimChangePosition : public ArtView {
public:
    std::shared_ptr<const engine::anim::AnimationClip> animationClip;  // kept with the asset only
    engine::Ref<engine::anim::Animator> animator;
    std::shared_ptr<const ArtPathAnimChangePositionSO> artPathAnimChangePositionSO;

    // `offset` in the view's local space, `targetPos` in the world (the zero vector: none).
    void PlayAnimPath(engine::Vector3 offset, engine::Vector3 targetPos);

    // The offset share of a key: offset's axis x clamp(time / T, 0, 1); T = 0 gives the whole.
    static float GetOffsetValue(const std::string& propertyName, float time, float lastTime,
                                engine::Vector3 offset);
    static float GetTargetValue(const std::string& propertyName, engine::Vector3 targetPos);
    // The sequence the last play started.
    const engine::tween::TweenPtr& LastSequence() const { return lastSequence_; }

private:
    struct PathGroup {
        std::string path;
        std::vector<std::pair<std::string, AnimationPathData>> properties;  // in order of appearance
    };
    engine::Transform* FindPath(const std::string& path) const;
    void SetStartPos(const PathGroup& group) const;
    engine::tween::TweenPtr CreateDoTween(const std::vector<PathGroup>& groups) const;

    engine::tween::TweenPtr lastSequence_;
};

}  // namespace ArtCore
