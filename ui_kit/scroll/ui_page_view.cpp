/*
 * Runs a looping pager by sliding one wide content rect behind a window. UpdateCells rebuilds the
 * cells, their positions and the indicators, then places the content on the first real page.
 * Drags, timer ticks and direct calls all lead to SetPageIndex, which jumps or tweens the content
 * and ends in Arrive, where wrap-around copies are swapped for real pages and listeners are told.
 * Indices there count the leading copy, so real pages run from 1 to n. Install the loader and call
 * Init before UpdateCells, since both loading and layout depend on them.
 */
#include "ui_kit/scroll/ui_page_view.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <limits>

#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui_kit/scroll/scroll_tween.h"

namespace Infrastructure::Component::UiPageView {

namespace {

// Shared by every page view, and by indicator groups that have no tempIndicator.
UiPageView::Loader loader;

RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<RectTransform*>(c->GetTransform()) : nullptr;
}

}  // namespace

void UiPageViewCell::Release() {
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject());
}

void UiPageViewIndicator::UpdateUi(bool isSelected) {
    // shown_ lets the first call through even when it asks for the default, unselected state;
    // otherwise the icons would keep whatever visibility they were created with.
    if (shown_ && isSelected == isSelected_) return;
    shown_ = true;
    isSelected_ = isSelected;
    if (selectedIcon) selectedIcon->SetActive(isSelected);
    if (nonSelectedIcon) nonSelectedIcon->SetActive(!isSelected);
}

void UiPageViewIndicator::Release() {
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject());
}

// Appends to indicators_, so Clean must come first on a rebuild, as UpdateCells does. With one
// page or none the group is hidden and stays empty.
void UiPageViewIndicatorGroup::UpdateUi(int count) {
    if (count <= 1) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    for (int i = 0; i < count; ++i) {
        UiPageViewIndicator* indicator = tempIndicator ? tempIndicator(GetGameObject()) : FromTemplate();
        if (!indicator) continue;
        // Centres the row on x = 0: three indicators at distance 0.6 land at -0.6, 0 and 0.6.
        if (auto* r = RectOf(indicator))
            r->SetLocalPosition(
                {-(static_cast<float>(count) / 2 - 0.5f) * distance + distance * static_cast<float>(i),
                 templateY});
        indicator->GetGameObject()->SetActive(true);
        indicator->UpdateUi(false);
        indicators_.push_back(indicator);
    }
}

UiPageViewIndicator* UiPageViewIndicatorGroup::FromTemplate() {
    if (indicatorTemplate.empty() || !loader) return nullptr;
    engine::GameObject* go = loader(indicatorTemplate, GetGameObject());
    return go ? go->GetComponent<UiPageViewIndicator>() : nullptr;
}

void UiPageViewIndicatorGroup::UpdateSelectedIndicator(int index) {
    // Also covers the hidden group of a single page, whose list is empty.
    if (index < 0 || index >= static_cast<int>(indicators_.size())) return;
    for (int i = 0; i < static_cast<int>(indicators_.size()); ++i) indicators_[i]->UpdateUi(i == index);
}

void UiPageViewIndicatorGroup::Clean() {
    for (auto* i : indicators_) i->Release();
    indicators_.clear();
}

void UiPageViewUtil::LogError(const std::string& msg) {
    Basic::Log::LogManager::LogFatal(msg, nullptr, "PageView", "P1");
}

void UiPageView::SetLoader(Loader l) {
    loader = std::move(l);
}

UiPageView* UiPageView::LoadUiPageView(engine::GameObject* parent) {
    engine::GameObject* go = loader ? loader(PrefabPath, parent) : nullptr;
    return go ? go->GetComponent<UiPageView>() : nullptr;
}

void UiPageView::Awake() {
    displayWindow_ = RectOf(this);
}

// Needs Awake to have run: without displayWindow_ the page size keeps its default, and every cell
// position is derived from that size.
void UiPageView::Init(float height, float interval, float widthOffset) {
    moveInterval = interval;
    if (displayWindow_) {
        Vector2 size{Corvane::UI::SizeOf(displayWindow_).x + widthOffset, height};
        Corvane::UI::SetSize(displayWindow_, size);
        pageSize_ = size;
    }
    if (uiScrollView) {
        // After a drag the snap move in SetPageIndex carries the content, so inertia must not move
        // it too.
        uiScrollView->EnableInertia = false;
        uiScrollView->AddDragDelegate(this);
    }
}

void UiPageView::UpdateCells(const std::vector<UiPageViewMeta>& originViewMetas, bool needHideExtraItem) {
    // Clean also resets the current index to -1 and ends the countdown, so the SetPageIndex call
    // below reports page 0 again and the countdown can restart.
    Clean();
    std::vector<UiPageViewMeta> metas = originViewMetas;
    int n = static_cast<int>(metas.size());
    originMetasCount_ = n;
    if (uiScrollView) uiScrollView->EnableScroll = n > 1;
    // Pages A, B, C become C, A, B, C, A, with the copies at indices 0 and 4. A single page also
    // gets two copies, but scrolling is off for it.
    if (n > 0) {
        metas.insert(metas.begin(), originViewMetas.back());
        metas.push_back(originViewMetas.front());
    }
    extendLeftIndex_ = 0;
    extendRightIndex_ = n + 1;
    if (uiScrollView) {
        uiScrollView->SetContentSize({pageSize_.x * static_cast<float>(metas.size()), pageSize_.y});
        uiScrollView->SetContentLocalPosition();
    }
    if (indicatorGroup) indicatorGroup->UpdateUi(n);
    UpdateScrollViewCells(metas);
    if (n == 0) return;
    SetPageIndex(1, false);
    StartAutoMoveCountDown();
    // Subscribes once however often the cells are rebuilt; Release and OnDestroy undo it.
    if (!ticking_) {
        GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, {this, &UiPageView::TimerTick});
        ticking_ = true;
    }
    // The hidden copies come back with DidShow.
    if (needHideExtraItem && pageViewCells_.size() >= 2) {
        pageViewCells_.front()->GetGameObject()->SetActive(false);
        pageViewCells_.back()->GetGameObject()->SetActive(false);
    }
}

void UiPageView::UpdateScrollViewCells(const std::vector<UiPageViewMeta>& viewMetas) {
    auto* content = uiScrollView ? uiScrollView->GetContentTransform() : nullptr;
    float m = static_cast<float>(viewMetas.size());
    for (std::size_t i = 0; i < viewMetas.size(); ++i) {
        // Caught per page, so one that fails to load or set up is logged and the rest are still
        // built.
        try {
            UiPageViewCell* cell =
                GetPageCell(viewMetas[i].PrefabPath, content ? content->GetGameObject() : nullptr);
            if (!cell) throw std::runtime_error("no page cell at " + viewMetas[i].PrefabPath);
            // Set up while hidden, so the cell shows only once it is complete.
            cell->GetGameObject()->SetActive(false);
            // Positions are centred on the content: five cells of width 10 sit at -20, -10, 0, 10
            // and 20.
            Vector2 pos{-(m / 2 - 0.5f) * pageSize_.x + pageSize_.x * static_cast<float>(i), 0};
            if (auto* r = RectOf(cell)) r->SetLocalPosition(pos);
            pageInScrollContentPosList_.push_back(pos);
            UiPageViewUtil::Log("CalculatePagePos page" + std::to_string(i) + " pos: (" +
                                std::to_string(pos.x) + ", " + std::to_string(pos.y) + ", 0)");
            cell->UpdateUi(viewMetas[i]);
            pageViewCells_.push_back(cell);
            cell->GetGameObject()->SetActive(true);
        } catch (...) {
            Basic::Log::LogManager::LogFatal("IAP Banner Cell Init Fail", std::current_exception(),
                                             "PageView", "P0");
        }
    }
}

UiPageViewCell* UiPageView::GetPageCell(const std::string& path, engine::GameObject* parent) {
    engine::GameObject* go = loader ? loader(path, parent) : nullptr;
    return go ? go->GetComponent<UiPageViewCell>() : nullptr;
}

// The content moves opposite to the window, so its negated x is the window's place among the cell
// positions and can be compared with them directly.
float UiPageView::WindowX() const {
    auto* content = uiScrollView ? uiScrollView->GetContentTransform() : nullptr;
    return content ? -content->LocalPosition().x : 0;
}

void UiPageView::SetPageIndex(int index, bool needAnim, std::function<void()> finishCb) {
    int count = static_cast<int>(pageViewCells_.size());
    // A refused index is logged and finishCb is never called.
    if (index < 0 || index >= count || index >= static_cast<int>(pageInScrollContentPosList_.size())) {
        UiPageViewUtil::LogError("PageView handle index error index: " + std::to_string(index) +
                                 " pageCount: " + std::to_string(count));
        return;
    }
    auto* content = uiScrollView ? uiScrollView->GetContentTransform() : nullptr;
    Vector2 target = pageInScrollContentPosList_[index] * -1;
    float duration = moveAnimTime;
    // The further the drag already went, the shorter the remaining move: a quarter of a page turns
    // 0.5 s into 0.375 s. A full page or more leaves no time, and the content jumps.
    if (dragDelta_ > 0) duration = moveAnimTime * (1 - dragDelta_ / pageSize_.x);
    if (!needAnim || !content || duration <= 0) {
        if (content) content->SetLocalPosition(target);
        Arrive(index, std::move(finishCb));
        return;
    }
    Corvane::UI::StopTweens(content);
    engine::Ref<UiPageView> self(this);
    auto tween = Corvane::UI::MoveLocal(content, target, duration);
    tween->SetEase(engine::tween::Ease::OutCubic);
    tween->OnComplete([self, index, finishCb = std::move(finishCb)]() mutable {
        auto* v = self.Get();
        if (!v) return;
        // Cleared before Arrive, because finishCb may start another move that stores its own tween
        // here.
        v->moveTween_ = nullptr;
        v->Arrive(index, std::move(finishCb));
    });
    moveTween_ = tween;
    // A move begun while the view is disabled waits for OnEnable to play it.
    if (!isEnable_) tween->Pause();
}

// With three pages, arriving at index 4 jumps to 1 and arriving at 0 jumps to 3. The jump shows
// the same page, so it goes unseen, and only the second arrival updates the indicator, reports the
// change and runs finishCb.
void UiPageView::Arrive(int index, std::function<void()> finishCb) {
    if (index == extendLeftIndex_) {
        SetPageIndex(extendRightIndex_ - 1, false, std::move(finishCb));
        return;
    }
    if (index == extendRightIndex_) {
        SetPageIndex(extendLeftIndex_ + 1, false, std::move(finishCb));
        return;
    }
    if (indicatorGroup) indicatorGroup->UpdateSelectedIndicator(index - 1);
    if (curPageIndex_ != index) {
        curPageIndex_ = index;
        if (OnPageChanged) OnPageChanged(index - 1);
    }
    if (finishCb) finishCb();
}

void UiPageView::MoveToNextPage(std::function<void()> finishCb) {
    SetPageIndex(curPageIndex_ + 1, true, std::move(finishCb));
}

void UiPageView::OnScrollViewBeginDrag(Vector2) {
    isDragging_ = true;
    StopAutoMoveCountDown();
    displayWindowPosBegin_ = WindowX();
}

void UiPageView::OnScrollViewEndDrag(Vector2) {
    isDragging_ = false;
    float x = WindowX();
    float diff = x - displayWindowPosBegin_;
    dragDelta_ = std::fabs(diff);
    float s = diff < 0 ? -1.0f : 1.0f;
    // With width 10 and a start at -10, a drag of 2.5 reaches -7.5 and aims at -4.5, so the page
    // at 0 wins. A drag of 1 aims at -6 and returns to -10. From half a page on, nothing is added.
    float target = x + s * (std::fabs(diff) < 0.5f * pageSize_.x ? 0.3f * pageSize_.x : 0);
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(pageInScrollContentPosList_.size()); ++i) {
        float d = std::fabs(pageInScrollContentPosList_[i].x - target);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0) return;
    engine::Ref<UiPageView> self(this);
    SetPageIndex(best, true, [self] {
        auto* v = self.Get();
        if (!v) return;
        v->displayWindowPosBegin_ = 0;
        v->dragDelta_ = 0;
        v->StartAutoMoveCountDown();
    });
}

void UiPageView::StartAutoMoveCountDown() {
    // A countdown already running keeps its deadline; to restart it, stop it first, as TimerTick
    // does.
    if (isDragging_ || isAutoMoving_ || originMetasCount_ < 2) return;
    isAutoMoving_ = true;
    endDateTime_ = core::LocalNow() + std::chrono::milliseconds(static_cast<long long>(moveInterval * 1000));
}

// Stops a page move in progress as well as the countdown, so a new drag does not compete with a
// tween for the content.
void UiPageView::StopAutoMoveCountDown() {
    isAutoMoving_ = false;
    if (auto* content = uiScrollView ? uiScrollView->GetContentTransform() : nullptr)
        Corvane::UI::StopTweens(content);
    moveTween_ = nullptr;
}

void UiPageView::TimerTick(core::LocalDateTime now) {
    // The move starts on the first tick at or after the deadline, and not while the view is
    // disabled.
    if (!isAutoMoving_ || now < endDateTime_ || !isEnable_) return;
    engine::Ref<UiPageView> self(this);
    SetPageIndex(curPageIndex_ + 1, true, [self] {
        auto* v = self.Get();
        if (!v) return;
        v->StopAutoMoveCountDown();
        v->StartAutoMoveCountDown();
    });
}

void UiPageView::DidShow() {
    if (pageViewCells_.size() < 2) return;
    pageViewCells_.front()->GetGameObject()->SetActive(true);
    pageViewCells_.back()->GetGameObject()->SetActive(true);
}

void UiPageView::Clean() {
    // Release destroys each cell's object, so the pointers are dropped straight afterwards.
    for (auto* c : pageViewCells_) c->Release();
    pageViewCells_.clear();
    pageInScrollContentPosList_.clear();
    curPageIndex_ = -1;
    if (indicatorGroup) indicatorGroup->Clean();
    StopAutoMoveCountDown();
}

// The view can be filled again later: with ticking_ cleared, UpdateCells subscribes anew.
void UiPageView::Release() {
    Clean();
    if (ticking_)
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &UiPageView::TimerTick});
    ticking_ = false;
}

void UiPageView::OnEnable() {
    isEnable_ = true;
    if (moveTween_) moveTween_->Play();
}

void UiPageView::OnDisable() {
    isEnable_ = false;
    if (moveTween_) moveTween_->Pause();
}

// Covers a view destroyed without Release, since the timer's callback refers to this object;
// ticking_ prevents a second removal.
void UiPageView::OnDestroy() {
    if (ticking_)
        GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, {this, &UiPageView::TimerTick});
    ticking_ = false;
}

}  // namespace Infrastructure::Component::UiPageView
