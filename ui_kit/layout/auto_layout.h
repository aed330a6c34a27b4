#pragma once
// Re-places an object pinned to the top, the bottom or the centre of the screen so it keeps the
// distance from that edge it had on the standard screen, and fits its background to the screen.
#include "engine/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace Infrastructure::Layout {

enum class ViewAspectType { Center = 0, AspectFit = 1, AspectFill = 2 };

class AutoLayout : public engine::Behaviour {
public:
    ViewAspectType aspectType = ViewAspectType::Center;
    bool isFixedTop = false;
    bool isFixedBottom = false;
    bool isFixedCenter = false;
    float safeAreaTopOffset = 1;
    bool openSafeOffset = false;
    bool BottomOffsetEnable = false;
    float BottonOffset = 0;
    bool EnableFreeMode = false;
    bool enableMinScreenRatio = false;
    engine::ui::Vector2 minScreenRatio{};
    float parentScale = 1;
    bool enableAutoChild = false;
    bool isAwakeTrigger = false;

    void Layout();
    void ReLayoutSafe();
    engine::Vector3 GetAdJustYPosition(engine::Vector3 position) const;
    engine::Vector3 GetAdjustedPosition() const { return _adjustedPosition; }
    // 0 top, 1 bottom, anything else centre.
    void SetFixMode(int mode);
    void SetBottomOffsetState(bool enable) { BottomOffsetEnable = enable; }

protected:
    void Awake() override;
    void Start() override;

private:
    float calculateY(float y) const;
    void AdjustBackground();
    void AdjustChildren();

    engine::Vector3 _adjustedPosition{};
    engine::Vector3 _localPosition{};
};

}  // namespace Infrastructure::Layout
