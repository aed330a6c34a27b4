// The small home views: the two-piece bar's fills, the background fit, the relay of the town
// animation events, the one kept reward tip view and the networking log lines.
#include "home/popups/small_home_views.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "home/popups/small_home_popups.h"
#include "testing/log_capture.h"
#include "ui_kit/layout/layout_control.h"

namespace {

using namespace Corvane::Home::CommonView;

// The rect is half a unit high, so the tests differ in width alone unless they set the size again.
// The returned Image sits on the same object as the rect, which is how Width can get back to the
// size through the Image.
engine::ui::Image* Piece(const char* name, engine::GameObject* parent, float width) {
    auto* rect = engine::ui::RectTransform::Create(name, parent);
    rect->SetSizeDelta({width, 0.5f});
    return rect->GetGameObject()->AddComponent<engine::ui::Image>();
}

float Width(const engine::Ref<engine::ui::Image>& image) {
    return image->GetRectTransform()->Size().x;
}

class SmallHomeViewsTest : public ::testing::Test {
protected:
    // Clears the statically kept tip view before the members below are destroyed, so the next test
    // in the process can't meet a view from an engine that is gone.
    ~SmallHomeViewsTest() override { AssetsTipView::ResetForTests(); }

    // BgLeft 1 wide, BgRight 3 wide, the left fill 0.8 wide.
    ProgressView* Bar() {
        // The right fill starts at 0.1, a width that no case expects, so a matching width proves
        // that SetProgress wrote it.
        auto* root = engine::ui::RectTransform::Create("bar")->GetGameObject();
        auto* view = root->AddComponent<ProgressView>();
        view->BgLeft = Piece("bgLeft", root, 1);
        view->BgRight = Piece("bgRight", root, 3);
        view->Left = Piece("left", root, 0.8f);
        view->Right = Piece("right", root, 0.1f);
        view->Text = engine::ui::RectTransform::Create("text", root)
                         ->GetGameObject()
                         ->AddComponent<engine::ui::Text>();
        return view;
    }

    // Declared before the engine and therefore destroyed after it, so the capture covers the
    // engine's whole life.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

struct ProgressCase {
    const char* name;
    int cur;
    int max;
    bool shown;
    float rightWidth;  // when shown
    const char* text;
};
// GoogleTest prints a failing parameter through this operator, so a failure shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ProgressCase& c) {
    return out << c.name;
}

class ProgressViewTest : public SmallHomeViewsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressViewTest, TheRightFillFollowsTheShareOfBothPieces) {
    const ProgressCase& c = GetParam();
    auto* bar = Bar();
    bar->SetProgress(c.cur, c.max);
    EXPECT_EQ(bar->Text->GetText(), c.text);
    EXPECT_EQ(bar->Left->GetGameObject()->ActiveSelf(), c.shown);
    EXPECT_EQ(bar->Right->GetGameObject()->ActiveSelf(), c.shown);
    // The widths of hidden fills are left open, so rows with shown set to false carry a 0 that is
    // never compared.
    if (!c.shown) return;
    EXPECT_NEAR(Width(bar->Left), 0.8f, 1e-5);
    EXPECT_NEAR(Width(bar->Right), c.rightWidth, 1e-5);
}

// The two pieces are 1 + 3 = 4 wide. 8 of 10 covers 3.2, and 3.2 less the left piece leaves 2.2.
// 12 of 10 is held at the full 4, leaving 3, while the text still shows the raw 12. 3 of 10 covers
// 1.2, just 0.2 past the left piece, yet the right fill is expected at 0.8, the width of the left
// fill. A maximum of 0 hides both fills.
INSTANTIATE_TEST_SUITE_P(Shares, ProgressViewTest,
                         ::testing::Values(ProgressCase{"Nothing", 0, 10, false, 0, "0/10"},
                                           ProgressCase{"InsideTheLeftPiece", 3, 10, true, 0.8f, "3/10"},
                                           ProgressCase{"IntoTheRightPiece", 8, 10, true, 2.2f, "8/10"},
                                           ProgressCase{"OverTheMaximum", 12, 10, true, 3, "12/10"},
                                           ProgressCase{"NoMaximum", 5, 0, false, 0, "5/0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallHomeViewsTest, TheLeftFillKeepsItsFirstSizeAfterAnEmptyBar) {
    auto* bar = Bar();
    bar->SetProgress(0, 10);
    // Changes the fill behind the view's back. A view that measured again on the next call would
    // give 0.1, so 0.8 below proves that the size was remembered from the first call, although
    // that call hid the fills.
    bar->Left->GetRectTransform()->SetSizeDelta({0.1f, 0.5f});
    bar->SetProgress(8, 10);
    EXPECT_TRUE(bar->Left->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(Width(bar->Left), 0.8f, 1e-5);
}

TEST_F(SmallHomeViewsTest, TheBackgroundFitsInsideTheScreen) {
    const auto screen = Infrastructure::Layout::LayoutControl::GetScreenSize();
    auto* root = engine::ui::RectTransform::Create("home")->GetGameObject();
    auto* helper = root->AddComponent<HomeLayoutHelper>();
    helper->Bg = Piece("bg", root, screen.x * 2);
    // Twice the screen's width but exactly its height: the width asks for a scale of 0.5 and the
    // height for 1. The smaller one must win on both axes, which keeps the picture's proportions.
    helper->Bg->GetRectTransform()->SetSizeDelta({screen.x * 2, screen.y});
    engine.RunFrames(2);
    EXPECT_NEAR(root->GetTransform()->localScale.x, 0.5f, 1e-5);
    EXPECT_NEAR(root->GetTransform()->localScale.y, 0.5f, 1e-5);
    EXPECT_EQ(root->GetTransform()->localScale.z, 1);
}

TEST_F(SmallHomeViewsTest, TheTownAnimationEventsReachTheirCallbacksAndUnsetOnesAreSkipped) {
    auto* relay = engine::ui::RectTransform::Create("town")
                      ->GetGameObject()
                      ->AddComponent<Corvane::Home::Popup::SmallTownFinishedPopupAnimationCallback>();
    std::vector<int> calls;
    // Fired before Init, when no callback is set: it must neither crash nor be remembered and
    // replayed later.
    relay->Animation1Finished();
    relay->Init([&] { calls.push_back(1); }, nullptr, [&] { calls.push_back(3); });
    relay->Animation3Finished();
    relay->Animation2Finished();
    relay->Animation1Finished();
    // The order 3, 1 is the order of the calls after Init; the early call and the null second
    // callback leave no trace.
    EXPECT_EQ(calls, (std::vector<int>{3, 1}));
}

TEST_F(SmallHomeViewsTest, OnlyTheFirstTipViewIsKept) {
    auto* first = engine::ui::RectTransform::Create("tip1")->GetGameObject()->AddComponent<AssetsTipView>();
    auto* second = engine::ui::RectTransform::Create("tip2")->GetGameObject()->AddComponent<AssetsTipView>();
    engine.RunFrames(2);
    EXPECT_EQ(AssetsTipView::TryGetAssetsTip(), first);
    // The second view still exists as a component, so it can be called, but without a popup it has
    // to report failure instead of showing anything.
    EXPECT_FALSE(second->TryShowAssets({})) << "no popup on the view";
}

TEST_F(SmallHomeViewsTest, TheNetworkLoggerWritesTagAndLine) {
    GSLogger logger;
    EXPECT_EQ(logger.GetLogLevel(), RuvelNet::LogLevel::High);
    logger.Log("gs", "connected");
    logger.LogError("gs", "closed");
    // Even a failed condition writes no entry, which is why two entries are expected after three
    // calls.
    logger.DebugAssert("gs", "ignored", false);
    auto entries = log.Entries();
    // An ASSERT rather than an EXPECT, because the lines below index the entries and would read
    // past the end if one were absent.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "gs -- connected");
    EXPECT_EQ(entries[1].type, engine::LogType::Error);
    EXPECT_EQ(entries[1].message, "gs -- closed");
}

}  // namespace
