#include <memory>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/scroll/cell_button.h"
#include "ui_kit/scroll/iap_scroll_view.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/tests/act_recorder.h"
#include "ui_kit/tests/scroll_fixture.h"

namespace Corvane::UI::testing {
namespace {

struct ShopCell : BaseScrollCell {
    int shows = 0, hides = 0;
    void OnCellShow() override { ++shows; }
    void OnCellHide() override { ++hides; }
};

// Cell type t is t units wide and 2 high; type -1 is the 11.7 x 3 header.
IAPSampleCell Sample(int type) {
    return {type, [type](engine::GameObject* parent) {
                auto* r = RectTransform::Create("cell", parent);
                r->SetSizeDelta(type < 0 ? Vector2{11.7f, 3} : Vector2{static_cast<float>(type), 2});
                auto* c = r->GetGameObject()->AddComponent<ShopCell>();
                c->bg = r;
                return c;
            }};
}

class Shop : public ScrollTest {
protected:
    Shop() {
        auto* viewRect = Rect("shop", nullptr, {10, 8});
        Rect("content", viewRect->GetGameObject(), {10, 8});
        scroll = viewRect->GetGameObject()->AddComponent<UiScrollView>();
        scroll->horizontal = false;
        list = viewRect->GetGameObject()->AddComponent<IAPScrollView>();
        list->scrollView = scroll;
        list->sampleCells = {Sample(-1), Sample(3), Sample(5)};
    }
    static std::shared_ptr<BaseScrollCellMeta> Meta(int type) {
        return std::make_shared<BaseScrollCellMeta>(type);
    }
    static float X(BaseScrollCell* c) { return c->GetPosition().x; }

    UiScrollView* scroll = nullptr;
    IAPScrollView* list = nullptr;
};

TEST_F(Shop, CellsArePackedIntoCentredRows) {
    list->Init({Meta(3), Meta(3), Meta(3), Meta(5), Meta(7)});  // no sample of width 7: skipped
    const auto& rows = list->Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_FLOAT_EQ(X(rows[0][0]), -3);
    EXPECT_FLOAT_EQ(X(rows[0][1]), 0);
    EXPECT_FLOAT_EQ(X(rows[0][2]), 3);
    ASSERT_EQ(rows[1].size(), 1u);
    EXPECT_FLOAT_EQ(X(rows[1][0]), 0);
    // Two 2-unit rows are shorter than the screen: the content is a screen high.
    EXPECT_FLOAT_EQ(list->ContentValue(), 25.32f);
    EXPECT_FLOAT_EQ(rows[0][0]->GetPosition().y, 25.32f / 2 - 1);
}

TEST_F(Shop, OnlyCellsWhollyInsideTheBandAreShown) {
    std::vector<std::shared_ptr<BaseScrollCellMeta>> metas{Meta(-1)};
    for (int i = 0; i < 12; ++i) metas.push_back(Meta(5));
    list->Init(metas);
    list->CheckVisibleCells();
    // The band runs from 4 - (3 - 0.23) = 1.23 down to -4 in the view. At the top the header
    // (1..4) reaches above it, rows 1 (-1..1) and 2 (-3..-1) lie inside, row 3 (-5..-3) does not.
    const auto& rows = list->Rows();
    auto shows = [](BaseScrollCell* c) { return dynamic_cast<ShopCell*>(c)->shows; };
    EXPECT_EQ(shows(rows[0][0]), 0);
    EXPECT_EQ(shows(rows[1][0]) + shows(rows[1][1]) + shows(rows[2][0]) + shows(rows[2][1]), 4);
    EXPECT_EQ(shows(rows[3][0]), 0);
    list->CheckVisibleCells();
    EXPECT_EQ(shows(rows[1][0]), 1);                         // once per transition
    scroll->SetContentOffset({0, -8.66f + 1.5f}, false, 0);  // row 1 now reaches above the band
    EXPECT_EQ(dynamic_cast<ShopCell*>(rows[1][0])->hides, 1);
    auto miss = Meta(5);
    EXPECT_FALSE(list->ScrollTo(miss, false));
    EXPECT_TRUE(list->ScrollTo(metas[12], false));
}

// Forgetting what was seen (a list coming on screen again) shows the cells in the band anew.
TEST_F(Shop, CleanedVisibleInfoShowsTheBandAgain) {
    list->Init({Meta(-1), Meta(5), Meta(5)});
    list->CheckVisibleCells();
    auto* cell = dynamic_cast<ShopCell*>(list->Rows()[1][0]);
    EXPECT_EQ(cell->shows, 1);
    list->CleanCellVisibleInfoDict();
    list->CheckVisibleCells();
    EXPECT_EQ(cell->shows, 2);
}

// A cell button under a scroll mask: a click outside the mask's bounds does not count.
TEST_F(ScrollTest, ACellButtonCountsOnlyClicksInsideTheMask) {
    auto* canvasRect = RectTransform::Create("Canvas");
    canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>()->SetScaleFactor(100);
    canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* maskRect = Rect("mask", canvasRect->GetGameObject(), {4, 4});
    auto* mask = maskRect->GetGameObject()->AddComponent<UiScrollMask>();
    // The button reaches beyond the mask; the engine's clipping is off so the press still hits it.
    auto* buttonRect = Rect("button", canvasRect->GetGameObject(), {11.7f, 1});
    buttonRect->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* button = buttonRect->GetGameObject()->AddComponent<CellButton>();
    button->mask = mask;
    int clicks = 0;
    button->Init([&](PointerEventData&) { ++clicks; });
    auto tap = [&](Vector2 at) {
        events->InjectPointerDown(at);
        engine.Tick(kFrame);
        events->InjectPointerUp(at);
        engine.Tick(kFrame);
    };
    tap({585, 1266});  // the screen's centre, inside the 400-pixel mask
    tap({100, 1266});  // on the button, outside the mask
    EXPECT_EQ(clicks, 1);
}

// A cell's press-feedback button reports a click on a release that is inside the mask, not a
// drag and wanted with its sound.
TEST_F(ScrollTest, ACellUiButtonReportsAButtonClickOnlyForAPlainReleaseInsideTheMask) {
    auto* canvasRect = RectTransform::Create("Canvas");
    canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>()->SetScaleFactor(100);
    canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* mask =
        Rect("mask", canvasRect->GetGameObject(), {4, 4})->GetGameObject()->AddComponent<UiScrollMask>();
    auto* listRect = Rect("list", canvasRect->GetGameObject(), {11.7f, 1});
    listRect->GetGameObject()->AddComponent<engine::ui::ScrollRect>();  // takes the drags
    auto* buttonRect = Rect("button", listRect->GetGameObject(), {11.7f, 1});
    buttonRect->GetGameObject()->AddComponent<engine::ui::Image>();
    auto* button = buttonRect->GetGameObject()->AddComponent<CellUiButton>();
    button->mask = mask;
    ActRecorder acts;
    auto press = [&](Vector2 at, std::initializer_list<Vector2> moves) {
        events->InjectPointerDown(at);
        engine.Tick(kFrame);
        for (Vector2 m : moves) {
            events->InjectPointerMove(m);
            engine.Tick(kFrame);
        }
        events->InjectPointerUp(moves.size() ? *(moves.end() - 1) : at);
        engine.Tick(kFrame);
    };
    press({585, 1266}, {});
    ASSERT_EQ(acts.Acts().size(), 1u);
    EXPECT_EQ(acts.Acts()[0].type, ArtConst::ActType::ButtonClick);
    EXPECT_EQ(acts.Acts()[0].source, button);
    press({100, 1266}, {});                          // outside the mask
    press({500, 1266}, {{600, 1266}, {700, 1266}});  // a drag of the list
    button->needButtonClickSound = false;
    press({585, 1266}, {});
    EXPECT_EQ(acts.Acts().size(), 1u);
}

}  // namespace
}  // namespace Corvane::UI::testing
