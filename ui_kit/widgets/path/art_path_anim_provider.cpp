/*
 * Answers points on an authored path by sampling its clip, and on start disables the image and
 * animator on the same object, leaving it as a source of points.
 */
#include "ui_kit/widgets/path/art_path_anim_provider.h"

#include "engine/ui/anim/animator.h"
#include "engine/ui/image.h"

namespace ArtCore {

engine::Vector3 ArtPathAnimProvider::GetPathPointByTime(float time) {
    return framePosition_.PointAt(animationClip.get(), GetTransform(), time);
}

void ArtPathAnimProvider::Start() {
    ArtView::Start();
    if (auto* sprite = GetComponent<engine::ui::Image>()) sprite->SetEnabled(false);
    if (auto* animator = GetComponent<engine::anim::Animator>()) animator->SetEnabled(false);
}

}  // namespace ArtCore
