/*
 * Redraws a label's letters each frame while a step plays: quads are generated from the label,
 * rewritten by the step's UpdateTextMesh and pushed back. PlayAni stamps `startTime`, which Update
 * measures against `duration`, while a separate delayed routine completes the step. The combined
 * step runs the clock and hands it to two other steps, whose UpdateTextMesh it calls without
 * playing them.
 */
#include "ui_kit/animation/animation_script_text.h"

#include <algorithm>

#include "engine/time.h"

namespace Corvane::AnimationScript::TextMeshPro {

namespace {
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

void AnimationScriptText::PlayAni() {
    _needUpdate = true;
    startTime = Now();
    if (duration > 0) {
        StartRoutine(CompleteWithDelay(duration));
        return;
    }
    // Nothing to animate over: shown once, so that a group does not wait on it.
    UpdateText();
    OnCompleted();
}

void AnimationScriptText::Update() {
    if (_needUpdate && startTime >= 0 && Now() - startTime < duration) UpdateText();
}

void AnimationScriptText::UpdateText() {
    auto* label = tmpText.Get();
    if (!label) return;
    auto mesh = TextMesh::Generate(label);
    UpdateTextMesh(mesh);
    mesh.Push(label);
}

float AnimationScriptTextArise::ResetWholeDuration() {
    const int count = tmpText ? tmpText->LetterCount() : 0;
    // One `nextDelay` more than the last letter needs, which leaves time to draw it at full size:
    // 10 letters at 0.05 and 0.3 give 0.8 s, while the last starts at 0.45 and is grown at 0.75.
    duration = nextDelay * static_cast<float>(count) + oneWordDuration;
    return duration;
}

void AnimationScriptTextArise::PlayAni() {
    ResetWholeDuration();
    AnimationScriptText::PlayAni();
}

void AnimationScriptTextArise::LateUpdate() {
    if (!_needReset) return;
    // Drawn before the flag is cleared, since UpdateTextMesh collapses the letters by reading it.
    UpdateText();
    _needReset = false;
}

void AnimationScriptTextArise::UpdateTextMesh(TextMesh& mesh) {
    const float elapsed = Now() - startTime;
    for (std::size_t i = 0; i < mesh.characters.size(); ++i) {
        auto& q = mesh.characters[i];
        if (!q.visible) continue;
        float f = 0;
        if (!_needReset) {
            const float t = elapsed - nextDelay * static_cast<float>(i);
            // With no growing time a letter jumps to full size at its start, and nothing is
            // divided by zero.
            const float share = oneWordDuration > 0 ? t / oneWordDuration : (t >= 0 ? 1.0f : 0.0f);
            f = curve.Evaluate(std::clamp(share, 0.0f, 1.0f));
        }
        const auto c = q.Centre();
        for (auto& v : q.vertices) v = c + (v - c) * f;
    }
}

void AnimationScriptTextArise::ResetAniToStart() {
    _needReset = true;
    // A negative start fails the test in Update, so no frame regrows the letters on the old clock.
    startTime = -1;
    UpdateText();
}

void AnimationScriptTextCurveArise::PlayAni() {
    auto* arise = ariseAni.Get();
    if (!arise) {
        OnCompleted();
        return;
    }
    const float d = arise->ResetWholeDuration();
    duration = d;
    if (auto* curve = curveAni.Get()) curve->duration = d;
    AnimationScriptText::PlayAni();
    if (auto* curve = curveAni.Get()) curve->startTime = startTime;
    // The arise step measures each letter against its own `startTime`, so it needs the one PlayAni
    // has just stamped here.
    arise->startTime = startTime;
}

void AnimationScriptTextCurveArise::UpdateTextMesh(TextMesh& mesh) {
    if (auto* curve = curveAni.Get()) curve->UpdateTextMesh(mesh);
    if (auto* arise = ariseAni.Get()) arise->UpdateTextMesh(mesh);
}

void TMPCircleCurve::SetText(std::string str) {
    if (auto* label = tmpText.Get()) label->SetText(std::move(str));
    Bend();
}

void TMPCircleCurve::Bend() {
    auto* label = tmpText.Get();
    if (!label || label->LetterCount() == 0) return;
    auto mesh = TextMesh::Generate(label);
    BendOntoCircle(mesh, radius, false);
    mesh.Push(label);
}

}  // namespace Corvane::AnimationScript::TextMeshPro
