#pragma once
// The arrow and text bubble of a guide popup: the arrow points at the target, the bubble sits
// above it, or below it (turned over) when above would leave the screen.
//
// Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace engine::anim {
class Animator;
}

namespace Corvane::GamePlayer::Guide {

class GuideTips : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> arrowTransform;
    engine::Ref<engine::Transform> bgTransform;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Text> content;
    engine::Ref<engine::anim::Animator> animatorTips;
    engine::Ref<engine::anim::Animator> animatorArrow;

    // `position` is the target's world position and `size` its world size.
    void SetArrowPosition(engine::Vector3 position, engine::Vector3 size);
    void SetContentText(std::int32_t id, const char* defaultText = "");
    void PlayAnimation();
    void StopAnimation();

    // World size of a UI object (its rectangle under every scale above it); zero for another.
    static engine::Vector3 WorldSize(const engine::Transform* transform);
};

}  // namespace Corvane::GamePlayer::Guide
