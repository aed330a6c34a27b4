/*
 * Moves a content rect inside a viewport by pointer drags, then lets it glide and spring back. A
 * drag comes from the engine or relayed over the event bus and passes through OnBeginDrag, OnDrag
 * and OnEndDrag, which place the content relative to where the drag began. Step, run from
 * LateUpdate, samples the content's speed while a drag is on and spends that speed afterwards.
 * SetContentSize has to come before scrolling, because it sets the edges that CalculateOffset
 * measures against; until then both are zero.
 */
#include "ui_kit/scroll/ui_scroll_view.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <sstream>

#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/scroll_tween.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view_drag_helper.h"

namespace Corvane::UI {

namespace {

// Shared by all UiScrollViews: while it is set, Step samples the content's speed in whichever view
// it runs and neither glides nor springs back.
bool isDrag = false;

// Yields null for a parameter of another type, and the relayed handlers then ignore the event.
engine::ui::PointerEventData* EventOf(Basic::EventBus::EventParam* param) {
    auto* p = dynamic_cast<Basic::EventBus::GenericEventParam<engine::ui::PointerEventData*>*>(param);
    return p ? p->P1 : nullptr;
}

}  // namespace

bool UiScrollView::IsDrag() {
    return isDrag;
}
void UiScrollView::SetIsDrag(bool drag) {
    isDrag = drag;
}

RectTransform* UiScrollView::Viewport() const {
    return scrollRenderer ? scrollRenderer : dynamic_cast<RectTransform*>(GetTransform());
}

void UiScrollView::Awake() {
    // The designed sizes must be read before Layout() resizes the rects, or a later layout would
    // stretch sizes that were already stretched.
    originScrollRendererSize_ = SizeOf(Viewport());
    if (auto* mask = scrollsMask ? dynamic_cast<RectTransform*>(scrollsMask->GetTransform()) : nullptr)
        originMaskSize_ = SizeOf(mask);
    if (!onEnableRelayout) Layout();
    LookUpContent();
}

void UiScrollView::OnEnable() {
    if (onEnableRelayout) Layout();
}

// Fits the viewport to the scene: its designed height stretched by the layout ratio, or on a
// pad the whole screen. The engine clips by the mask's rect, so the mask is resized from its
// designed size by the factor a scale would have applied; a later layout gives the same sizes.
void UiScrollView::Layout() {
    using Infrastructure::Layout::LayoutControl;
    RectTransform* view = Viewport();
    if (!view) return;
    auto* mask = scrollsMask ? dynamic_cast<RectTransform*>(scrollsMask->GetTransform()) : nullptr;
    // A mask on the viewport itself gets its size from the viewport's SetSize below.
    if (mask == view) mask = nullptr;
    const Vector2 designed = originScrollRendererSize_;
    if (!dontAutoLayout) {
        const float height = LayoutControl::GetLayoutY(designed.y);
        // The mask keeps its proportion to the viewport: designed at 900 in a viewport of 1000
        // that becomes 1200, it grows to 900 * 1200 / 1000 = 1080. A designed height of zero would
        // divide by zero, so the mask is then left alone.
        if (mask && designed.y > 0)
            SetSize(mask, {originMaskSize_.x, originMaskSize_.y * height / designed.y});
        SetSize(view, {designed.x, height});
    } else if (isPadAutoLayout && LayoutControl::IsPad()) {
        const Vector2 screen = LayoutControl::GetScreenSize();
        if (mask && designed.x > 0 && designed.y > 0)
            SetSize(mask,
                    {originMaskSize_.x * screen.x / designed.x, originMaskSize_.y * screen.y / designed.y});
        SetSize(view, screen);
    }
}

// An assigned contentTransform wins; otherwise the first child is taken. SetContentSize calls this
// again, so a child added after Awake is still found.
void UiScrollView::LookUpContent() {
    if (contentTransform) return;
    auto* go = GetGameObject();
    if (go && go->ChildCount() > 0)
        contentTransform = dynamic_cast<RectTransform*>(go->Child(0)->GetTransform());
}

Vector2 UiScrollView::GetViewSize() const {
    return SizeOf(Viewport());
}

void UiScrollView::SetContentSize(Vector2 size) {
    LookUpContent();
    if ((size.x == 0 && horizontal) || (size.y == 0 && vertical)) {
        std::ostringstream text;
        text << "UiScrollView Set content size error (" << size.x << ", " << size.y << ")";
        Basic::Log::LogManager::LogFatal(text.str(), nullptr, "ScrollView", "P1");
    }
    Vector2 view = GetViewSize();
    // The edge is half of what the content has beyond the view: 1500 in a view of 900 gives (1500
    // - 900) / 2 = 300. Content smaller than the view gets 0 and has no range to scroll.
    scrollEdge_.x = horizontal ? std::max(0.0f, (size.x - view.x) / 2) : 0;
    scrollEdge_.y = vertical ? std::max(0.0f, (size.y - view.y) / 2) : 0;
    // The content's rect ends at the view's size; only the edges keep its extent.
    if (contentTransform) SetSize(contentTransform, view);
}

Vector2 UiScrollView::GetContentSize() const {
    return SizeOf(contentTransform);
}

// Places the content at one corner of its range: edges of (200, 300) give (200, -300).
void UiScrollView::SetContentLocalPosition() {
    SetContentLocalPosition({scrollEdge_.x, -scrollEdge_.y});
}

// Sets the position as given, without the limit to the edges that SetContentOffset applies.
void UiScrollView::SetContentLocalPosition(Vector2 position) {
    if (contentTransform) contentTransform->SetLocalPosition(position);
}

Vector2 UiScrollView::CalculateOffset(Vector2 p) const {
    return OffsetBeyondEdge(p, scrollEdge_, horizontal, vertical);
}

void UiScrollView::SetContentOffset(Vector2 offset, bool animated, float aniTime, engine::tween::Ease ease) {
    if (!contentTransform) return;
    // Taking off the part beyond the edge limits the target: with an edge of 300, a request for
    // 350 is 50 too far and ends at 300.
    Vector2 target = offset - CalculateOffset(offset);
    if (!animated) {
        contentTransform->SetLocalPosition(target);
        TellEndScrolling();
        return;
    }
    // The view may be gone when the tween completes, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<UiScrollView> self(this);
    MoveLocal(contentTransform, target, aniTime)->SetEase(ease).OnComplete([self] {
        if (auto* v = self.Get()) v->TellEndScrolling();
    });
}

Vector2 UiScrollView::GetContentOffset() const {
    return contentTransform ? contentTransform->LocalPosition() : Vector2{};
}

// Null and duplicate listeners are turned away here, which lets the drag loops call each entry
// unchecked and once per event.
void UiScrollView::AddDragDelegate(IScrollViewDrag* listener) {
    if (listener && std::find(dragDelegates_.begin(), dragDelegates_.end(), listener) == dragDelegates_.end())
        dragDelegates_.push_back(listener);
}
void UiScrollView::RemoveDragDelegate(IScrollViewDrag* listener) {
    std::erase(dragDelegates_, listener);
}
void UiScrollView::AddScrollHandler(IScrollHandler* handler) {
    if (handler &&
        std::find(scrollHandlers_.begin(), scrollHandlers_.end(), handler) == scrollHandlers_.end())
        scrollHandlers_.push_back(handler);
}
void UiScrollView::RemoveScrollHandler(IScrollHandler* handler) {
    std::erase(scrollHandlers_, handler);
}

void UiScrollView::TellEndScrolling() {
    // Works on a copy, so a handler may add or remove handlers while being told. One removed
    // during the round is still called in it.
    auto handlers = scrollHandlers_;
    for (auto* h : handlers)
        if (h) h->ScrollViewDidEndScrolling();
}

void UiScrollView::SetEnableListenOtherScrollView() {
    using Basic::EventBus::EventBus;
    // A second registration would make this view handle each relayed drag twice.
    if (listening_) return;
    listening_ = true;
    EventBus::AddListener(UIScrollViewDragHelper::StartDragEvent, {this, &UiScrollView::OnRelayedBegin});
    EventBus::AddListener(UIScrollViewDragHelper::OnDragEvent, {this, &UiScrollView::OnRelayedDrag});
    EventBus::AddListener(UIScrollViewDragHelper::EndDragEvent, {this, &UiScrollView::OnRelayedEnd});
}

void UiScrollView::OnDestroy() {
    using Basic::EventBus::EventBus;
    // The bus was given a pointer to this view, so the same three pairs must be removed before the
    // view goes away.
    if (!listening_) return;
    EventBus::RemoveListener(UIScrollViewDragHelper::StartDragEvent, {this, &UiScrollView::OnRelayedBegin});
    EventBus::RemoveListener(UIScrollViewDragHelper::OnDragEvent, {this, &UiScrollView::OnRelayedDrag});
    EventBus::RemoveListener(UIScrollViewDragHelper::EndDragEvent, {this, &UiScrollView::OnRelayedEnd});
}

void UiScrollView::OnRelayedBegin(Basic::EventBus::EventParam* param) {
    if (auto* e = EventOf(param)) OnBeginDrag(*e);
}
void UiScrollView::OnRelayedDrag(Basic::EventBus::EventParam* param) {
    if (auto* e = EventOf(param)) OnDrag(*e);
}
void UiScrollView::OnRelayedEnd(Basic::EventBus::EventParam* param) {
    if (auto* e = EventOf(param)) OnEndDrag(*e);
}

// The mask is tested with the press position, not the current one, so a drag that began inside
// goes on when the pointer leaves the mask.
bool UiScrollView::Refused(const engine::ui::PointerEventData& event) const {
    return !EnableScroll || (scrollsMask && !scrollsMask->IsInMask(event));
}

bool UiScrollView::CheckNeedBlockDrag(Vector2, Vector2) {
    return false;
}

void UiScrollView::OnBeginDrag(engine::ui::PointerEventData& event) {
    // Relayed before the refusal test, so followers also receive drags that this view itself turns
    // down.
    if (triggerOther) UIScrollViewDragHelper::TriggerStartDrag(event);
    if (Refused(event)) return;
    UiDragDirectionController::OnBeginDrag(event);
    isBlockDrag_ = false;
    // OnDrag works from these two starting points rather than from the previous event, so
    // rubber-band corrections do not add up from one event to the next.
    dragBeginPointerPosition_ = event.position;
    dragBeginContentPosition_ = GetContentOffset();
    isDrag = true;
    auto listeners = dragDelegates_;
    for (auto* l : listeners) l->OnScrollViewBeginDrag(event.position);
}

void UiScrollView::OnDrag(engine::ui::PointerEventData& event) {
    using Dir = UiDragDirectionController::DragDirection;
    if (triggerOther) UIScrollViewDragHelper::TriggerOnDrag(event);
    if (Refused(event) || !contentTransform) return;
    UiDragDirectionController::OnDrag(event);
    Dir d = UiDragDirectionController::CurrentDragDirection();
    // Nothing moves until the direction is known; after that a horizontal view ignores vertical
    // drags, and a vertical view horizontal ones.
    if (d == Dir::Unknown || (d == Dir::Vertical && horizontal) || (d == Dir::Horizontal && vertical)) return;
    // Pointer pixels are turned into content units: at 2 pixels per unit, a pointer 100 pixels
    // from its start moves the content by 50.
    Vector2 p = dragBeginContentPosition_ +
                (event.position - dragBeginPointerPosition_) * (1 / PixelsPerContentUnit(contentTransform));
    // Asked again on each drag event with the target before rubber-banding, so a block can lift
    // while the same drag goes on.
    isBlockDrag_ = CheckNeedBlockDrag(dragBeginContentPosition_, p);
    if (isBlockDrag_) return;
    Vector2 o = CalculateOffset(p);
    Vector2 view = GetViewSize();
    // Beyond an edge the content is held back from the pointer by RubberDelta of the excess. An
    // axis that does not scroll is pinned to 0.
    float x = horizontal ? p.x - RubberDelta(o.x, view.x) : 0;
    float y = vertical ? p.y - RubberDelta(o.y, view.y) : 0;
    contentTransform->SetLocalPosition({x, y});
    auto listeners = dragDelegates_;
    for (auto* l : listeners) l->OnScrollViewDragging(event.position);
}

void UiScrollView::OnEndDrag(engine::ui::PointerEventData& event) {
    if (triggerOther) UIScrollViewDragHelper::TriggerEndDrag(event);
    if (Refused(event) || !UiDragDirectionController::IsDirectionValid(vertical, horizontal) || isBlockDrag_)
        return;
    isDrag = false;
    Vector2 pos = GetContentOffset();
    // Distance beyond the edge counts twice, once in pos and once in the added offset. With
    // ContentValue 300 and an edge of 0, a vertical view at -60 gives -120, which is past -100 and
    // so a PullDown.
    float a = pos.y + CalculateOffset(pos).y;
    if (a < -ContentValue / 3)
        DragType = UiScrollViewDragType::PullDown;
    else if (a > ContentValue / 3)
        DragType = UiScrollViewDragType::PullUp;
    auto listeners = dragDelegates_;
    for (auto* l : listeners) l->OnScrollViewEndDrag(event.position);
    // With hardly any speed there is no glide to wait for, so the handlers are told now; otherwise
    // Step tells them when the glide ends.
    if (std::fabs(velocity_.x) + std::fabs(velocity_.y) <= 0.1f) TellEndScrolling();
    DragType = UiScrollViewDragType::None;
    UiDragDirectionController::OnEndDrag(event);
}

void UiScrollView::LateUpdate() {
    Step(static_cast<float>(engine::Time::DeltaTime()));
}

void UiScrollView::Step(float dt) {
    // Time must have passed, because the speed sample below divides by dt.
    if (!EnableInertia || !contentTransform || dt <= 0) return;
    Vector2 pos = GetContentOffset();
    Vector2 o = CalculateOffset(pos);
    auto sum = [](Vector2 v) { return std::fabs(v.x) + std::fabs(v.y); };
    if (!isDrag && (sum(o) > 0.1f || sum(velocity_) > 0.1f)) {
        Vector2 p = pos;
        // Raising the rate to dt makes the slowing independent of the frame rate: a speed of 1000
        // falls to about 387 after half a second and to 150 after a whole one.
        float decay = std::pow(DecelerationRate, dt);
        for (int axis = 0; axis < 2; ++axis) {
            if (o[axis] != 0) {
                // An axis beyond its edge is drawn towards the edge, at p - o, while the other
                // axis may still glide freely.
                p[axis] = Damp(p[axis], p[axis] - o[axis], velocity_[axis], Elasticity, dt);
            } else {
                velocity_[axis] *= decay;
                if (std::fabs(velocity_[axis]) < 0.01f) velocity_[axis] = 0;
                p[axis] += velocity_[axis] * dt;
            }
        }
        // The step in which the speed drops to 0.1 or less leaves the content where it is and
        // reports the end instead.
        if (sum(velocity_) > 0.1f)
            contentTransform->SetLocalPosition(p);
        else
            TellEndScrolling();
    }
    if (isDrag) {
        Vector2 measured = (GetContentOffset() - lastPosition_) * (1 / dt);
        // Blends each sample in, so one uneven frame does not decide the release speed. At 60
        // frames a second t is about 0.67; from a dt of 0.025 upwards it is 1 and the sample
        // replaces the old speed.
        float t = std::clamp(dt * 40, 0.0f, 1.0f);
        velocity_ = velocity_ + (measured - velocity_) * t;
    }
    // Recorded outside drags too, so the first sample of a new drag covers one step and not the
    // whole time since the last drag.
    lastPosition_ = GetContentOffset();
}

}  // namespace Corvane::UI
