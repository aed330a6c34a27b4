#pragma once
// The level preview's progress bar: a fill sprite sized over a background sprite.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/sprite_renderer.h"

namespace ArtPullPins::Art {

class ProgressView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::SpriteRenderer> bg;
    engine::Ref<engine::ui::SpriteRenderer> fg;

    void Show();
    void Hide();
    void ResetProgress();
    // 0 to 1; a change under 0.001 from the last shown is skipped.
    void UpdateProgress(float progress);
    // The background's width less its rim.
    float GetTotalProgressBarLength() const;
    float GetProgressBarHeight() const;

private:
    void SetFill(float progress);

    float last_ = 0;
};

}  // namespace ArtPullPins::Art
