#pragma once
// The layers that move with the climb's track at their own rates: the sky and ground behind the
// rows, the clouds, and the bee's layer, which moves with the rows themselves. The observer
// follows the track's scroll (the rows' content, as far as it can scroll) and hands each layer
// the content's height in the window. Main thread only.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/anim/curve.h"

namespace engine::ui {
class RectTransform;
}

namespace ArtDivozAdudoz::Art {

class ArtDivozAdudozUIPrefab;

// One moving layer.
class ArtDivozAdudozMoveExecutor : public engine::Behaviour {
public:
    // Set on the view asset: how the layer's way follows the scroll (0: at the foot of the
    // track, 1: at its top).
    engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    // The layer's way is half of this, down from where it stands at the foot.
    float Height = 0;

    // `height`: how far the content can scroll.
    virtual void Init(float height);
    // `offset`: the content's height in the window.
    virtual void UpdatePoint(float offset, float height);

protected:
    static float CurrentOffset(float offset, float height) { return height * 0.5f - offset; }
    engine::ui::RectTransform* Rect() const;
};

// Moves with the content itself.
class ArtDivozAdudozBeeMoveExecutor final : public ArtDivozAdudozMoveExecutor {
public:
    void Init(float height) override;
    void UpdatePoint(float offset, float height) override;
};

class ArtDivozAdudozBgMoveExecutor final : public ArtDivozAdudozMoveExecutor {
public:
    engine::Ref<engine::ui::RectTransform> skySprite;
    engine::Ref<engine::ui::RectTransform> groundSprite;
    float distanceOffset = 0;

    // The way is that of the whole picture, ground and sky.
    void Init(float height) override;
};

class ArtDivozAdudozCloudsMoveExecutor final : public ArtDivozAdudozMoveExecutor {
public:
    float bgHeight = 0;

    void Init(float height) override;
};

class ArtDivozAdudozMoveObserver final : public engine::Behaviour {
public:
    std::vector<engine::Ref<ArtDivozAdudozMoveExecutor>> executors;

    // When the track gets its rows.
    void Init(ArtDivozAdudozUIPrefab& track);
    // How far the content can scroll: its height less the window's; 0 or less when it fits.
    float GetHeight() const;
    // Moves the layers to the track's scroll now; once a frame, and at every move of the rows.
    void Step();

protected:
    void LateUpdate() override;

private:
    engine::Ref<ArtDivozAdudozUIPrefab> tableView;
};

// The components by the names the main view asset uses. Once.
void RegisterDivozAdudozMoveObserver();

}  // namespace ArtDivozAdudoz::Art
