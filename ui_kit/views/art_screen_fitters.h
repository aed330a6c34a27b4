#pragma once
// Small components fitted by the screen metrics: a safe scale to the screen's proportions,
// pad-only position and scale adjustments, and the launch loading view's vertical placement.
// A scene without a screen component answers "is this a pad" from its layout record.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

// Shrinks the object (or grows it, when asked) by how much the screen's height-to-width ratio
// differs from the one it was designed for. Nothing on a pad.
class ArtAutoSafeScale : public engine::Behaviour {
public:
    engine::ui::Vector2 baseSize{};
    // Change the sprite's drawn size instead of the transform's scale.
    bool isChangeSize = false;
    bool enableMinScale = false;
    engine::Vector3 minScale{};
    // Apply when created instead of when started.
    bool isAwakeTrigger = false;
    // Also grow on taller screens.
    bool enableMagnify = false;

    void SetSafeScale();

protected:
    void Awake() override;
    void Start() override;

private:
    void Apply(engine::Vector3 scale);
};

// On a pad only, when created: centres the object between two sprites and adds an offset.
class ArtAutoPositionOffset : public ArtView {
public:
    engine::Vector3 offset{};
    bool isAutoCenterX = false;
    // Measure from the inner edges of the two sprites instead of their centres.
    bool isCalculateMinWidth = false;
    bool isCalculateMaxWidth = false;
    engine::Ref<engine::ui::Image> minPosRenderer;
    engine::Ref<engine::ui::Image> maxPosRenderer;

protected:
    void Awake() override;

private:
    void CenterBetweenRenderers();
};

// On a pad only, when created: the local scale becomes padScale.
class ArtPadScale : public ArtView {
public:
    engine::Vector3 padScale{1, 1, 1};

protected:
    void Awake() override;
};

// The launch loading view: its height follows the screen's height ratio, and it shrinks on a
// short screen.
class LaunchLoading : public engine::Behaviour {
protected:
    void Start() override;
};

// Whether the screen of the object's scene is a pad.
bool IsPadScreen(const engine::GameObject* object);

}  // namespace ArtCore
