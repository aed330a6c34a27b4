#pragma once
// A horizontal carousel of full-width pages with two wrap-around copies: it snaps to the nearest
// page at the end of a drag (short drags count 0.3 page further), moves on by itself every few
// seconds, wraps seamlessly from the last page to the first and back, and shows page indicators.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Infrastructure::Component::UiPageView {

using Corvane::UI::RectTransform;
using Corvane::UI::Vector2;

struct UiPageViewMeta {
    std::string PrefabPath;
    // What the page shows, for its cell to read.
    std::any Payload{};
};

class UiPageViewCell : public engine::Behaviour {
public:
    virtual void UpdateUi(const UiPageViewMeta&) {}
    virtual void OnCellShow() {}
    virtual void OnCellHide() {}
    virtual void Release();
};

class UiPageViewIndicator : public engine::Behaviour {
public:
    engine::GameObject* selectedIcon = nullptr;
    engine::GameObject* nonSelectedIcon = nullptr;
    void UpdateUi(bool isSelected);
    void Release();
    bool IsSelected() const { return isSelected_; }

private:
    bool isSelected_ = false;
    bool shown_ = false;
};

class UiPageViewIndicatorGroup : public engine::Behaviour {
public:
    // Makes an indicator under the group (the template's copy); unset, the page view's loader
    // makes the view asset at `indicatorTemplate`.
    std::function<UiPageViewIndicator*(engine::GameObject* parent)> tempIndicator;
    std::string indicatorTemplate;
    float distance = 0.6f;
    float templateY = 0;
    void UpdateUi(int count);
    void UpdateSelectedIndicator(int index);
    void Clean();
    const std::vector<UiPageViewIndicator*>& Indicators() const { return indicators_; }

private:
    UiPageViewIndicator* FromTemplate();

    std::vector<UiPageViewIndicator*> indicators_;
};

class UiPageViewUtil {
public:
    static void Log(const std::string&) {}
    static void LogError(const std::string& msg);
};

class UiPageView : public engine::Behaviour, public Corvane::UI::IScrollViewDrag {
public:
    static constexpr const char* PrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/UiPageView/UiPageView.prefab";

    // Loads a view asset by address and makes it under a parent; the content layer installs it.
    using Loader = std::function<engine::GameObject*(const std::string& path, engine::GameObject* parent)>;
    static void SetLoader(Loader loader);

    Corvane::UI::UiScrollView* uiScrollView = nullptr;
    UiPageViewIndicatorGroup* indicatorGroup = nullptr;
    float moveInterval = 2;
    float moveAnimTime = 0.5f;
    std::function<void(int)> OnPageChanged;

    static UiPageView* LoadUiPageView(engine::GameObject* parent);
    void Init(float height, float interval, float widthOffset);
    void UpdateCells(const std::vector<UiPageViewMeta>& originViewMetas, bool needHideExtraItem);
    void UpdateScrollViewCells(const std::vector<UiPageViewMeta>& viewMetas);
    void SetPageIndex(int index, bool needAnim, std::function<void()> finishCb = {});
    void MoveToNextPage(std::function<void()> finishCb = {});
    void StartAutoMoveCountDown();
    void StopAutoMoveCountDown();
    void DidShow();
    void Release();
    void Clean();
    // The one-second UI tick.
    void TimerTick(core::LocalDateTime now);

    void OnScrollViewBeginDrag(Vector2 position) override;
    void OnScrollViewEndDrag(Vector2 position) override;
    void OnScrollViewDragging(Vector2) override {}

    int CurPageIndex() const { return curPageIndex_; }
    const std::vector<UiPageViewCell*>& Cells() const { return pageViewCells_; }
    bool IsAutoMoving() const { return isAutoMoving_; }
    Vector2 PageSize() const { return pageSize_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UiPageViewCell* GetPageCell(const std::string& path, engine::GameObject* parent);
    float WindowX() const;
    void Arrive(int index, std::function<void()> finishCb);

    RectTransform* displayWindow_ = nullptr;
    Vector2 pageSize_{11.7f, 5};
    std::vector<UiPageViewCell*> pageViewCells_;
    std::vector<Vector2> pageInScrollContentPosList_;
    int curPageIndex_ = -1;
    int extendLeftIndex_ = 0, extendRightIndex_ = 0;
    int originMetasCount_ = 0;
    bool isDragging_ = false, isAutoMoving_ = false, isEnable_ = false;
    float displayWindowPosBegin_ = 0;
    float dragDelta_ = 0;
    core::LocalDateTime endDateTime_{};
    bool ticking_ = false;
    engine::tween::TweenPtr moveTween_;
};

}  // namespace Infrastructure::Component::UiPageView
