#pragma once
// The view toolkit's family of steps: the same base step, plain move, bezier path, line-to-arc
// mapping and text steps, used on their own (the toolkit's views never put them into a group),
// and a quadratic move whose positions are stored by setters instead of read from objects when
// it plays.
//
//   move->SetStartPosition({});           // zero: take it from startGo
//   move->SetEndPosition(target);
//   move->PlayMoveAni(onArrived);
#include <functional>

#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/animation_script_steps.h"
#include "ui_kit/animation/animation_script_text.h"
#include "ui_kit/animation/bezier_path.h"
#include "ui_kit/animation/line_to_arc.h"

namespace ArtView::Animation {

using Corvane::AnimationScript::Base::AnimationScriptBase;
using Corvane::AnimationScript::Component::AnimationScriptMove;

namespace Helper {
using Corvane::AnimationScript::Helper::LineToArcHelper;
}  // namespace Helper

namespace TextMeshPro {
using Corvane::AnimationScript::TextMeshPro::AnimationScriptText;
using Corvane::AnimationScript::TextMeshPro::AnimationScriptTextArise;
using Corvane::AnimationScript::TextMeshPro::AnimationScriptTextCircleCurve;
using Corvane::AnimationScript::TextMeshPro::AnimationScriptTextCurveArise;
using Corvane::AnimationScript::TextMeshPro::TMPCircleCurve;
}  // namespace TextMeshPro

namespace Curve {

using Corvane::AnimationScript::Curve::AnimationScriptBezierPath;
using Corvane::AnimationScript::Curve::BezierPathController;

class AnimationScriptMoveBezierCurves
    : public Corvane::AnimationScript::Curve::AnimationScriptMoveBezierCurves {
public:
    // Moves from the stored start over the stored control point to the stored end.
    void PlayMoveAni(std::function<void()> callback) override;
    using Corvane::AnimationScript::Curve::AnimationScriptMoveBezierCurves::PlayMoveAni;

    // The zero vector takes the position from the matching object (nothing changes without
    // one); another vector moves that object there, which must then exist.
    void SetStartPosition(engine::Vector3 position);
    void SetControlPosition(engine::Vector3 position);
    void SetEndPosition(engine::Vector3 position);
};

}  // namespace Curve

}  // namespace ArtView::Animation
