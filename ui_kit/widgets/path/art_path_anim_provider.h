#pragma once
// A path template: a clip that moves this object along the authored path. Once started it hides
// its own sprite and stops its own animator, and only answers path points.
#include <memory>

#include "engine/ui/anim/animation_clip.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/path/path_sampler.h"

namespace ArtCore {

class ArtPathAnimProvider : public ArtView {
public:
    std::shared_ptr<const engine::anim::AnimationClip> animationClip;

    engine::Vector3 GetPathPointByTime(float time);
    float GetPathAnimLength() const { return animationClip ? animationClip->length : 0; }
    const PathSampler& Sampler() const { return framePosition_; }

protected:
    void Start() override;

private:
    PathSampler framePosition_;
};

}  // namespace ArtCore
