/*
 * Lays out section pages in a row and moves the scroll content so that one of them is centred.
 * Drags, tab taps and resets all end in ChangePageToIndex, which announces the change, moves the
 * content at once or with a tween, and then reports the arrival. targetIndex_ is set while a move
 * is under way and curPageIndex_ changes when it ends, so the two differ in between. Update
 * samples the content's speed during a drag, and the end of the drag uses it.
 */
#include "ui_kit/scroll/ui_section_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/event_bus/event_bus.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "ui_kit/scroll/scroll_tween.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"

namespace Corvane::UI {

// Accepts angles near the horizontal, with uneven limits. With 15 and 45 degrees these are below
// 15, between 165 and 225, and above 315, so 340 passes and 20 does not. A horizontal move under
// 0.1 is refused before the angle is worked out.
bool UiSectionViewScrollView::IsAngleValid(Vector2 begin, Vector2 end) {
    if (std::fabs(end.x - begin.x) < 0.1f) return false;
    float a = DragAngle(end.x - begin.x, end.y - begin.y);
    return a < PositiveYAxisAngle || (a > 180 - PositiveYAxisAngle && a < 180 + NegativeYAxisAngle) ||
           a > 360 - NegativeYAxisAngle;
}

void UiSectionViewUtil::Log(const std::string& msg) {
    engine::Debug::Log("SectionView -- " + msg);
}

void UiSectionViewUtil::LogError(const std::string& msg) {
    engine::Debug::LogError("SectionView -- " + msg);
}

namespace {

// The screen's width in the content's units: more than a standard page on a screen wider than
// the standard one, where a page's neighbours would otherwise show beside it.
float VisibleWidth(const RectTransform* content) {
    // Climbs from the content to the nearest object with a canvas, then measures that canvas's
    // root.
    engine::ui::Canvas* root = nullptr;
    for (auto* g = content ? content->GetGameObject() : nullptr; g && !root; g = g->Parent())
        if (auto* canvas = g->GetComponent<engine::ui::Canvas>()) root = canvas->RootCanvas();
    auto* rootRect = root ? dynamic_cast<const RectTransform*>(root->GetTransform()) : nullptr;
    if (!rootRect) return 0;
    // World length of one content unit along x. A root 2400 world units wide at 2 per unit gives
    // 1200.
    const float perUnit = content->TransformPoint({1, 0}).x - content->TransformPoint({0, 0}).x;
    // A collapsed or mirrored content has no usable scale; 0 lets the caller's max pick the
    // standard width.
    if (!(perUnit > 0)) return 0;
    const auto corners = rootRect->GetWorldCorners();
    return (corners[2].x - corners[0].x) / perUnit;
}

}  // namespace

void UiSectionView::Init(std::vector<UiSectionViewData> meta, int selectIndex) {
    sectionViewDatas_ = std::move(meta);
    float pw = kStandardWidth;
    float ph = kStandardHeight;
    if (auto* own = dynamic_cast<RectTransform*>(GetTransform())) SetSize(own, {pw, ph});
    int n = static_cast<int>(sectionViewDatas_.size());
    // Without a scroll view initFinished_ stays false, so SelectIndex and ResetScrollPosition do
    // nothing.
    if (!uiScrollView) return;
    uiScrollView->SetEnableListenOtherScrollView();
    uiScrollView->AddDragDelegate(this);
    uiScrollView->EnableInertia = false;
    auto* content = uiScrollView->GetContentTransform();
    // Pages keep the standard width; their slots are as wide as the screen.
    const float slot = std::max(pw, VisibleWidth(content));
    uiScrollView->SetContentSize({slot * static_cast<float>(n), ph});
    uiScrollView->SetContentLocalPosition();
    for (int i = 0; i < n; ++i) {
        const auto& data = sectionViewDatas_[i];
        UiSectionPage* page =
            data.SectionPrefab && content ? data.SectionPrefab(content->GetGameObject()) : nullptr;
        // Slots are centred on the content's origin. Three slots of 1000 put the pages at -1000, 0
        // and 1000, and the content positions that centre them are 1000, 0 and -1000.
        float x = -slot * (static_cast<float>(n) / 2 - 0.5f) + slot * static_cast<float>(i);
        if (page) {
            page->PageName = data.BarText;
            page->OnInit();
            if (auto* r = dynamic_cast<RectTransform*>(page->GetTransform())) r->SetLocalPosition({x, 0});
        }
        // A null page is stored as well, so that indexes match the sections and pagePosList_.
        sectionPages_.push_back(page);
        pagePosList_.push_back({-x, 0});
    }
    uiScrollView->EnableScroll = n > 1;
    // Runs before initFinished_ is set, so a SelectIndex call from a listener of this first change
    // is ignored.
    ChangePageToIndex(selectIndex, 0, false, ChangeReasonInit);
    initFinished_ = true;
}

void UiSectionView::Update() {
    auto* content = ScrollContentTransform();
    if (!content) return;
    Vector2 pos = content->LocalPosition();
    float dt = static_cast<float>(engine::Time::DeltaTime());
    if (isDragging_ && dt > 0) {
        // Smooths the speed over frames: a frame of 1/60 s takes in two thirds of the new sample,
        // and from 25 ms on the new sample replaces the old value.
        float t = std::clamp(dt * 40, 0.0f, 1.0f);
        velocity_ = velocity_ + ((pos - lastPosition_) * (1 / dt) - velocity_) * t;
    }
    lastPosition_ = pos;
    Vector2 world = content->TransformPoint({});
    Basic::EventBus::EventBus::Trigger(ScrollEvent, Basic::EventBus::GenericEventParam<Vector2>(world));
}

void UiSectionView::OnScrollViewBeginDrag(Vector2 position) {
    isDragging_ = true;
    dragBeginPos_ = position;
    // Cleared so that the speed of an earlier drag cannot turn the page at the end of this one.
    velocity_ = {};
}

void UiSectionView::OnScrollViewEndDrag(Vector2 position) {
    isDragging_ = false;
    CheckToMovePage(position.x - dragBeginPos_.x, velocity_.x, ChangeReasonDrag, true);
}

// A drag turns the page if it is fast enough or covers half a page. With a page 1000 pixels wide,
// a slow drag of -300 stays and one of -600 goes to the next page. The direction comes from the
// sign of the distance, not of the speed. Staying still calls ChangePageToIndex, which moves the
// content back without firing page hooks.
void UiSectionView::CheckToMovePage(float dragDelta, float velocityDelta, const std::string& reason,
                                    bool needAnim) {
    float w = static_cast<float>(kStandardWidth * PixelsPerUnit());
    float percent = dragDelta / w;
    int direction = 0;
    if (std::fabs(dragDelta) > 0.01f &&
        (std::fabs(velocityDelta) >= VelocityThreshold || std::fabs(percent) >= ScrollThreshold))
        direction = percent > 0 ? -1 : 1;
    // During a move the step counts from the page being moved to, so quick swipes add up.
    int base = targetIndex_ != InvalidIndex ? targetIndex_ : curPageIndex_;
    int n = static_cast<int>(sectionPages_.size());
    int next = std::clamp(base + direction, 0, std::max(0, n - 1));
    // A drag past a section without a page springs back.
    if (Valid(next) && !sectionPages_[next]) next = base;
    char text[256];
    std::snprintf(
        text, sizeof text,
        "CheckToMovePage dragDelta:%g dragPercent:%.2f velocityDelta:%.2f curIndex:%d _targetIndex:%d "
        "direction:%d nextIndex:%d reason:%s",
        dragDelta, percent, velocityDelta, curPageIndex_, targetIndex_, direction, next, reason.c_str());
    UiSectionViewUtil::Log(text);
    ChangePageToIndex(next, dragDelta, needAnim, reason);
}

// The part already dragged shortens the move: 250 of 1000 pixels leaves 0.375 s of the default
// 0.5. Moves not caused by a drag pass 0 and take the full time.
float UiSectionView::GetAnimDuration(float dragDelta) const {
    if (dragDelta == 0) return moveAnimTime;
    float w = kStandardWidth * PixelsPerUnit();
    return moveAnimTime * (1 - std::fabs(dragDelta) / w);
}

void UiSectionView::ChangePageToIndex(int index, float dragDelta, bool needAnim, const std::string& reason) {
    if (!Valid(index) || index == targetIndex_) return;
    // A section without a page is refused once some page is current; the first selection may still
    // land on one.
    if (!sectionPages_[index] && Valid(curPageIndex_)) return;
    auto* content = ScrollContentTransform();
    // The interrupted move still owes its did-change. Sending it first keeps will and did calls
    // paired and curPageIndex_ right for the new move.
    if (targetIndex_ != InvalidIndex) {
        StopTweens(content);
        DidChangeToIndex(targetIndex_, targetIndexChangeReason_);
    }
    // Set before the listeners run, so a call from one of them for the same index returns at the
    // top.
    targetIndex_ = index;
    targetIndexChangeReason_ = reason;
    WillChangeToIndex(index, reason);
    Vector2 p = pagePosList_[index];
    if (needAnim && content) {
        // The tween may outlive the view, so its end goes through a reference that is checked
        // first.
        engine::Ref<UiSectionView> self(this);
        MoveLocal(content, p, GetAnimDuration(dragDelta))
            ->SetEase(engine::tween::Ease::OutCubic)
            .OnComplete([self, index, reason] {
                auto* v = self.Get();
                if (!v) return;
                v->DidChangeToIndex(index, reason);
                v->targetIndex_ = InvalidIndex;
            });
    } else {
        if (content) content->SetLocalPosition(p);
        DidChangeToIndex(index, reason);
        targetIndex_ = InvalidIndex;
    }
}

void UiSectionView::WillChangeToIndex(int index, const std::string& reason) {
    if (!Valid(index) || index == curPageIndex_) return;
    OnPageWillChangeToIndex(index, reason);
    if (Valid(curPageIndex_) && sectionPages_[curPageIndex_]) sectionPages_[curPageIndex_]->WillDisappear();
    if (sectionPages_[index]) sectionPages_[index]->WillAppear();
}

void UiSectionView::DidChangeToIndex(int index, const std::string& reason) {
    if (!Valid(index) || index == curPageIndex_) return;
    if (Valid(curPageIndex_) && sectionPages_[curPageIndex_]) sectionPages_[curPageIndex_]->DidDisappear();
    if (sectionPages_[index]) sectionPages_[index]->DidAppear();
    // Changed before the signal but after the hooks: listeners read the new index, the page hooks
    // still see the old one.
    curPageIndex_ = index;
    OnPageDidChangeToIndex(index, reason);
}

void UiSectionView::SelectIndex(int index, bool animated, const std::string& reason) {
    if (initFinished_) ChangePageToIndex(index, 0, animated, reason);
}

// A zero delta gives no direction, so the content jumps back to the current page; if a move is
// under way, it goes on.
void UiSectionView::ResetScrollPosition() {
    if (initFinished_) CheckToMovePage(0, 0, ChangeReasonReset, false);
}

int UiSectionView::CurSelectedIndex() const {
    return initFinished_ ? curPageIndex_ : 0;
}

const UiSectionViewData* UiSectionView::GetSectionViewData(int index) const {
    if (index < 0 || index >= static_cast<int>(sectionViewDatas_.size())) return nullptr;
    return &sectionViewDatas_[index];
}

RectTransform* UiSectionView::ScrollContentTransform() const {
    return uiScrollView ? uiScrollView->GetContentTransform() : nullptr;
}

}  // namespace Corvane::UI
