// The Space Race rank popup in a real window under a virtual display, probed by pixels: given its
// tracks through its "items" key, each player's rocket ends its flight at its count on its track, the
// player's own rocket in its own colour, the leader's mark shown; each look's start popup shows its panel and
// the countdown its key was given. A machine without Xvfb skips the test, except in CI, where a missing Xvfb
// is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/entrance/activity_entrance_components.h"
#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_icon.h"
#include "activities/races/space_race/space_race_icon_view.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_tracks.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/reward_bubble_components.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"

namespace {

using ActivitySpaceRace::SpaceItem;

class SpaceRaceWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = windowWidth_;
        height_ = windowHeight_;
        screen_ = "800x1200x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RuvelCoroutine::ResetForTests();
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        ActivitySpaceRace::RegisterSpaceRacePopups();
        // The entrance icon's own parts: the entrance's fly-in views and the icon's art view.
        Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
        ArtTile::ArtBubble::Bubble::RegisterRewardBubbleComponents();
        ActivitySpaceRace::RegisterSpaceRaceIcon();
        canvas_ = engine::ui::RectTransform::Create("Canvas")->GetGameObject();
        canvas_->AddComponent<engine::ui::Canvas>();
    }
    // A view of the package under the test canvas, in place of the one shown.
    void Load(const char* asset) {
        if (view_) {
            engine::Object::Destroy(view_);
            engine_->RunFrames(1);
        }
        const auto file =
            engine::AppPaths::ContentPath() / "Catalog/Packages/art.space.race.activity" / asset;
        view_ = engine::view::ViewAsset::Load(file)->Instantiate(canvas_);
    }
    static bool Near(std::uint32_t rgb, double r, double g, double b) {
        auto near = [](int v, double want) { return v > want * 255 - 20 && v < want * 255 + 20; };
        return near((rgb >> 16) & 0xFF, r) && near((rgb >> 8) & 0xFF, g) && near(rgb & 0xFF, b);
    }
    // Whether any pixel of the rectangle has the colour.
    static bool Shows(const Shot& shot, int x0, int y0, int x1, int y1, double r, double g, double b) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (Near(shot.At(x, y), r, g, b)) return true;
        return false;
    }
    void TearDown() override {
        RuvelCoroutine::ResetForTests();
        WindowFixture::TearDown();
    }
    enum class Hue { Self, Other, Mark, Trail, None };
    static Hue HueOf(std::uint32_t rgb) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        auto near = [](int v, double want) { return v > want * 255 - 20 && v < want * 255 + 20; };
        if (near(r, 0.95) && near(g, 0.6) && near(b, 0.2)) return Hue::Self;
        if (near(r, 0.75) && near(g, 0.8) && near(b, 0.9)) return Hue::Other;
        if (near(r, 1) && near(g, 0.85) && near(b, 0.2)) return Hue::Mark;
        // The shopping look's trail: white at 0.35 over its teal panel.
        if (near(r, 0.43) && near(g, 0.57) && near(b, 0.56)) return Hue::Trail;
        return Hue::None;
    }
    static SpaceItem Item(bool self, std::int32_t start, std::int32_t end, bool first = false) {
        SpaceItem item;
        item.IsSelf = self;
        item.Name = self ? "You" : "Bot";
        item.IsFirstRank = first;
        item.AniStartCount = start;
        item.AniEndCount = end;
        item.MaxCount = 3;
        return item;
    }

    int windowWidth_ = 700, windowHeight_ = 1100;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* view_ = nullptr;
};

TEST_F(SpaceRaceWindowTest, EachRocketEndsAtItsCountAndTheLeaderWearsTheMark) {
    if (IsSkipped() || HasFatalFailure()) return;
    // The packaged rank popup on its own canvas, its tracks given through its "items" key.
    const auto file = engine::AppPaths::ContentPath() /
                      "Catalog/Packages/art.space.race.activity/Assets/Art/ArtSpaceRaceRank.prefab";
    view_ = engine::view::ViewAsset::Load(file)->Instantiate(nullptr);
    engine_->RunFrames(1);
    auto* rank = view_->GetComponent<ArtSpaceRace::Art::ArtSpaceRacePopup>();
    ASSERT_TRUE(rank && rank->Data()) << "the generated rank popup";
    ASSERT_EQ(rank->itemsBindViewListData.size(), 1u);
    ASSERT_EQ(rank->itemsBindViewListData[0]->spaceViewList.size(), 5u);
    // The player climbs 0 -> 2, a bot rushes 0 -> 3, one stays at 1, one falls 2 -> 0.
    rank->Scheme().items.Set(
        nullptr, *rank->Data(),
        Logic::Object::Make<std::vector<SpaceItem>>(std::vector<SpaceItem>{
            Item(true, 0, 2), Item(false, 0, 3, true), Item(false, 1, 1), Item(false, 2, 0)}));
    auto* first = ActivitySpaceRace::RowOf(rank->itemsBindViewListData[0]->spaceViewList[0]);
    ASSERT_TRUE(first && first->RowItem()) << "the rows are the package's views";
    ASSERT_EQ(first->RowItem()->Name, "You") << "the key bound the rows";
    engine_->RunFrames(2);
    // In the popup's 720 x 1280 units around the window's middle (350, 550), scaled to fit: rows
    // stand 116 apart from x 118; counts from y 450 up to 650 (a third of 200 a count), the rush
    // target at 700, the mark at 732. Rockets are probed 12 right of their track line.
    const double scale = std::min(700.0 / 720.0, 1100.0 / 1280.0);
    Shot shot = LastFrame();
    auto at = [&shot, scale](int x, int y) {
        return shot.At(350 + static_cast<int>((x - 350) * scale), 550 + static_cast<int>((y - 550) * scale));
    };
    auto countY = [](int count) { return 450 + 200 * count / 3; };
    EXPECT_EQ(HueOf(at(118 + 12, countY(0))), Hue::Self) << "the player's rocket at its start";
    EXPECT_EQ(HueOf(at(466 + 12, countY(2))), Hue::Other) << "the falling one at its start";
    engine_->RunFrames(200);
    shot = LastFrame();
    struct Probe {
        const char* name;
        int x, y;
        Hue hue;
    };
    const std::vector<Probe> probes{
        {"the player at 2", 118 + 12, countY(2), Hue::Self},
        {"not at its start", 118 + 12, countY(0), Hue::None},
        {"the leader at the rush target", 234 + 12, 700, Hue::Other},
        {"the leader's mark", 234 + 8, 734, Hue::Mark},
        {"no mark on the player's row", 118 + 8, 734, Hue::None},
        {"the one that stayed", 350 + 12, countY(1), Hue::Other},
        {"the one that fell", 466 + 12, countY(0), Hue::Other},
        {"not where it fell from", 466 + 12, countY(2), Hue::None},
    };
    for (const auto& p : probes) EXPECT_EQ(HueOf(at(p.x, p.y)), p.hue) << p.name;
}

// The shopping rank popup on a phone-shaped window (1 : 2), whose layout the scene records: the
// popup's canvas is 720 x 1440 units at 0.75 pixels a unit, around the window's middle (270, 540).
// Its tracks run from 2.887 layout units above the screen's bottom (y -542) to 629 below its top
// (y 91), rows 116 apart from x -232.
class ShoppingRaceWindowTest : public SpaceRaceWindowTest {
protected:
    ShoppingRaceWindowTest() {
        windowWidth_ = 540;
        windowHeight_ = 1080;
    }
    void TearDown() override {
        Infrastructure::Layout::LayoutControl::ResetForTests();
        SpaceRaceWindowTest::TearDown();
    }
    static std::uint32_t At(const Shot& shot, double x, double y) {
        return shot.At(270 + static_cast<int>(x * 0.75), 540 + static_cast<int>(y * 0.75));
    }
    // Whether the runner's colour shows on its track between two heights (probed 12 right of the
    // track's line).
    static bool RunnerBetween(const Shot& shot, double x, double y0, double y1, Hue hue) {
        for (double y = y0; y <= y1; y += 2)
            if (HueOf(At(shot, x + 12, y)) == hue) return true;
        return false;
    }
};

TEST_F(ShoppingRaceWindowTest, TheShoppingLooksRunnersShowOneAfterAnotherAndLeaveTheirTrails) {
    if (IsSkipped() || HasFatalFailure()) return;
    using Infrastructure::Layout::LayoutControl;
    const auto fit = LayoutControl::Fit(0.5f);
    LayoutControl::SetData(fit.screenRatio, fit.viewRatio, fit.screenSize, fit.currentHeight,
                           fit.heightRatio);
    const auto file =
        engine::AppPaths::ContentPath() /
        "Catalog/Packages/art.space.race.activity/ShoppingRaceAssets/Art/ArtShopingRacePopupPrefab.prefab";
    view_ = engine::view::ViewAsset::Load(file)->Instantiate(nullptr);
    engine_->RunFrames(1);
    auto* rank = view_->GetComponent<ArtShoppingRace::Art::ArtShoppingRacePopup>();
    ASSERT_TRUE(rank && rank->Data()) << "the shopping look's generated rank popup";
    ASSERT_EQ(rank->itemsBindViewListData.size(), 1u) << "tracks that show one after another";
    // The race's first showing, then the player goes 0 -> 2 and a runner stays at 1: on the first
    // showing its trail stays on.
    const auto& s = rank->Scheme();
    s.isFirstShowInRace.Set(nullptr, *rank->Data(), Logic::Object(true));
    s.isGrade1.Set(nullptr, *rank->Data(), Logic::Object(false));
    s.isGrade2.Set(nullptr, *rank->Data(), Logic::Object(true));
    s.items.Set(nullptr, *rank->Data(),
                Logic::Object::Make<std::vector<SpaceItem>>(
                    std::vector<SpaceItem>{Item(true, 0, 2), Item(false, 1, 1)}));
    const double startY = -542, bottom = -720;
    auto countY = [startY](int count) { return startY + (91 - startY) * count / 3; };
    EXPECT_TRUE(rank->grade2SetActive.at(0)->ActiveSelf() && !rank->grade1SetActive.at(0)->ActiveSelf())
        << "the grade's marker";
    // The runners come up from below the screen to the start line.
    engine_->RunFrames(1);
    Shot shot = LastFrame();
    EXPECT_FALSE(RunnerBetween(shot, -232, bottom, 100, Hue::Self)) << "the player's runner is still below";
    engine_->RunFrames(11);
    shot = LastFrame();
    EXPECT_TRUE(RunnerBetween(shot, -232, bottom, startY - 30, Hue::Self)) << "on its way up";
    EXPECT_NE(HueOf(At(shot, -232 + 12, startY)), Hue::Self) << "not at the start line yet";
    engine_->RunFrames(16);
    shot = LastFrame();
    EXPECT_EQ(HueOf(At(shot, -232 + 12, startY)), Hue::Self) << "the player's runner at its start";
    EXPECT_FALSE(RunnerBetween(shot, -232, countY(0) + 40, 100, Hue::Self)) << "and not yet climbing";
    EXPECT_TRUE(RunnerBetween(shot, -116, bottom, startY, Hue::Other)) << "the next runner comes up after it";
    engine_->RunFrames(200);
    shot = LastFrame();
    EXPECT_EQ(HueOf(At(shot, -232 + 12, countY(2))), Hue::Self) << "the player's runner at 2";
    EXPECT_EQ(HueOf(At(shot, -116 + 12, countY(1))), Hue::Other) << "the still runner stands at its count";
    // The trail is wider than the runner's probe column: probed beside the still runner.
    EXPECT_EQ(HueOf(At(shot, -116 + 6, countY(1) + 30)), Hue::Trail) << "the still runner keeps its trail";
    EXPECT_NE(HueOf(At(shot, -232 + 6, countY(2) + 30)), Hue::Trail)
        << "the player's trail is off after the climb";
}

// The start popup's keys as the race writes them; false when the view carries no start popup.
template <class Popup>
bool FillStart(engine::GameObject* view) {
    auto* start = view ? view->GetComponent<Popup>() : nullptr;
    if (!start || !start->Data()) return false;
    const auto& s = start->Scheme();
    s.titleText.Set(nullptr, *start->Data(), Logic::Object(std::string("Race")));
    s.buttonText.Set(nullptr, *start->Data(), Logic::Object(std::string("Start")));
    s.countdownTime.Set(nullptr, *start->Data(), Logic::Object(2 * 86400 + 3600));
    return true;
}

TEST_F(SpaceRaceWindowTest, EachLooksStartPopupShowsItsPanelAndTheCountdown) {
    if (IsSkipped() || HasFatalFailure()) return;
    engine::Object::Destroy(view_);
    view_ = nullptr;
    struct Case {
        const char* asset;
        bool (*fill)(engine::GameObject*);
        double r, g, b;
    };
    const std::vector<Case> cases{
        {"Assets/Art/ArtSpcaeRaceStartPopup.prefab", &FillStart<ArtSpaceRace::Art::ArtSpaceRaceStartPopup>,
         0.16, 0.2, 0.42},
        {"ShoppingRaceAssets/Art/ArtShopingRaceStartPopupPrefab.prefab",
         &FillStart<ArtShoppingRace::Art::ArtShoppingRaceStartPopup>, 0.12, 0.34, 0.32}};
    // The popups draw on their own canvas, scaled from 720 x 1280 to fit the window.
    const double scale = std::min(700.0 / 720.0, 1100.0 / 1280.0);
    auto px = [scale](double units) { return static_cast<int>(units * scale); };
    for (const auto& c : cases) {
        if (view_) {
            engine::Object::Destroy(view_);
            engine_->RunFrames(1);
        }
        const auto file =
            engine::AppPaths::ContentPath() / "Catalog/Packages/art.space.race.activity" / c.asset;
        view_ = engine::view::ViewAsset::Load(file)->Instantiate(nullptr);
        engine_->RunFrames(1);
        ASSERT_TRUE(c.fill(view_)) << c.asset << ": the generated start popup";
        engine_->RunFrames(2);
        const Shot shot = LastFrame();
        // The panel's middle is the window's (350, 550); the countdown 130 above it.
        EXPECT_TRUE(Near(shot.At(350 - px(300), 550 + px(200)), c.r, c.g, c.b))
            << c.asset << ": the look's panel";
        EXPECT_TRUE(Shows(shot, 350 - px(120), 550 + px(118), 350 + px(120), 550 + px(142), 1, 0.9, 0.55))
            << c.asset << ": the time left";
        auto* countdown = view_->GetComponentInChildren<ArtCore::ArtCountdownTickView>();
        ASSERT_TRUE(countdown && countdown->timerText);
        EXPECT_EQ(countdown->timerText->GetText(), "2d 1h");
    }
}

TEST_F(SpaceRaceWindowTest, BothIconLooksPlayTheRankUpAndShowTheTip) {
    if (IsSkipped() || HasFatalFailure()) return;
    Load("Assets/Art/SpaceRaceIcon.view");
    auto* icon = view_->GetComponent<ActivitySpaceRace::SpaceRaceIconViewEx>();
    ASSERT_TRUE(icon && icon->spaceAnim && icon->shoppingAnim);
    // The home draws the icon in world units; here a unit is a hundred pixels, the icon's middle
    // at (350, 550) and one of its own units 2.5 pixels.
    view_->GetTransform()->localScale = {100, 100, 1};
    auto at = [](double x, double y) { return std::pair<int, int>{350 + int(x * 2.5), 550 + int(y * 2.5)}; };
    const auto [effectX, effectY] = at(26, 26);
    const auto [skeletonX, skeletonY] = at(-10, 26);

    icon->InitPrefab("space_race");
    engine_->RunFrames(2);
    Shot shot = Screenshot("space_look.png");
    EXPECT_TRUE(Near(shot.At(280, 480), 0.2, 0.3, 0.75)) << "the Space Race look";
    {
        // The race's data in the look's icon view: the player's rank in its top corner.
        auto* art =
            icon->uiPrefab->GetComponentInChildren<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>();
        ASSERT_TRUE(art && art->Data());
        ArtTile::ArtActivityIcon::IconData data;
        data.Rank = 2;
        data.ShowRank = true;
        data.ActivityType = ArtTile::ArtActivityIcon::IconData::ActivityTypePvp;
        EXPECT_FALSE(Shows(shot, 285, 610, 312, 640, 1, 1, 1)) << "no rank before the data";
        art->Scheme().iconData.Set(nullptr, *art->Data(),
                                   Logic::Object::Make<ArtTile::ArtActivityIcon::IconData>(data));
        engine_->RunFrames(2);
        EXPECT_TRUE(Shows(Screenshot("space_look_rank.png"), 285, 610, 312, 640, 1, 1, 1)) << "the rank";
    }
    EXPECT_FALSE(Near(shot.At(effectX, effectY), 0.3, 0.9, 0.4)) << "no effect before the lead";
    icon->ShowUpAnimation();
    engine_->RunFrames(2);
    EXPECT_TRUE(Near(LastFrame().At(effectX, effectY), 0.3, 0.9, 0.4)) << "the rank-up effect";
    icon->ShowIconTips("You lost your progress");
    engine_->RunFrames(2);
    const auto [tipX, tipY] = at(0, 48);
    EXPECT_TRUE(Shows(LastFrame(), tipX - 150, tipY - 20, tipX + 150, tipY + 20, 1, 0.9, 0.4)) << "the tip";
    engine_->RunFrames(200);
    EXPECT_FALSE(Shows(LastFrame(), tipX - 150, tipY - 20, tipX + 150, tipY + 20, 1, 0.9, 0.4))
        << "the tip goes after its time";

    // The shopping look: its skeletal icon plays "icon_up" once, the particle a moment later, then
    // it loops "icon_idle" again.
    icon->InitPrefab("shopping_race");
    engine_->RunFrames(2);
    shot = LastFrame();
    EXPECT_TRUE(Near(shot.At(280, 480), 0.12, 0.5, 0.46)) << "the Shopping Race look";
    EXPECT_FALSE(Near(shot.At(effectX, effectY), 0.3, 0.9, 0.4)) << "the other look's effect is hidden";
    const std::uint32_t idle = shot.At(skeletonX, skeletonY);
    icon->ShowUpAnimation();
    engine_->RunFrames(1);
    EXPECT_FALSE(Near(LastFrame().At(effectX, effectY), 1, 0.85, 0.2)) << "the particle waits";
    engine_->RunFrames(12);
    shot = Screenshot("shopping_look_rank_up.png");
    EXPECT_NE(shot.At(skeletonX, skeletonY), idle) << "icon_up plays";
    EXPECT_TRUE(Near(shot.At(effectX, effectY), 1, 0.85, 0.2)) << "the up particle";
    engine_->RunFrames(60);
    EXPECT_EQ(LastFrame().At(skeletonX, skeletonY), idle) << "back to icon_idle";
}

}  // namespace
