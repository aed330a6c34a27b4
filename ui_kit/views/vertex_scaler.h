#pragma once
// Curved titles: bends a label's line of text along a curve (each letter raised by the curve
// and turned to follow its slope) and, on request, pops the letters in one after another, each
// fading in while it swells and settling back, without leaving the curve. The label is bent
// again whenever its text, world position or world scale changes (checked once a frame).
//
//   label->SetText("Bonus");
//   scaler->ResetTextMeshVertex();
//   scaler->PlayAnim();
//
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/behaviour.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/ease.h"
#include "engine/ui/tween/text_tween.h"
#include "engine/ui/tween/tween.h"

namespace ArtCore {

class VertexScaler : public engine::Behaviour {
public:
    using OffsetAndRotation = std::pair<engine::Vector3, engine::Vector3>;

    // Bends the text again now.
    void ResetTextMeshVertex();
    // Hides every letter and plays the pop-in.
    void PlayAnim();
    void Stop() {}

    // The start delay of letter `index` of `count`.
    float LetterDelay(int index, int count) const;
    const std::map<int, OffsetAndRotation>& IndexOffsetAndRotation() const { return indexOffsetAndRotation; }
    const engine::tween::TweenPtr& Sequence() const { return sequence_; }

    float FadeTime = 0.1f;
    float Scale = 3;
    float ScaleTime = 0.2f;
    engine::tween::Ease EaseIn = engine::tween::Ease::Linear;
    engine::tween::Ease EaseOut = engine::tween::Ease::Linear;
    float ScaleOffsetTime = 0.2f;
    engine::tween::Ease EaseOffset = engine::tween::Ease::Linear;
    engine::anim::AnimationCurve vertexCurve{{{0, 0}, {0.5f, 0.25f}, {1, 0}}};
    float curveScale = 100;
    bool PlayOnAwake = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateCurveMesh();
    void OnTextChanged();

    engine::ui::Text* text_ = nullptr;
    std::map<int, OffsetAndRotation> indexOffsetAndRotation;
    std::string preShowText;
    engine::ui::Vector2 _prePosition{};
    engine::ui::Vector2 _preScale{};
    bool bent_ = false;
    engine::tween::TweenPtr sequence_;
    // The letter tweens hold their target weakly: it lives as long as the pop-in may run.
    std::shared_ptr<engine::tween::ILetterTarget> letters_;
};

}  // namespace ArtCore
