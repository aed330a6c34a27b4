#pragma once
// The sprite-based scroll view under the table view and several lists: the content follows the
// finger with rubber-band resistance beyond its edges, keeps going with decaying speed after
// release and springs back when released beyond an edge. Speeds come from the frame's own
// duration (the engine clock), never from wall time.
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/tween/ease.h"
#include "ui_kit/scroll/scroll_geometry.h"

namespace Corvane::UI {

class UiScrollMask;

class IBaseScrollViewPositionChange {
public:
    virtual ~IBaseScrollViewPositionChange() = default;
    virtual void OnScrollViewContentPositionChange() = 0;
};

class IBaseScrollViewDrag {
public:
    virtual ~IBaseScrollViewDrag() = default;
    virtual void OnScrollViewBeginDrag(Vector2 position) = 0;
    virtual void OnScrollViewEndDrag(Vector2 position) = 0;
    virtual void OnScrollViewDragging(Vector2 position) = 0;
};

enum class BaseScrollViewDragType { None = 0, ToTop = 1, ToBottom = 2 };

class BaseScrollView : public engine::Behaviour,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    static constexpr float Elasticity = 0.1f;
    static constexpr float RubberStretchingParam = 0.95f;

    // Settings from the view asset. The viewport is the view's own rect when unset.
    RectTransform* scrollRenderer = nullptr;
    UiScrollMask* scrollsMask = nullptr;
    RectTransform* contentTransform = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool TriggerOther = false;
    bool EnableOverScroll = true;
    float ContentHeight = 0;
    bool dontAutoLayout = false;
    bool TopOffsetLayout = false;
    float TopOffset = 0;
    bool enableAutoLayoutDelay = false;

    bool EnableInertia = true;
    bool EnableScroll = true;

    static bool IsDrag();
    static void SetIsDrag(bool drag);
    static float DecelerationRate();
    static void SetDecelerationRate(float rate);

    void Init();
    Vector2 GetViewSize() const { return cachedViewSize_; }
    virtual void RefreshViewSize();
    void SetContentSize(Vector2 size);
    Vector2 GetContentSize() const;
    RectTransform* GetContentTransform() const { return contentTransform; }
    void SetContentLocalPosition();
    void SetContentOffset(Vector2 offset, bool animated, float aniTime,
                          engine::tween::Ease ease = engine::tween::Ease::Linear,
                          const engine::anim::AnimationCurve* animationCurve = nullptr);
    Vector2 CalculateOffset(Vector2 position) const;
    Vector2 CurrentRawContentOffset() const;
    float CurrentUnifiedOffset() const;
    float GetUnifiedPositionForContent(float position) const;
    float MaxOffset() const;
    void StopScroll();
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    Vector2 ScrollEdge() const { return scrollEdge_; }

    void AddPositionChangeDelegate(IBaseScrollViewPositionChange* listener);
    void RemovePositionChangeDelegate(IBaseScrollViewPositionChange* listener);
    void AddDragDelegate(IBaseScrollViewDrag* listener);
    void RemoveDragDelegate(IBaseScrollViewDrag* listener);

    void OnBeginDrag(engine::ui::PointerEventData& event) override;
    void OnDrag(engine::ui::PointerEventData& event) override;
    void OnEndDrag(engine::ui::PointerEventData& event) override;

    // The per-frame inertia and spring step with this frame's duration.
    void Step(float dt);

protected:
    void Awake() override;
    // Fields of a view asset land after the view awakes: the size is taken again.
    void Start() override { Init(); }
    void LateUpdate() override;
    // Called whenever the content has moved; the table view lays out its cells here.
    virtual void UpdatePosition() {}
    void NotifyPosition();
    RectTransform* Viewport() const;
    bool Refused(const engine::ui::PointerEventData& event) const;

private:
    void AutoLayout();
    void TopAutoLayout();
    void LookUpContent();

    Vector2 dragBeginPointerPosition_{};
    Vector2 dragBeginContentPosition_{};
    Vector2 scrollEdge_{};
    Vector2 lastPosition_{};
    Vector2 cachedViewSize_{};
    Vector2 velocity_{};
    bool hasInit_ = false;
    // The viewport's height as designed, before the first layout: a later layout scales from it.
    float designedHeight_ = -1;
    bool contentLookedUp_ = false;
    std::vector<IBaseScrollViewPositionChange*> positionDelegates_;
    std::vector<IBaseScrollViewDrag*> dragDelegates_;
};

}  // namespace Corvane::UI
