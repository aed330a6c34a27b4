/*
 * Declares the pager and the types its sections are made of. A UiSectionViewData carries the
 * function that creates a section's page; UiSectionView calls it in Init, keeps the resulting
 * UiSectionPage and calls its hooks as the selection moves. Code outside follows the selection
 * through the two page signals, which carry an index and a reason. sectionPages_, pagePosList_ and
 * sectionViewDatas_ share one index, which is also the index used in the signals.
 */
#pragma once
// The section pager: one full-screen page per section side by side in a scroll view without
// inertia; the end of a drag decides whether to move to the neighbouring page, the move is
// animated and drives the pages' appear and disappear hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/signal.h"
#include "ui_kit/scroll/ui_scroll_view.h"

namespace Corvane::UI {

class UiSectionPage;

class IUiSectionViewData {
public:
    virtual ~IUiSectionViewData() = default;
    virtual std::string GetSectionTag() const = 0;
};

// An empty SectionPrefab, or one that returns null, gives a section with a tab but no page.
struct UiSectionViewData : IUiSectionViewData {
    // Makes the section's page under a parent (the page's view asset).
    std::function<UiSectionPage*(engine::GameObject* parent)> SectionPrefab;
    std::string BarIcon;
    // Also becomes the page's PageName.
    std::string BarText;
    int LanguageKey = 0;
    std::string sectionTag;
    std::string Type;
    std::string GetSectionTag() const override { return sectionTag; }
};

struct UiSectionViewMeta {
    UiSectionViewMeta(std::string sectionPrefabPath, std::string tabIconPath, std::string sectionName)
        : SectionPrefabPath(std::move(sectionPrefabPath)),
          TabIconPath(std::move(tabIconPath)),
          SectionName(std::move(sectionName)) {}
    std::string SectionPrefabPath, TabIconPath, SectionName;
};

// OnInit comes first, from the view's Init, before the page is put in its place. On a change the
// old page gets WillDisappear, then the new one WillAppear; the matching Did calls come in the
// same order when the content arrives. Without animation all four run within one call.
class IUiSectionPageLifeCircle {
public:
    virtual ~IUiSectionPageLifeCircle() = default;
    virtual void OnInit() = 0;
    virtual void WillAppear() = 0;
    virtual void DidAppear() = 0;
    virtual void WillDisappear() = 0;
    virtual void DidDisappear() = 0;
};

class UiSectionPage : public engine::Behaviour, public IUiSectionPageLifeCircle {
public:
    std::string PageName;
    void OnInit() override {}
    void WillAppear() override {}
    void DidAppear() override {}
    void WillDisappear() override {}
    void DidDisappear() override {}
};

class UiSectionViewScrollView : public UiScrollView {
public:
    static constexpr float PositiveYAxisAngle = 15;
    static constexpr float NegativeYAxisAngle = 45;
    // Returning false means this class does not block a drag, whatever its two points are.
    bool CheckNeedBlockDrag(Vector2, Vector2) override { return false; }
    static bool IsAngleValid(Vector2 begin, Vector2 end);
};

class UiSectionViewUtil {
public:
    static void Log(const std::string& msg);
    static void LogError(const std::string& msg);
};

class UiSectionView : public engine::Behaviour, public IScrollViewDrag {
public:
    // Fraction of the standard page width a drag must cover to turn the page.
    static constexpr float ScrollThreshold = 0.5f;
    // In content units per second, taken from the content's own movement rather than from the
    // pointer.
    static constexpr float VelocityThreshold = 1.2f;
    static constexpr int InvalidIndex = -1;
    static constexpr const char* ChangeReasonClickTab = "ChangeReasonClickTab";
    static constexpr const char* ChangeReasonDrag = "ChangeReasonDrag";
    static constexpr const char* ChangeReasonReset = "ChangeReasonReset";
    static constexpr const char* ChangeReasonInit = "ChangeReasonInit";
    static constexpr const char* ChangeReasonUnknown = "ChangeReasonUnknown";
    // Event triggered in each Update that finds a content transform, moving or not, with the
    // content's world position.
    static constexpr const char* ScrollEvent = "UiSectionViewScroll";

    // Has to be set before Init, which otherwise stops early and leaves the view unfinished.
    UiScrollView* uiScrollView = nullptr;
    // Seconds for a move that no drag has shortened.
    float moveAnimTime = 0.5f;

    engine::Signal<int, std::string> OnPageWillChangeToIndex;
    engine::Signal<int, std::string> OnPageDidChangeToIndex;

    void Init(std::vector<UiSectionViewData> meta, int selectIndex);
    void SelectIndex(int index, bool animated, const std::string& reason);
    void ResetScrollPosition();
    int CurSelectedIndex() const;
    const UiSectionViewData* GetSectionViewData(int index) const;
    RectTransform* ScrollContentTransform() const;
    bool InitFinished() const { return initFinished_; }
    // Holds null for a section without a page, so check before use.
    const std::vector<UiSectionPage*>& Pages() const { return sectionPages_; }
    // Positions of the content, not of the pages: the page at x is centred by content at -x.
    const std::vector<Vector2>& PagePositions() const { return pagePosList_; }
    // InvalidIndex unless a move is under way.
    int TargetIndex() const { return targetIndex_; }

    void CheckToMovePage(float dragDelta, float velocityDelta, const std::string& reason, bool needAnim);
    float GetAnimDuration(float dragDelta) const;

    void OnScrollViewBeginDrag(Vector2 position) override;
    void OnScrollViewEndDrag(Vector2 position) override;
    // Nothing to do here, as Update follows the content while isDragging_ is set.
    void OnScrollViewDragging(Vector2) override {}

protected:
    void Update() override;

private:
    void ChangePageToIndex(int index, float dragDelta, bool needAnim, const std::string& reason);
    void WillChangeToIndex(int index, const std::string& reason);
    void DidChangeToIndex(int index, const std::string& reason);
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(sectionPages_.size()); }

    std::vector<UiSectionPage*> sectionPages_;
    std::vector<Vector2> pagePosList_;
    // Last page that arrived; InvalidIndex until the first selection.
    int curPageIndex_ = InvalidIndex;
    bool initFinished_ = false;
    std::vector<UiSectionViewData> sectionViewDatas_;
    bool isDragging_ = false;
    Vector2 dragBeginPos_{};
    // Taken in every Update with a content, dragging or not, so the first sample of a drag spans
    // one frame.
    Vector2 lastPosition_{};
    Vector2 velocity_{};
    int targetIndex_ = InvalidIndex;
    // Kept for the did-change that a new move sends on behalf of the one it interrupts.
    std::string targetIndexChangeReason_ = ChangeReasonUnknown;
};

}  // namespace Corvane::UI
