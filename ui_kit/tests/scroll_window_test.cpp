// A scroll list of coloured cells and a tab bar drawn in a real window under a virtual display,
// driven with pointer input as the window delivers it. A machine without Xvfb skips the test,
// except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/screen.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/components/ui_button.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/scroll/ui_drag_direction_controller.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/scroll/ui_section_bar.h"

namespace Corvane::UI::testing {
namespace {

using engine::ui::Color;
using engine::ui::RectTransform;
using engine::ui::Vector2;

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
                        kCyan = 0x00FFFF;

// The window's canvas laid out in layout units (11.7 across), the origin at the window's centre.
class ScrollWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UiDragDirectionController::SetCurrentDragDirection(UiDragDirectionController::DragDirection::Unknown);
        UiScrollView::SetIsDrag(false);
        unit_ = static_cast<float>(engine::ui::Screen::Width()) / kStandardWidth;
        auto* canvasRect = RectTransform::Create("Canvas");
        canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>()->SetScaleFactor(unit_);
        canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        canvas_ = canvasRect->GetGameObject();
        events_ = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    void TearDown() override {
        engine::tween::Tweens::Clear();
        WindowFixture::TearDown();
        QxFramework::CoroutineUtil::ResetForTests();
        Basic::EventBus::EventBus::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }

    static RectTransform* Rect(const std::string& name, engine::GameObject* parent, Vector2 size,
                               Vector2 at = {}) {
        auto* r = RectTransform::Create(name, parent);
        r->SetSizeDelta(size);
        r->SetLocalPosition(at);
        return r;
    }
    static engine::GameObject* Colored(const std::string& name, engine::GameObject* parent, Vector2 size,
                                       Vector2 at, Color color) {
        auto* go = Rect(name, parent, size, at)->GetGameObject();
        go->AddComponent<engine::ui::Image>()->SetColor(color);
        return go;
    }

    // Window pixels of a canvas point.
    Vector2 Pixels(Vector2 units) const {
        return {(units.x + kStandardWidth / 2) * unit_,
                units.y * unit_ + static_cast<float>(engine::ui::Screen::Height()) / 2};
    }
    static std::uint32_t At(const Shot& shot, Vector2 pixels) {
        return shot.At(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }

    float unit_ = 1;
    engine::GameObject* canvas_ = nullptr;
    engine::ui::EventSystem* events_ = nullptr;
};

TEST_F(ScrollWindowTest, DraggingTheListMovesItsCellsAndClickingATabMovesTheSelection) {
    // A 4 x 6 list left of the centre holding five cells of 3 units: red, green, blue, ...
    auto* listRect = Rect("list", canvas_, {4, 6}, {-3.5f, -1});
    listRect->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    listRect->GetGameObject()->AddComponent<engine::ui::Mask>();
    auto* content = Rect("content", listRect->GetGameObject(), {4, 15});
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
    for (std::size_t i = 0; i < colors.size(); ++i)
        Colored("cell" + std::to_string(i), content->GetGameObject(), {4, 3},
                {0, 7.5f - 1.5f - 3.0f * static_cast<float>(i)}, colors[i]);
    auto* list = listRect->GetGameObject()->AddComponent<UiScrollView>();
    list->horizontal = false;
    list->SetContentSize({4, 15});
    list->SetContentLocalPosition();  // the first cell at the top

    // A bar of three tabs to the right: the selected tab shows a white icon, the others cyan.
    auto* barRect = Rect("bar", canvas_, {6.5f, 1.5f}, {2.4f, 3.2f});
    auto* bar = barRect->GetGameObject()->AddComponent<UiSectionBar>();
    bar->sectionBarWidth = 6.5f;
    bar->largeButtonWidth = 2.5f;
    bar->smallButtonWidth = 2;
    bar->tempSectionButton = [](engine::GameObject* parent) {
        auto* go = Colored("tab", parent, {2, 1.5f}, {}, {0.3f, 0.3f, 0.3f, 1});
        auto* tab = go->AddComponent<UiSectionButton>();
        tab->selectedIcon = Colored("selected", go, {1, 1}, {}, {1, 1, 1, 1});
        tab->selectedIcon->SetActive(false);
        tab->nonSelectedIcon = Colored("unselected", go, {1, 1}, {}, {0, 1, 1, 1});
        go->AddComponent<Infrastructure::Component::UiButton>()->OnClick = [tab](auto&) { tab->OnClick(); };
        return tab;
    };
    std::vector<UiSectionViewData> tabs(3);
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i].sectionTag = tabs[i].BarText = "tab" + std::to_string(i);
    bar->Init(tabs, 0);
    std::vector<int> clicked;
    bar->OnSectionBarClicked.Add([&](int index) {
        clicked.push_back(index);
        bar->UpdateSelectedSectionButton(index, true);
    });
    engine_->RunFrames(2);

    // Probes: near the list's top, in its lower half; the centres of the first and last tabs'
    // icons wherever those tabs sit.
    const Vector2 listTop = Pixels({-3.5f, 1.25f}), listLow = Pixels({-3.5f, -1.5f});
    const Vector2 firstTab = Pixels({0.25f, 3.2f}), lastTab = Pixels({4.4f, 3.2f});
    Shot before = Screenshot("scroll_window_before.png");
    ASSERT_EQ(before.width, 320);
    EXPECT_EQ(At(before, listTop), kRed);
    EXPECT_EQ(At(before, listLow), kGreen);
    EXPECT_EQ(At(before, firstTab), kWhite) << "the first tab is selected";
    EXPECT_EQ(At(before, lastTab), kCyan);

    // Drag the list up by 4.5 units, one move a frame, and hold it there.
    const Vector2 from = Pixels({-3.5f, -3});
    events_->InjectPointerDown(from);
    engine_->RunFrames(1);
    for (int i = 1; i <= 9; ++i) {
        events_->InjectPointerMove({from.x, from.y + 0.5f * unit_ * static_cast<float>(i)});
        engine_->RunFrames(1);
    }
    engine_->RunFrames(2);
    Shot dragged = Screenshot("scroll_window_dragged.png");
    EXPECT_EQ(At(dragged, listTop), kGreen) << "the second cell came up to the top";
    EXPECT_EQ(At(dragged, listLow), kBlue);
    EXPECT_EQ(At(dragged, Pixels({-1, 1.25f})), 0x000000u) << "nothing drawn beside the list";
    events_->InjectPointerUp({from.x, from.y + 4.5f * unit_});
    engine_->RunFrames(60);
    Shot released = Screenshot("scroll_window_released.png");
    EXPECT_NE(At(released, listTop), kRed) << "inside its range the list stays scrolled";
    EXPECT_EQ(At(released, firstTab), kWhite) << "dragging the list leaves the tabs alone";

    // A click on the last tab selects it; the tabs slide to their new places.
    events_->InjectPointerDown(lastTab);
    engine_->RunFrames(1);
    events_->InjectPointerUp(lastTab);
    engine_->RunFrames(40);
    EXPECT_EQ(clicked, (std::vector<int>{2}));
    Shot after = Screenshot("scroll_window_after.png");
    EXPECT_EQ(At(after, lastTab), kWhite) << "the last tab is selected";
    EXPECT_EQ(At(after, firstTab), kCyan) << "the first tab no longer";
}

}  // namespace
}  // namespace Corvane::UI::testing
