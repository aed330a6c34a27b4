/*
 * Drives a looping page view with synthetic drags, frames and timer times, then checks where it
 * settles and which pages it reports. Two numberings meet here: CurPageIndex counts cells, with a
 * copy of the last page at 0 and the real pages from 1, while OnPageChanged reports pages from 0.
 * The fixture wires the scroll view and the indicators before Init; a test then builds its pages,
 * moves the view and runs frames until it rests.
 */
#include <chrono>
#include <vector>

#include "core/timer/grand_tick_timer.h"
#include "ui_kit/scroll/ui_page_view.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace Corvane::UI::testing {
namespace {

using Infrastructure::Component::UiPageView::UiPageView;
using Infrastructure::Component::UiPageView::UiPageViewCell;
using Infrastructure::Component::UiPageView::UiPageViewIndicator;
using Infrastructure::Component::UiPageView::UiPageViewIndicatorGroup;
using Infrastructure::Component::UiPageView::UiPageViewMeta;

// A 11.7 x 5 page view whose cells are made by the loader.
class PageView : public ScrollTest {
protected:
    PageView() {
        UiPageView::SetLoader([](const std::string& path, engine::GameObject* parent) -> engine::GameObject* {
            if (path == "broken") return nullptr;
            auto* r = RectTransform::Create(path, parent);
            r->SetSizeDelta({11.7f, 5});
            r->GetGameObject()->AddComponent<UiPageViewCell>();
            return r->GetGameObject();
        });
        auto* viewRect = Rect("pages", nullptr, {11.7f, 5});
        auto* scrollRect = Rect("scroll", viewRect->GetGameObject(), {11.7f, 5});
        content = Rect("content", scrollRect->GetGameObject(), {11.7f, 5});
        scroll = scrollRect->GetGameObject()->AddComponent<UiScrollView>();
        scroll->vertical = false;
        auto* groupRect = Rect("indicators", viewRect->GetGameObject(), {3, 0.3f});
        group = groupRect->GetGameObject()->AddComponent<UiPageViewIndicatorGroup>();
        group->tempIndicator = [](engine::GameObject* parent) {
            return Rect("dot", parent, {0.2f, 0.2f})->GetGameObject()->AddComponent<UiPageViewIndicator>();
        };
        view = viewRect->GetGameObject()->AddComponent<UiPageView>();
        view->uiScrollView = scroll;
        view->indicatorGroup = group;
        view->Init(5, 2, 0);
        view->OnPageChanged = [this](int page) { changes.push_back(page); };
    }
    // The loader is static and would carry over into later tests, so it is reset once the view has
    // been released.
    ~PageView() override {
        view->Release();
        UiPageView::SetLoader({});
    }

    void Build(int n) {
        std::vector<UiPageViewMeta> metas;
        for (int i = 0; i < n; ++i) metas.push_back({"page" + std::to_string(i)});
        view->UpdateCells(metas, false);
        // Drops whatever building the cells reported, so a test sees just the changes it causes
        // itself.
        changes.clear();
    }
    float X() const { return content->LocalPosition().x; }
    // A horizontal drag of `pages` page widths (positive to the right), then release.
    void DragPages(float pages) {
        // A page is 11.7 units or 1170 pixels wide, so -0.25 pages is a drag of 292.5 pixels to
        // the left.
        float px = pages * 1170;
        Drag(scroll, {585, 500}, {{585 + px / 2, 500}, {585 + px, 500}});
        EndAt(scroll, {585 + px, 500}, {585, 500});
    }
    void TickIn(double seconds) {
        // Hands the timer a time in the future instead of waiting for it; 2.5 seconds becomes 2500
        // ms.
        view->TimerTick(core::LocalNow() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    }

    UiScrollView* scroll = nullptr;
    UiPageViewIndicatorGroup* group = nullptr;
    UiPageView* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changes;
};

TEST_F(PageView, OnePageHasThreeCellsNoScrollNoAutoMoveAndNoIndicators) {
    Build(1);
    EXPECT_EQ(view->Cells().size(), 3u);
    EXPECT_FALSE(scroll->EnableScroll);
    EXPECT_FALSE(view->IsAutoMoving());
    EXPECT_FALSE(group->GetGameObject()->ActiveSelf());
}

// Three pages make five cells: copy of page 2, pages 0 to 2, copy of page 0. Three moves go 1, 2,
// 3, 4, and cell 4 is then swapped for cell 1, which shows the same page.
TEST_F(PageView, TheAutoMoveFromTheLastPageWrapsToTheFirst) {
    Build(3);
    EXPECT_EQ(view->CurPageIndex(), 1);
    EXPECT_EQ(group->Indicators().size(), 3u);
    TickIn(1);  // not yet due
    Frames(40);
    EXPECT_EQ(view->CurPageIndex(), 1);
    for (int page = 2; page <= 4; ++page) {
        TickIn(2.5);
        Frames(40);
    }
    EXPECT_EQ(view->CurPageIndex(), 1);  // through the right copy, back onto the first page
    // The middle one of five cells, index 2, is centred at x 0, so cell 1 needs the content one
    // page to the right.
    EXPECT_NEAR(X(), 11.7f, 1e-3);
    std::vector<int> expected{1, 2, 0};
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(group->Indicators()[0]->IsSelected());
}

TEST_F(PageView, DraggingRightFromTheFirstPageLandsOnTheLast) {
    Build(3);
    DragPages(0.4f);
    Frames(40);
    // The drag reaches cell 0, the copy of the last page, and the view continues from the real one
    // at cell 3, reported as page 2.
    EXPECT_EQ(view->CurPageIndex(), 3);
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(PageView, AQuarterPageReachesTheNeighbourAndASmallerDragSnapsBack) {
    Build(3);
    DragPages(-0.25f);
    Frames(40);
    EXPECT_EQ(view->CurPageIndex(), 2);
    DragPages(-0.15f);
    Frames(40);
    EXPECT_EQ(view->CurPageIndex(), 2);
    EXPECT_NEAR(X(), 0, 1e-3);
    EXPECT_TRUE(view->IsAutoMoving());  // the count-down starts again after the snap
}

TEST_F(PageView, TheRestOfALongDragTakesTheShareOfThePageLeft) {
    Build(3);
    DragPages(-0.6f);
    // The drag covered 0.6 of the page, and the 0.4 left takes 0.2 s. The index changes when the
    // move ends: not after 11 frames, but after 13 (0.217 s).
    Frames(11);  // 0.183 s of the 0.2 s
    EXPECT_EQ(view->CurPageIndex(), 1);
    Frames(2);
    EXPECT_EQ(view->CurPageIndex(), 2);
}

TEST_F(PageView, ACellThatCannotBeMadeIsLoggedAndLeftOut) {
    view->UpdateCells({{"page0"}, {"broken"}}, false);  // broken, page0, broken, page0
    EXPECT_EQ(view->Cells().size(), 2u);
    EXPECT_TRUE(Logged("IAP Banner Cell Init Fail"));
}

}  // namespace
}  // namespace Corvane::UI::testing
