/*
 * Moves a content rect under a viewport by drag, inertia, spring or tween. Positions are measured
 * between centres, so SetContentSize derives a symmetric range, scrollEdge_, from the content size
 * and the cached view size; Init or RefreshViewSize must have cached that size first. The drag
 * handlers place the content, while Step measures its speed during the drag and lets it run out
 * afterwards. Moves by drag, Step or SetContentOffset call UpdatePosition before telling the
 * position listeners. The drag flag and the deceleration rate are shared by all views.
 */
#include "ui_kit/scroll/base_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/scroll_tween.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view_drag_helper.h"

namespace Corvane::UI {

namespace {

// One flag for all views: while it is set, Step gives no view inertia or spring-back.
bool isDrag = false;
// The share of speed left after one second: at 0.008 a speed of 100 falls to 0.8.
float decelerationRate = 0.008f;

engine::Routine DelayedLayout(BaseScrollView* view, std::function<void()> layout) {
    co_yield engine::NextFrame;
    if (view) layout();
}

}  // namespace

bool BaseScrollView::IsDrag() {
    return isDrag;
}
void BaseScrollView::SetIsDrag(bool drag) {
    isDrag = drag;
}
float BaseScrollView::DecelerationRate() {
    return decelerationRate;
}
void BaseScrollView::SetDecelerationRate(float rate) {
    decelerationRate = rate;
}

RectTransform* BaseScrollView::Viewport() const {
    return scrollRenderer ? scrollRenderer : dynamic_cast<RectTransform*>(GetTransform());
}

void BaseScrollView::Awake() {
    Init();
    if (enableAutoLayoutDelay) StartRoutine(DelayedLayout(this, [this] { AutoLayout(); }));
}

// Runs from both Awake and Start. The layouts and the content lookup happen the first time only,
// while the view size is taken on each call.
void BaseScrollView::Init() {
    if (!hasInit_) {
        AutoLayout();
        TopAutoLayout();
        LookUpContent();
        hasInit_ = true;
    }
    cachedViewSize_ = SizeOf(Viewport());
}

namespace {

using Infrastructure::Layout::LayoutControl;

// The mask's rect when it is not the viewport itself.
RectTransform* MaskRectOf(UiScrollMask* mask, RectTransform* view) {
    auto* rect = mask ? dynamic_cast<RectTransform*>(mask->GetTransform()) : nullptr;
    // Null also when the mask sits on the viewport, so callers do not size or move the same rect
    // twice.
    return rect == view ? nullptr : rect;
}

}  // namespace

// Stretches the viewport's height by the scene's layout ratio. The delayed second layout scales
// the designed height again rather than the already stretched one.
void BaseScrollView::AutoLayout() {
    if (dontAutoLayout) return;
    RectTransform* view = Viewport();
    if (!view) return;
    const Vector2 size = SizeOf(view);
    if (designedHeight_ < 0) designedHeight_ = size.y;
    const float height = LayoutControl::GetLayoutY(designedHeight_);
    // The engine clips by the mask's rect, so the mask takes the new size rather than a scale.
    if (auto* mask = MaskRectOf(scrollsMask, view)) SetSize(mask, {size.x, height});
    SetSize(view, {size.x, height});
}

// Stretches the view down to the screen's bottom, its top edge kept at its designed distance
// below the screen's top; on a short screen without a top inset the top moves up by TopOffset.
void BaseScrollView::TopAutoLayout() {
    if (!TopOffsetLayout) return;
    RectTransform* view = Viewport();
    auto* own = dynamic_cast<RectTransform*>(GetTransform());
    if (!view || !own) return;
    Vector2 size = SizeOf(view);
    float y = own->LocalPosition().y;
    // Distance from the standard screen's top to the view's top edge. With a standard height of
    // 20, a view 10 high at y 2 has its top at 7, so the gap is 3.
    float gap = LayoutControl::GetStandardHeight() / 2 - (size.y / 2 + y);
    if (LayoutControl::GetSafeArea().Top == 0 && LayoutControl::IsShortScreen()) gap -= TopOffset;
    const float screenHeight = LayoutControl::GetScreenSize().y;
    float c = screenHeight - gap;
    if (auto* mask = MaskRectOf(scrollsMask, view)) {
        mask->SetLocalPosition({0, 0});
        SetSize(mask, {size.x, c});
    }
    SetSize(view, {size.x, c});
    // Continuing with a gap of 3 on a screen 24 high: the view becomes 21 high and its centre goes
    // to 10.5 - 12 = -1.5, which puts the bottom at -12, the screen's edge, and the top at 9.
    own->SetLocalPosition({own->LocalPosition().x, c / 2 - screenHeight / 2});
}

// Falls back to the first child when no content is assigned. SetContentSize calls it again, so a
// child added after Init is still found.
void BaseScrollView::LookUpContent() {
    if (contentTransform) return;
    auto* go = GetGameObject();
    if (go && go->ChildCount() > 0)
        contentTransform = dynamic_cast<RectTransform*>(go->Child(0)->GetTransform());
}

void BaseScrollView::RefreshViewSize() {
    cachedViewSize_ = SizeOf(Viewport());
}

void BaseScrollView::SetContentSize(Vector2 size) {
    LookUpContent();
    if (!contentTransform) return;
    Vector2 old = SizeOf(contentTransform);
    // OnDrag measures from the start position, so that moves by half the growth: content growing
    // from 10 to 14 lowers it by 2, which keeps the top edge in place under the finger.
    if (isDrag) dragBeginContentPosition_ = dragBeginContentPosition_ + (size - old) * -0.5f;
    SetSize(contentTransform, size);
    Vector2 content = SizeOf(contentTransform);
    // Half the excess to either side: content of 14 in a view of 10 may move from -2 to 2. Content
    // smaller than the view gets 0 and has no range.
    scrollEdge_.x = horizontal ? std::max(0.0f, (content.x - cachedViewSize_.x) / 2) : 0;
    scrollEdge_.y = vertical ? std::max(0.0f, (content.y - cachedViewSize_.y) / 2) : 0;
}

Vector2 BaseScrollView::GetContentSize() const {
    return SizeOf(contentTransform);
}

void BaseScrollView::SetContentLocalPosition() {
    if (!contentTransform) return;
    // The start of the content: the lowest y lines up its top edge with the view's, the greatest x
    // its left edge.
    contentTransform->SetLocalPosition({scrollEdge_.x, -scrollEdge_.y});
    NotifyPosition();
}

// Callers subtract the result to get back into range: with an edge of 2, a position of 5 is 3
// beyond and returns to 2.
Vector2 BaseScrollView::CalculateOffset(Vector2 p) const {
    return OffsetBeyondEdge(p, scrollEdge_, horizontal, vertical);
}

void BaseScrollView::SetContentOffset(Vector2 offset, bool animated, float aniTime, engine::tween::Ease ease,
                                      const engine::anim::AnimationCurve* animationCurve) {
    if (!contentTransform) return;
    Vector2 target = offset - CalculateOffset(offset);
    if (!animated) {
        contentTransform->SetLocalPosition(target);
        UpdatePosition();
        NotifyPosition();
        return;
    }
    // A tween still running would keep pulling the content towards its old target.
    StopTweens(contentTransform);
    auto t = MoveLocal(contentTransform, target, aniTime);
    if (animationCurve)
        t->SetEase(*animationCurve);
    else
        t->SetEase(ease);
    // The tween may outlive the view, so the callback holds a reference it can test instead of a
    // bare this.
    engine::Ref<BaseScrollView> self(this);
    t->OnUpdate([self] {
        if (auto* v = self.Get()) {
            v->UpdatePosition();
            v->NotifyPosition();
        }
    });
}

Vector2 BaseScrollView::CurrentRawContentOffset() const {
    return contentTransform ? contentTransform->LocalPosition() : Vector2{};
}

float BaseScrollView::CurrentUnifiedOffset() const {
    return GetUnifiedPositionForContent(CurrentRawContentOffset().y);
}

// Turns a centred position into the distance scrolled from the top. With a view of 10 and
// ContentHeight 14, the top position -2 gives 7 - 2 - 5 = 0 and the bottom position 2 gives 4,
// equal to MaxOffset. ContentHeight is the owner's to set; SetContentSize does not change it.
float BaseScrollView::GetUnifiedPositionForContent(float position) const {
    float h = cachedViewSize_.y;
    float l = std::max(h, ContentHeight);
    return l / 2 + position - h / 2;
}

float BaseScrollView::MaxOffset() const {
    float h = cachedViewSize_.y;
    return std::max(h, ContentHeight) - h;
}

// Ends drag and inertia only: a tween from SetContentOffset runs on, and content beyond its edge
// still springs back.
void BaseScrollView::StopScroll() {
    velocity_ = {};
    isDrag = false;
}

// Null and repeated listeners are ignored, so each is told once per move. Listeners are not owned
// and must be removed before they are destroyed.
void BaseScrollView::AddPositionChangeDelegate(IBaseScrollViewPositionChange* listener) {
    if (listener &&
        std::find(positionDelegates_.begin(), positionDelegates_.end(), listener) == positionDelegates_.end())
        positionDelegates_.push_back(listener);
}
void BaseScrollView::RemovePositionChangeDelegate(IBaseScrollViewPositionChange* listener) {
    std::erase(positionDelegates_, listener);
}
void BaseScrollView::AddDragDelegate(IBaseScrollViewDrag* listener) {
    if (listener && std::find(dragDelegates_.begin(), dragDelegates_.end(), listener) == dragDelegates_.end())
        dragDelegates_.push_back(listener);
}
void BaseScrollView::RemoveDragDelegate(IBaseScrollViewDrag* listener) {
    std::erase(dragDelegates_, listener);
}

void BaseScrollView::NotifyPosition() {
    // Walks the live list, so a listener must not add or remove position listeners from this
    // callback.
    for (auto* l : positionDelegates_) l->OnScrollViewContentPositionChange();
}

bool BaseScrollView::Refused(const engine::ui::PointerEventData& event) const {
    return !EnableScroll || (scrollsMask && !scrollsMask->IsInMask(event));
}

void BaseScrollView::OnBeginDrag(engine::ui::PointerEventData& event) {
    // Passed on before the checks, so the helper gets the event even when this view refuses it.
    if (TriggerOther) UIScrollViewDragHelper::TriggerStartDrag(event);
    if (Refused(event)) return;
    UiDragDirectionController::OnBeginDrag(event);
    // OnDrag works from these two start points rather than from the previous event, so the rubber
    // resistance does not build up from one event to the next.
    dragBeginPointerPosition_ = event.position;
    dragBeginContentPosition_ = CurrentRawContentOffset();
    isDrag = true;
    for (auto* l : dragDelegates_) l->OnScrollViewBeginDrag(event.position);
}

void BaseScrollView::OnDrag(engine::ui::PointerEventData& event) {
    using Dir = UiDragDirectionController::DragDirection;
    if (TriggerOther) UIScrollViewDragHelper::TriggerOnDrag(event);
    if (Refused(event) || !contentTransform) return;
    UiDragDirectionController::OnDrag(event);
    Dir d = UiDragDirectionController::CurrentDragDirection();
    if (d == Dir::Unknown || (d == Dir::Vertical && horizontal) || (d == Dir::Horizontal && vertical)) return;
    // Pointer pixels become content units: at 100 pixels per unit, a finger 50 pixels from its
    // start moves the content by 0.5.
    Vector2 p = dragBeginContentPosition_ +
                (event.position - dragBeginPointerPosition_) * (1 / PixelsPerContentUnit(contentTransform));
    // Beyond the edge, part of the excess is taken back so that the content lags behind the
    // finger. EnableOverScroll governs the vertical axis alone, which stops dead at the edge when
    // it is off.
    Vector2 o = CalculateOffset(p);
    float x = horizontal ? p.x - RubberDelta(o.x, cachedViewSize_.x) : 0;
    float y = 0;
    if (vertical) {
        if (EnableOverScroll)
            y = p.y - RubberDelta(o.y, cachedViewSize_.y);
        else
            y = std::clamp(p.y, -scrollEdge_.y, scrollEdge_.y);
    }
    contentTransform->SetLocalPosition({x, y});
    for (auto* l : dragDelegates_) l->OnScrollViewDragging(event.position);
    UpdatePosition();
    NotifyPosition();
}

void BaseScrollView::OnEndDrag(engine::ui::PointerEventData& event) {
    if (TriggerOther) UIScrollViewDragHelper::TriggerEndDrag(event);
    if (Refused(event) || !UiDragDirectionController::IsDirectionValid(vertical, horizontal)) return;
    isDrag = false;
    for (auto* l : dragDelegates_) l->OnScrollViewEndDrag(event.position);
    // The next drag has to settle its own direction before it can move anything.
    UiDragDirectionController::SetCurrentDragDirection(UiDragDirectionController::DragDirection::Unknown);
}

void BaseScrollView::LateUpdate() {
    Step(static_cast<float>(engine::Time::DeltaTime()));
}

void BaseScrollView::Step(float dt) {
    // A dt of zero would also break the division by dt further down.
    if (!EnableInertia || !contentTransform || dt <= 0) return;
    Vector2 pos = CurrentRawContentOffset();
    Vector2 o = CalculateOffset(pos);
    if (!isDrag && (!IsZero(o) || !IsZero(velocity_))) {
        Vector2 p = pos;
        for (int axis = 0; axis < 2; ++axis) {
            if (o[axis] != 0) {
                // Beyond its edge an axis is drawn towards p minus o, which is the edge itself; an
                // axis within its range coasts instead.
                p[axis] = Damp(p[axis], p[axis] - o[axis], velocity_[axis], Elasticity, dt);
            } else {
                // Raising the rate to dt makes the speed left after a second the same at any frame
                // rate. The cut-off below 0.01 ends the coasting, which would otherwise creep on
                // and keep notifying listeners.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 0.01f) velocity_[axis] = 0;
                p[axis] += velocity_[axis] * dt;
            }
        }
        if (!IsZero(velocity_)) {
            if (!EnableOverScroll && (p.y < -scrollEdge_.y || p.y > scrollEdge_.y)) return;
            contentTransform->SetLocalPosition(p);
            UpdatePosition();
            NotifyPosition();
        }
    }
    if (isDrag) {
        Vector2 measured = (CurrentRawContentOffset() - lastPosition_) * (1 / dt);
        // At 60 frames per second the new speed counts for about 0.67; from 0.025 seconds upwards
        // it is taken whole. The blend evens out uneven pointer events before the speed is used
        // for inertia.
        float t = std::clamp(dt * 40, 0.0f, 1.0f);
        velocity_ = velocity_ + (measured - velocity_) * t;
    }
    // Kept current outside drags too, so the first speed measured in a drag covers one frame's
    // movement and not everything since the last drag.
    lastPosition_ = CurrentRawContentOffset();
}

}  // namespace Corvane::UI
