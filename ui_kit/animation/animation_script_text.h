#pragma once
// Steps that animate the letters of a text label by rewriting its letter quads each frame while
// they play: letters growing in one after another ("arise"), the text bent along a circle arc,
// and both together; and a behaviour that bends a label's text once whenever it is set.
#include <string>

#include "engine/ui/anim/curve.h"
#include "engine/ui/text.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/text_mesh.h"

namespace Corvane::AnimationScript::TextMeshPro {

class AnimationScriptText : public Base::AnimationScriptBase {
public:
    engine::Ref<engine::ui::Text> tmpText;
    float duration = 0;
    float startTime = -1;
    bool _needUpdate = false;

    // Animates for `duration` and then completes; without a duration it shows its letters once
    // and completes.
    void PlayAni() override;
    // Reads the letters afresh, rewrites them and hands them back to the label.
    void UpdateText();
    virtual void UpdateTextMesh(TextMesh& /*mesh*/) {}

protected:
    void Update() override;
};

// Each letter grows from its centre to full size over `oneWordDuration`, the letters starting
// `nextDelay` apart; until it plays, the letters are collapsed.
class AnimationScriptTextArise : public AnimationScriptText {
public:
    float nextDelay = 0.05f;
    float oneWordDuration = 0.3f;
    engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    bool _needReset = true;

    float ResetWholeDuration();
    void PlayAni() override;
    void UpdateTextMesh(TextMesh& mesh) override;
    // Collapses every letter until the step plays again.
    void ResetAniToStart();

protected:
    void LateUpdate() override;
};

class AnimationScriptTextCircleCurve : public AnimationScriptText {
public:
    float radius = 50;

    void UpdateTextMesh(TextMesh& mesh) override { BendOntoCircle(mesh, radius, true); }
};

// Bends first, then grows the bent letters about their centres.
class AnimationScriptTextCurveArise : public AnimationScriptText {
public:
    engine::Ref<AnimationScriptTextArise> ariseAni;
    engine::Ref<AnimationScriptTextCircleCurve> curveAni;

    void PlayAni() override;
    void UpdateTextMesh(TextMesh& mesh) override;
};

class TMPCircleCurve : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> tmpText;
    float radius = 20;

    void SetText(std::string str);
    void Bend();
};

}  // namespace Corvane::AnimationScript::TextMeshPro
