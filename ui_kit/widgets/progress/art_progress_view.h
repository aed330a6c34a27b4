#pragma once
// The progress bars of the view packages, each resizing a sliced sprite:
// - ArtView::Progress::ArtProgressView, the event and piggy-bank bar: it grows from what is drawn
//   to a new value along an ease curve (a full bar's length takes the given time) and counts its
//   "cur/max" label up with it; shrinking jumps.
// - ArtView::ArtProgressView, an older bar that slides linearly to a fraction in 0.3 seconds
//   whenever the fraction changes or the view is enabled.
// Main thread only.
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_view.h"

namespace ArtView::Progress {

class ArtProgressView : public ArtCore::ArtView {
public:
    float minWidth = 0;
    float maxWidth = 12.5f;
    engine::Ref<engine::ui::Image> spriteRenderer;
    engine::Ref<engine::ui::Text> progressText;
    engine::anim::AnimationCurve progressCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    // Routines for the caller to run. An absent sprite or a view that is not active and enabled
    // changes nothing. A progress of 0 counts as 0.001 (a sliver); a maximum of 0 or less gives
    // no fraction and so the empty bar (minWidth), and no count in the label.
    engine::Routine SetProgress(int curProgress, int maxProgress);
    engine::Routine ChangeProgress(int curProgress, int maxProgress, float duration);
    engine::Routine SetProgress(float progress);
    engine::Routine ChangeProgress(float progress, float duration);
    engine::Routine StartProgress(float progress, int maxProgress, float duration);

    // "5/10": the whole part of the drawn share of maxProgress.
    static std::string ProgressText(float width, float maxWidth, int maxProgress);

private:
    static engine::Routine Change(engine::Ref<ArtProgressView> self, float progress, int maxProgress,
                                  float duration);
    static engine::Routine Animate(engine::Ref<ArtProgressView> self, float progress, int maxProgress,
                                   float duration);
    void Draw(float width, int maxProgress);
};

}  // namespace ArtView::Progress

namespace ArtView {

class ArtProgressView : public ArtCore::ArtView {
public:
    static constexpr float SlideSeconds = 0.3f;

    float minWidth = 0;
    float maxWidth = 12.5f;

    // Kept, and slid to when the sprite is known and the view active and enabled.
    void SetProgress(float progress);
    float Progress() const { return _progress; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    static engine::Routine Slide(engine::Ref<engine::ui::Image> sprite, float from, float to, float duration);
    void SlideTo(float progress, float duration);

    engine::Ref<engine::ui::Image> _spriteRenderer;
    float _progress = 0;
};

}  // namespace ArtView
