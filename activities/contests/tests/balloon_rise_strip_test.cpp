// The balloon rise's strip as the level popups drive it, over snapshots of the task under way.
#include "activities/contests/balloon_rise/balloon_rise_strip.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "activities/contests/balloon_rise/balloon_rise_intro_popup.h"
#include "activities/contests/tests/balloon_rise_strip_support.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "testing/log_capture.h"

namespace {

using Corvane::Activity::BalloonRise::BalloonRiseClientTaskData;
using Corvane::Activity::BalloonRise::BalloonRiseLevelProgressView;
using Corvane::Activity::BalloonRise::BalloonRiseStrip;
using Corvane::Activity::BalloonRise::LevelPopupEnum;
using Corvane::Home::Level::LevelType;

// Drives the strip in the order the level popups use: InitView picks the row and its marks,
// ShowView shows it, and PlayShowAnimation moves the balloon from the snapshot to the result. Each
// strip gets a fixed snapshot, or none when no event runs, and its view is loaded from the
// packaged asset. Time passes only when a test ticks the engine, so the state before, during and
// after a move can be checked. Coroutines are reset around each test, because their runner is
// shared.
class BalloonRiseStripTest : public ::testing::Test {
protected:
    BalloonRiseStripTest() { RuvelCoroutine::ResetForTests(); }
    ~BalloonRiseStripTest() override { RuvelCoroutine::ResetForTests(); }

    std::unique_ptr<BalloonRiseStrip> Strip(std::optional<BalloonRiseClientTaskData> snapshot) {
        return std::make_unique<BalloonRiseStrip>(
            popup, [snapshot] { return snapshot; }, balloonrisetest::PackagedStripView());
    }
    static BalloonRiseClientTaskData Task(std::int32_t now, std::int32_t max) {
        BalloonRiseClientTaskData data;
        data.NoxProgress = now;
        data.MaxProgress = max;
        return data;
    }
    // Steps the engine at 60 frames a second, cutting off any part of a frame: 1 s is 60 ticks.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.Tick(1.0 / 60.0);
    }

    corvane::testing::LogCapture log;
    engine::Engine e;
    // Members are built in the order they are declared, so the engine exists before this object is
    // created.
    engine::GameObject* popup = engine::ui::RectTransform::Create("Popup")->GetGameObject();
};

TEST_F(BalloonRiseStripTest, AWinRaisesTheBalloonOneStepAndALossDropsItToTheBottom) {
    struct Case {
        const char* name;
        std::int32_t now, max;
        LevelPopupEnum popup;
        bool moves;
        float end;
        bool full;
    };
    // The popup kind decides the target: a pass adds one step up to the maximum, 2 of 3 going to
    // 3, and a fail goes to 0 from anywhere. A balloon already at its target does not move, and
    // the full effect belongs to the win that reaches the top, so 3 of 3 does not play it again.
    const Case cases[] = {
        {"won at 2 of 3 completes the task", 2, 3, LevelPopupEnum::Pass, true, 3, true},
        {"won at 1 of 3", 1, 3, LevelPopupEnum::Pass, true, 2, false},
        {"won at 3 of 3 stays at the top", 3, 3, LevelPopupEnum::Pass, false, 3, false},
        {"lost at 0 of 4 stays at the bottom", 0, 4, LevelPopupEnum::Fail, false, 0, false},
        {"lost at 3 of 4 falls", 3, 4, LevelPopupEnum::Fail, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto strip = Strip(Task(c.now, c.max));
        strip->InitView(LevelType::Normal);
        strip->ShowView(true);
        // Without a delay the move is under way after the single tick below.
        strip->SetShowAniDelay(0);
        strip->PlayShowAnimation(c.popup);
        auto* row = strip->Row(1);
        ASSERT_TRUE(row);
        EXPECT_FLOAT_EQ(row->MarkerProgress(), static_cast<float>(c.now)) << "placed at the snapshot first";
        e.Tick(1.0 / 60.0);
        EXPECT_EQ(row->Moving(), c.moves);
        // One second is enough for the move to end but not for the glow, which has to be still
        // showing here.
        RunFor(1);
        EXPECT_FLOAT_EQ(row->MarkerProgress(), c.end);
        EXPECT_EQ(strip->FullPlayed(), c.full);
        EXPECT_EQ(row->FullShown(), c.full) << "the glow once the balloon stands at the top";
        if (c.full) {
            RunFor(BalloonRiseLevelProgressView::FullSeconds);
            EXPECT_FALSE(row->FullShown()) << "and gone after its time";
        }
        strip->CloseView();
        EXPECT_FALSE(strip->Shown());
    }
}

TEST_F(BalloonRiseStripTest, TheLevelTypePicksTheRowAndTheRequirementTheMarks) {
    struct Case {
        LevelType type;
        std::int32_t max;
        int row;
        std::vector<float> marks;
    };
    const float h = Corvane::Activity::BalloonRise::BalloonRiseLevelProgressView::RowHeight;
    // A requirement of n gives n - 1 marks at i/n of the row's height, as the top needs none: 5
    // gives four marks at the fifths, and 1 gives none. Coin and MiniGame levels have no row of
    // their own and use the normal one.
    const Case cases[] = {
        {LevelType::Normal, 1, 1, {}},
        {LevelType::Hard, 5, 2, {h / 5, 2 * h / 5, 3 * h / 5, 4 * h / 5}},
        {LevelType::SuperHard, 2, 3, {h / 2}},
        {LevelType::Coin, 3, 1, {h / 3, 2 * h / 3}},
        {LevelType::MiniGame, 3, 1, {h / 3, 2 * h / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto strip = Strip(Task(0, c.max));
        strip->InitView(c.type);
        EXPECT_EQ(strip->ShownRow(), c.row);
        const auto marks = strip->Row(c.row)->MarkPositions();
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], c.marks[i], 0.01f);
        EXPECT_EQ(strip->Row(c.row)->CounterText(), "0/" + std::to_string(c.max));
    }
}

TEST_F(BalloonRiseStripTest, WithoutARunningEventTheStripStaysHidden) {
    auto strip = Strip(std::nullopt);
    strip->InitView(LevelType::Normal);
    strip->ShowView(true);
    // The popups make these calls whether or not an event runs, so with an empty snapshot each
    // must do nothing. Rows count from 1, and 0 means that none is shown.
    strip->PlayShowAnimation(LevelPopupEnum::Pass);
    EXPECT_FALSE(strip->Shown());
    EXPECT_EQ(strip->ShownRow(), 0);
}

TEST(BalloonRiseIntroPopupTest, AShortScreenShrinksTheIntroductionToItsHeight) {
    using Corvane::Activity::Systems::BalloonRise::BalloonRiseIntroPopup;
    EXPECT_FLOAT_EQ(BalloonRiseIntroPopup::ScaleFor(25.32f), 1.0f);
    EXPECT_FLOAT_EQ(BalloonRiseIntroPopup::ScaleFor(11.7f), 1.0f);
    // Below a height of 11.7 the scale is the height divided by 11.7, here 9.36 / 11.7 = 0.8;
    // taller screens stay at 1 and do not enlarge the popup.
    EXPECT_FLOAT_EQ(BalloonRiseIntroPopup::ScaleFor(9.36f), 0.8f);
    EXPECT_FLOAT_EQ(BalloonRiseIntroPopup::ScaleFor(0), 1.0f) << "no layout yet: as designed";
}

}  // namespace
