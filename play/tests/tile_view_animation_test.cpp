// The tile animations on the manual clock: when each ends and where it leaves the view. The
// tween timings not set in code (0.3 s drop, 0.1 s press and release, 0.2 s slides and vanish,
// 0.3 s magic entrance) are those of the packaged tile view asset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/tests/play_fixture.h"
#include "ui_kit/widgets/world_space.h"

namespace playtest {
namespace {

using Corvane::GamePlayer::View::CorePlay::Dori::TileAnimation::TileViewAnimation;

// The position relative to the parent, the space that `LayoutHelper::GetTilePosition` uses too, so
// the two can be compared without conversion.
engine::Vector3 PlaceOf(TileView* view) {
    return ArtCore::WorldSpace::LocalPosition(view->GetTransform());
}

class TileAnimationTest : public PlayTest {
protected:
    // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value. A missing view is recorded as a failure but still returned as null.
    TileView* Make(const TileDataPtr& tile) {
        TileView* view = Create(tile);
        EXPECT_NE(view, nullptr);
        return view;
    }
    // Adds tiles at (0, 0) and (12, 14) so that each layout spans at least these corners, however
    // few tiles the test brings. Tests call it before they make a view.
    void SetUpBoard(const std::vector<TileDataPtr>& tiles) {
        std::vector<TileDataPtr> all = tiles;
        all.push_back(Tile(0, 0, 0));
        all.push_back(Tile(12, 14, 0));
        LayOut(all);
    }
    // Runs until `done` turns true, at most `limit` seconds; the time it took.
    double RunUntil(const std::function<bool()>& done, double limit = 2) {
        // Time moves in steps of 0.01 s, which is why callers compare with a tolerance of 0.025. A
        // condition that already holds returns 0 without a tick; one that never comes true returns
        // about `limit`, so the caller's time check fails instead of the test hanging.
        double t = 0;
        while (!done() && t < limit) {
            engine.Tick(0.01);
            t += 0.01;
        }
        return t;
    }
};

TEST_F(TileAnimationTest, ADropWithoutAnimationPlacesTheTileAndCallsBackAtOnce) {
    auto tile = Tile(4, 6, 0);
    SetUpBoard({tile});
    TileView* view = Make(tile);
    int calls = 0;
    view->GetTileViewAnimation()->AppearAnimation(true, false, [&calls] { ++calls; });
    // Checked before any tick, so the callback must have come from inside the call.
    EXPECT_EQ(calls, 1);
    const auto target = LayoutHelper::GetTilePosition(*tile);
    EXPECT_FLOAT_EQ(PlaceOf(view).x, target.x);
    EXPECT_FLOAT_EQ(PlaceOf(view).y, target.y);
}

TEST_F(TileAnimationTest, DropsFillFromTheBottomRowUpAndEndOnTheirPlacesShaded) {
    TileViewHelper::SetLevelWidthAndHeight(14, 16);
    auto first = Tile(0, 0, 0);
    auto later = Tile(4, 14, 2);
    SetUpBoard({first, later});
    later->SetCover(true);
    TileView* a = Make(first);
    TileView* b = Make(later);
    // The expected sums fit 0.03 per layer counted from one, 0.05 per row left to the level height
    // of 16, and 0.05 per column counted from one. For `a` that is 0.03 + 16 x 0.05 + 0.05; for
    // `b`, 3 x 0.03 + 2 x 0.05 + 5 x 0.05.
    EXPECT_NEAR(a->GetTileViewAnimation()->GetAppearDelay(), 0.03 + 0.8 + 0.05, 1e-5);
    EXPECT_NEAR(b->GetTileViewAnimation()->GetAppearDelay(), 0.09 + 0.1 + 0.25, 1e-5);

    bool ended = false;
    TileViewHelper::PlayTileViewAppearAnimation(b, true, true, [&ended] { ended = true; });
    const auto target = LayoutHelper::GetTilePosition(*later);
    // It starts off the screen above its place.
    EXPECT_FLOAT_EQ(PlaceOf(b).y, target.y + b->GetTileViewAnimation()->GetOffSet().y);
    EXPECT_GT(b->GetTileViewAnimation()->GetOffSet().y, 0);
    const double took = RunUntil([&ended] { return ended; });
    // The delay of 0.44 s checked above plus the 0.3 s drop, 0.74 s in all.
    EXPECT_NEAR(took, 0.44 + 0.3, 0.025);
    EXPECT_NEAR(PlaceOf(b).y, target.y, 1e-4);
    // Landed, it takes its cover state.
    EXPECT_FALSE(b->IsColliderEnabled());

    // Without the delay every drop starts at once.
    int landed = 0;
    // Both must land within one drop time. If its delay still applied, `a` alone would need 0.88 +
    // 0.3 = 1.18 s.
    for (auto* v : {a, b})
        TileViewHelper::PlayTileViewAppearAnimation(v, false, true, [&landed] { ++landed; });
    EXPECT_NEAR(RunUntil([&landed] { return landed == 2; }), 0.3, 0.025);
}

TEST_F(TileAnimationTest, PressGrowsTheTileAndReleaseBringsItBackEvenMidPress) {
    auto tile = Tile(4, 4, 0);
    SetUpBoard({tile});
    TileView* view = Make(tile);
    // A resting scale other than 1 shows that the press multiplies the tile's own scale: 0.8 x 1.2
    // = 0.96. A press to a fixed 1.2 would fail here.
    view->ResizeByScaleX(0.8f);
    auto* animation = view->GetTileViewAnimation();
    animation->ClickDownAnimation();
    Run(0.2);
    EXPECT_NEAR(view->GetTransform()->localScale.x, 0.96f, 1e-4);
    animation->ClickUpAnimation();
    Run(0.2);
    EXPECT_NEAR(view->GetTransform()->localScale.x, 0.8f, 1e-4);

    animation->ClickDownAnimation();
    // Stops inside the 0.1 s press, while the scale is somewhere between 0.8 and 0.96. The release
    // must go back to the resting scale, not to the value it happened to find.
    Run(0.04);
    animation->ClickUpAnimation();
    Run(0.2);
    EXPECT_NEAR(view->GetTransform()->localScale.x, 0.8f, 1e-4);
    EXPECT_NEAR(view->GetTransform()->localScale.y, 0.8f, 1e-4);
}

TEST_F(TileAnimationTest, AFlightLastsByItsLengthAndEndsAtItsPointAndScale) {
    struct Flight {
        float distance;
        double seconds;
    };
    // The times fit 25 units a second with a floor of 0.15 s: 10 / 25 = 0.4 and 20 / 25 = 0.8,
    // while 3 / 25 = 0.12 and 1 / 25 = 0.04 are both raised to 0.15.
    for (const Flight f : {Flight{1, 0.15}, Flight{3, 0.15}, Flight{10, 0.4}, Flight{20, 0.8}}) {
        auto tile = Tile(4, 4, 0);
        SetUpBoard({tile});
        TileView* view = Make(tile);
        view->GetTileViewAnimation()->AppearAnimation(false, false, nullptr);
        const auto from = PlaceOf(view);
        // The factors 0.6 and 0.8 form a direction of length 1 (0.36 + 0.64), so the flight is
        // exactly `distance` long while moving on both axes.
        const engine::Vector3 to{from.x + f.distance * 0.6f, from.y - f.distance * 0.8f, 0};
        auto* animation = view->GetTileViewAnimation();
        EXPECT_NEAR(animation->CalculateDuration(to), f.seconds, 1e-5) << f.distance;
        int calls = 0;
        animation->MoveAndScaleAnimation(to, 0.84f, [&calls] { ++calls; });
        EXPECT_NEAR(RunUntil([&calls] { return calls > 0; }), f.seconds, 0.025) << f.distance;
        // Runs on past the end so that a second callback would be counted.
        Run(0.2);
        EXPECT_EQ(calls, 1) << f.distance;
        EXPECT_NEAR(PlaceOf(view).x, to.x, 1e-3) << f.distance;
        EXPECT_NEAR(PlaceOf(view).y, to.y, 1e-3) << f.distance;
        EXPECT_NEAR(view->GetTransform()->localScale.x, 0.84f, 1e-4) << f.distance;
        // Each round makes a new tile on the same cell, so the finished view goes back before the
        // next one is made.
        GamePlayerViewHelper::ClearTileViews();
    }
}

TEST_F(TileAnimationTest, TraySlidesEndTheWaitingFlightAndAChangeWaitsForTheLeftSlide) {
    auto tile = Tile(4, 4, 0);
    SetUpBoard({tile});
    TileView* view = Make(tile);
    auto* animation = view->GetTileViewAnimation();
    animation->AppearAnimation(false, false, nullptr);
    const auto from = PlaceOf(view);

    // A slide started mid-flight kills the flight's move; the flight's callback ends with the slide.
    int flown = 0;
    // Twenty units take 0.8 s. The slide begins after 0.1 s and lasts 0.2 s, so the callback is
    // due 0.2 s after the slide starts and not after the 0.7 s the flight had left.
    animation->MoveAndScaleAnimation({from.x + 20, from.y, 0}, 1, [&flown] { ++flown; });
    Run(0.1);
    const engine::Vector3 slot{from.x - 2, from.y + 1, 0};
    animation->MoveRightTileAnimation(slot);
    EXPECT_NEAR(RunUntil([&flown] { return flown > 0; }), 0.2, 0.025);
    // Goes beyond the flight's first end time. A move that had survived the slide would drag the
    // view away from `slot` or call back again.
    Run(0.8);
    EXPECT_EQ(flown, 1);
    EXPECT_NEAR(PlaceOf(view).x, slot.x, 1e-3);
    EXPECT_NEAR(PlaceOf(view).y, slot.y, 1e-3);

    // A short change of place lasts at least the left slide's delay and duration.
    int changed = 0;
    // The slides take no callback, so a flight is started first to carry one; its callback then
    // tells when the slide is over. The flight alone would end after 0.15 s, the change of place
    // after 0.15 + 0.2 = 0.35 s.
    animation->MoveAndScaleAnimation({slot.x + 1, slot.y, 0}, 1, [&changed] { ++changed; });
    animation->MoveChangeAnimation({slot.x + 0.5f, slot.y, 0});
    EXPECT_NEAR(RunUntil([&changed] { return changed > 0; }), 0.15 + 0.2, 0.025);
    EXPECT_NEAR(PlaceOf(view).x, slot.x + 0.5f, 1e-3);

    // The left slide waits longer for the new match style.
    for (const auto& [style, delay] : {std::pair{"0", 0.15}, std::pair{"1", 0.28}}) {
        SetGameValues({{"coreplay_match_effect_style", style}});
        int slid = 0;
        // A flight to the view's own place serves only as the carrier of the callback. In the
        // second round the view already stands at the slide's target, yet the full delay and
        // duration must still pass.
        animation->MoveAndScaleAnimation(PlaceOf(view), 1, [&slid] { ++slid; });
        animation->MoveLeftTileAnimation({slot.x - 1, slot.y, 0});
        EXPECT_NEAR(RunUntil([&slid] { return slid > 0; }), delay + 0.2, 0.025) << style;
    }
}

TEST_F(TileAnimationTest, AVanishLeavesTheRegistryBeforeItsCallbackAndThePoolAfter) {
    auto tile = Tile(4, 4, 0);
    SetUpBoard({tile});
    TileView* view = Make(tile);
    bool seenGone = false, seenActive = false;
    int calls = 0;
    // Registry and active state are read inside the callback, because the order is what matters:
    // the tile is unregistered, then the callback runs, and only then is the view switched off.
    view->GetTileViewAnimation()->DisappearAnimation([&] {
        ++calls;
        seenGone = GamePlayerViewHelper::GetTileView(tile) == nullptr;
        seenActive = view->GetGameObject()->ActiveSelf();
    });
    EXPECT_NEAR(RunUntil([&calls] { return calls > 0; }), 0.2, 0.025);
    EXPECT_TRUE(seenGone);
    EXPECT_TRUE(seenActive);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GamePlayerViewHelper::GetMatchTileInfo().at(-10), 1);
    Run(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(TileAnimationTest, TheMagicEntranceCallsBackOnceAtItsEnd) {
    auto tile = Tile(4, 4, 0);
    SetUpBoard({tile});
    TileView* view = Make(tile);
    int calls = 0;
    view->GetTileViewAnimation()->MagicTileShowAnimation([&calls] { ++calls; });
    EXPECT_NEAR(RunUntil([&calls] { return calls > 0; }), 0.3, 0.025);
    Run(0.5);
    EXPECT_EQ(calls, 1);
}

// A view cleared away mid-flight (the part ended) stops where it is: no late callback of the old
// part reaches the new one.
TEST_F(TileAnimationTest, ClearingStopsEveryAnimationOfTheReturnedViews) {
    auto tile = Tile(4, 4, 0);
    SetUpBoard({tile});
    TileView* view = Make(tile);
    int calls = 0;
    auto* animation = view->GetTileViewAnimation();
    animation->MoveAndScaleAnimation({10, 10, 0}, 1, [&calls] { ++calls; });
    animation->MoveChangeAnimation({5, 5, 0});
    // Three animations overlap on one view, two of them with a callback on the same counter. The
    // short run below leaves them under way; the full second after clearing would let any survivor
    // end and be counted.
    animation->DisappearAnimation([&calls] { ++calls; });
    Run(0.05);
    GamePlayerViewHelper::ClearTileViews();
    Run(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace playtest
