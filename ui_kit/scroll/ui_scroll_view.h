/*
 * Declares a scroll view, its two listener interfaces and the pull type it reports. Positions are
 * local positions of the content, and scrollEdge_ holds how far it may move from zero on each
 * axis. Listeners and handlers are kept as plain pointers that the view does not own, so they must
 * be removed before they are destroyed.
 */
#pragma once
// The general-purpose scroll view of the activity lists, pagers and the shop: the drag,
// rubber-band and inertia scheme of BaseScrollView with a stronger deceleration, end-of-scroll
// handlers instead of position listeners, a drag-blocking hook, a pull type at drag end and the
// option to follow other views' relayed drags.
#include <vector>

#include "core/event_bus/event_trigger.h"
#include "engine/behaviour.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/tween/ease.h"
#include "ui_kit/scroll/scroll_geometry.h"

namespace Corvane::UI {

class UiScrollMask;

enum class UiScrollViewDragType { None = 0, PullDown = 1, PullUp = 2 };

// Hears of drags the view accepts. The positions are the pointer's, taken from the event, not the
// content's, and dragging is reported only after the content has been placed.
class IScrollViewDrag {
public:
    virtual ~IScrollViewDrag() = default;
    virtual void OnScrollViewBeginDrag(Vector2 position) = 0;
    virtual void OnScrollViewEndDrag(Vector2 position) = 0;
    virtual void OnScrollViewDragging(Vector2 position) = 0;
};

// Told when movement ends, including moves made by SetContentOffset, so a call does not imply that
// the user dragged.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void ScrollViewDidEndScrolling() = 0;
};

class UiScrollView : public engine::Behaviour,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    static constexpr float Elasticity = 0.1f;
    // Share of the speed left after one second; a smaller value stops the glide sooner.
    static constexpr float DecelerationRate = 0.15f;
    static constexpr float RubberStretchingParam = 0.95f;

    RectTransform* scrollRenderer = nullptr;
    UiScrollMask* scrollsMask = nullptr;
    RectTransform* contentTransform = nullptr;
    // An axis that is switched off gets an edge of 0 from SetContentSize and is held at 0 during
    // drags.
    bool horizontal = true;
    bool vertical = true;
    bool triggerOther = false;
    bool dontAutoLayout = false;
    // Has an effect only together with dontAutoLayout; without that flag the height stretch is
    // used on pads as well.
    bool isPadAutoLayout = false;
    // Moves the layout from Awake to each OnEnable.
    bool onEnableRelayout = false;

    bool EnableInertia = true;
    // Switches off drags only; SetContentOffset and a running glide still move the content.
    bool EnableScroll = true;
    // Meaningful only inside the callbacks of OnEndDrag, which resets it to None before it
    // returns.
    UiScrollViewDragType DragType = UiScrollViewDragType::None;
    // A third of this is the distance that counts as a pull; at 0 the slightest displacement does.
    float ContentValue = 0;

    static bool IsDrag();
    static void SetIsDrag(bool drag);

    Vector2 GetViewSize() const;
    void SetContentSize(Vector2 size);
    // After SetContentSize this gives the view's size, because the content rect is cut to it; the
    // larger extent survives only in ScrollEdge().
    Vector2 GetContentSize() const;
    void SetContentLocalPosition();
    void SetContentLocalPosition(Vector2 position);
    void SetContentOffset(Vector2 offset, bool animated, float aniTime,
                          engine::tween::Ease ease = engine::tween::Ease::Linear);
    Vector2 GetContentOffset() const;
    Vector2 ContentTransLocalPos() const { return GetContentOffset(); }
    RectTransform* GetContentTransform() const { return contentTransform; }
    Vector2 CalculateOffset(Vector2 position) const;
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    Vector2 ScrollEdge() const { return scrollEdge_; }

    void AddDragDelegate(IScrollViewDrag* listener);
    void RemoveDragDelegate(IScrollViewDrag* listener);
    void AddScrollHandler(IScrollHandler* handler);
    void RemoveScrollHandler(IScrollHandler* handler);

    // Follows the drags other views relay on the event bus, until this view is destroyed.
    void SetEnableListenOtherScrollView();

    void OnBeginDrag(engine::ui::PointerEventData& event) override;
    void OnDrag(engine::ui::PointerEventData& event) override;
    void OnEndDrag(engine::ui::PointerEventData& event) override;
    // Hook for subclasses: returning true keeps the content where it is for that drag event.
    virtual bool CheckNeedBlockDrag(Vector2 beginPosition, Vector2 endPosition);

    void Step(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    RectTransform* Viewport() const;

private:
    bool Refused(const engine::ui::PointerEventData& event) const;
    void TellEndScrolling();
    void Layout();
    void LookUpContent();
    void OnRelayedBegin(Basic::EventBus::EventParam* param);
    void OnRelayedDrag(Basic::EventBus::EventParam* param);
    void OnRelayedEnd(Basic::EventBus::EventParam* param);

    Vector2 dragBeginPointerPosition_{};
    Vector2 dragBeginContentPosition_{};
    Vector2 scrollEdge_{};
    Vector2 lastPosition_{};
    Vector2 velocity_{};
    // Sizes as designed, read once in Awake; Layout() scales from them.
    Vector2 originScrollRendererSize_{};
    Vector2 originMaskSize_{};
    bool isBlockDrag_ = false;
    bool listening_ = false;
    std::vector<IScrollViewDrag*> dragDelegates_;
    std::vector<IScrollHandler*> scrollHandlers_;
};

}  // namespace Corvane::UI
