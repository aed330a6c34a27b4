#pragma once
// ArtSpriteProgressView: the card collection's bar. It plays a score from a start to an end value
// over a fixed time along an ease curve, growing in width or in height, and writes "cur/max".
// Disabling it finishes a running score at once (without its end event).
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/progress/progress_data.h"

namespace ArtView {

class ArtSpriteProgressView : public ArtCore::ArtView {
public:
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::Image> spriteRenderer;
    float duration = 0;
    float maxWidth = 0;
    float maxHeight = 0;
    // Grow the width; else the height.
    bool isWidthChange = true;
    engine::anim::AnimationCurve progressCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    // At the end of a played score / when a score is drawn at once.
    engine::Signal<> animEndAction;
    engine::Signal<> setProgressFinish;

    // Null: nothing. The maximum is at least 1; start and end are held to it.
    void SetProgressData(const ProgressParam* param);
    // For bindings, which hand the value itself.
    void SetProgressData(const ProgressParam& param) { SetProgressData(&param); }
    void SetProgress(float nowProgress, float maxProgress);
    void UpdateAll();
    void SkipAnim();

    float NowProgress() const { return _nowProgress; }
    float MaxProgress() const { return _maxProgress; }

protected:
    void OnDisable() override;

private:
    static engine::Routine Score(engine::Ref<ArtSpriteProgressView> self, int start, int end, int max);

    int _startProgress = 0;
    int _targetProgress = 0;
    float _nowProgress = 0;
    float _maxProgress = 0;
    float _nowDuration = 0;
};

}  // namespace ArtView
