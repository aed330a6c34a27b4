// The play scene opened on packaged level 1 the way the game opens it, played with pointer input
// on the tile views: the board model, the tray's views and the replays must agree after every
// tap, and the level must end once, won or lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/hierarchy_version.h"
#include "engine/ui/draw_list_walk.h"
#include "engine/ui/screen.h"
#include "launch/scene/tests/play_scene_support.h"
#include "play/effects/replay_effect_views.h"
#include "play/view/i_user_action_recorder.h"

namespace {

using namespace playscene;

// The engine comes before the harness, which runs it.
struct HeadlessEngine {
    // The engine member is built before this body runs, and the harness base after it, so the
    // screen has its size before views are loaded. Tap positions depend on this size.
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// The bases are destroyed in reverse order, so the harness destructor still finds a live engine.
class PlaySceneTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlaySceneTest() : PlaySceneHarness(ownEngine) {}
};

// Counts what the play screen tells its action recorder.
struct CountingRecorder final : Corvane::GamePlayer::View::IUserActionRecorder {
    struct Counts {
        int taps = 0, boosters = 0, reports = 0;
    };
    // The play screen owns the recorder and may destroy it; the shared counts stay readable for
    // the test.
    explicit CountingRecorder(std::shared_ptr<Counts> c) : counts(std::move(c)) {}
    void OnClickTileFinished(const Corvane::GamePlayer::Data::ActionModels::TileActionList&) override {
        ++counts->taps;
    }
    void OnUsePropFinished(Corvane::ServerData::Actions::AssetEnum,
                           const Corvane::GamePlayer::Data::ActionModels::TileActionList&) override {
        ++counts->boosters;
    }
    void ReportUserRecord() override { ++counts->reports; }
    std::shared_ptr<Counts> counts;
};

TEST_F(PlaySceneTest, LevelOnePlayedByTapsToItsWinEndsOnce) {
    auto recorded = std::make_shared<CountingRecorder::Counts>();
    // Set before Open so that the screen being loaded gets this recorder.
    Corvane::GamePlayer::View::IUserActionRecorder::MakeForPlayScreen() = [recorded] {
        return std::make_unique<CountingRecorder>(recorded);
    };
    Open("L1");
    const auto total = BoardTiles().size();
    ASSERT_GT(total, 0u);
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), static_cast<int>(total));
    int taps = 0;
    // The 200 taps are a limit against a level that does not end; the checks after the loop then
    // fail.
    while (Game().GetPartStatus() == PartStatus::OnGoing && taps < 200) {
        auto tile = NextTile(false);
        ASSERT_TRUE(tile) << "a free tile to tap";
        const auto before = BoardTiles().size();
        Tap(tile);
        ++taps;
        // The model takes the tile within the two ticks of the press, before its flight has ended,
        // so one tile fewer is expected at once.
        ASSERT_EQ(BoardTiles().size() + 1, before) << "the tap reached the board model";
        ExpectViewsAgree();
        ASSERT_NE(Game().GetPartStatus(), PartStatus::Failed) << "after " << taps << " taps";
    }
    // Each tile leaves the board by its own tap, so a won level takes exactly as many taps as it
    // had tiles.
    EXPECT_EQ(taps, static_cast<int>(total));
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::Success);
    EXPECT_TRUE(session_->ends.empty()) << "the end waits for its second";
    // Runs 100 ticks, long enough for the delayed end and its popup, and for a second end to show
    // itself if there were one.
    RunFor(2);
    EXPECT_EQ(session_->ends, (std::vector{Corvane::Home::Level::PartStatus::Success}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"finish"}));
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 0);
    EXPECT_EQ(recorded->taps, taps) << "every tap is recorded";
    EXPECT_EQ(recorded->reports, 1) << "the record is reported once, at the end";
    // Late taps and boosters after the end change nothing and end nothing again.
    view_->OnPropClick(Corvane::ServerData::Actions::AssetEnum::shuffle);
    RunFor(2);
    EXPECT_EQ(session_->ends.size(), 1u);
    // The harness destructor does not touch this hook, so the test clears it.
    Corvane::GamePlayer::View::IUserActionRecorder::MakeForPlayScreen() = nullptr;
}

TEST_F(PlaySceneTest, TheSceneHasItsBackgroundAndReplaysOnTheEffectViews) {
    using Corvane::GamePlayer::View::ActionHandlers::IReplayEffects;
    Open("L1");
    EXPECT_TRUE(view_->backgroundView);
    // The cast tells the real effect views from another implementation of the interface, which a
    // plain null check could not.
    EXPECT_NE(dynamic_cast<Corvane::GamePlayer::View::CorePlay::Effects::ReplayEffectViews*>(
                  &IReplayEffects::Instance()),
              nullptr);
    // The instance is shared by the process and the harness does not reset it, so it is dropped
    // here.
    IReplayEffects::SetInstance(nullptr);
}

TEST_F(PlaySceneTest, TapsTakenWhileEarlierOnesStillAnimateEndTheLevelOnceAllHaveShown) {
    Open("L1");
    int taps = 0;
    bool overlapped = false;
    // Unlike the test above, nothing waits between taps: a press runs two ticks, 0.04 seconds, so
    // the next tap comes while tiles are still flying.
    while (Game().GetPartStatus() == PartStatus::OnGoing && taps < 200) {
        auto tile = NextTile(false);
        ASSERT_TRUE(tile);
        Tap(tile);
        ++taps;
        // Once true it stays true, so a single overlap during the level is enough.
        overlapped = overlapped || view_->RunningReplays() > 1;
    }
    EXPECT_TRUE(overlapped) << "a tap was taken while the one before was still animating";
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::Success);
    // Waits for the remaining replays first, then compares; the model had already won while they
    // were running.
    ExpectViewsAgree();
    RunFor(2);
    EXPECT_EQ(session_->ends, (std::vector{Corvane::Home::Level::PartStatus::Success}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"finish"}));
    EXPECT_EQ(GamePlayerViewHelper::GetLeftTileCount(), 0) << "every view went back to its pool";
}

// Compares in order and, because both ends are passed, by length too, so a missing or extra item
// counts as a difference. The fields cover what is drawn as well as what takes clicks.
bool SameItems(const std::vector<engine::ui::DrawItem>& a, const std::vector<engine::ui::DrawItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.graphic == y.graphic && x.canvas == y.canvas && x.clipped == y.clipped &&
               x.clipRect == y.clipRect && x.alpha == y.alpha && x.visible == y.visible &&
               x.blocksRaycasts == y.blocksRaycasts && x.interactable == y.interactable;
    });
}

// Tiles fly, land, match and go back to their pools: every frame draws what a full walk finds.
TEST_F(PlaySceneTest, EveryFrameOfAPlayedLevelDrawsWhatAFullWalkOfTheHierarchyFinds) {
    int frames = 0, differing = 0, changed = 0;
    auto version = engine::HierarchyVersion();
    // Added before Open, so the frames of loading and dropping in are checked as well. The step
    // refers to locals of this test while the engine outlives them, so no tick may follow the end
    // of the body.
    ownEngine.AddFrameStep(engine::FrameStage::BeforeDraw, [&] {
        ++frames;
        if (!SameItems(engine::ui::Canvas::DrawList(), engine::ui::WalkDrawList())) ++differing;
        // Counts frames in which the version moved, however many changes one frame made.
        if (engine::HierarchyVersion() != version) ++changed;
        version = engine::HierarchyVersion();
    });
    Open("L1");
    int taps = 0;
    while (Game().GetPartStatus() == PartStatus::OnGoing && taps < 200) {
        auto tile = NextTile(false);
        ASSERT_TRUE(tile);
        Tap(tile);
        ++taps;
    }
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::Success);
    ExpectViewsAgree();
    RunFor(2);
    EXPECT_EQ(differing, 0) << "of " << frames << " frames";
    // Requires more changing frames than taps, so that the comparison covers flights and landings
    // and not a still board.
    EXPECT_GT(changed, taps) << "the hierarchy changed while the level was played";
    // Still frames have to occur too, or the comparison would say nothing about a draw list kept
    // from one frame to the next.
    EXPECT_LT(changed, frames) << "and stood still in between";
}

TEST_F(PlaySceneTest, AFullTrayLosesTheLevelOnceAndTapsStopCounting) {
    Open("L1");
    int taps = 0;
    // The loop of FillTheTray written out, because this test also needs the number of taps.
    while (Game().GetPartStatus() == PartStatus::OnGoing && taps < 20) {
        auto tile = NextTile(true);
        ASSERT_TRUE(tile);
        Tap(tile);
        ++taps;
        ExpectViewsAgree();
    }
    EXPECT_EQ(taps, 7) << "seven tiles of no triple fill the tray";
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::Failed);
    EXPECT_EQ(TrayTiles().size(), 7u);
    // A tap on a free tile now reaches no model.
    const auto left = BoardTiles().size();
    // Passing false lets a free tile be chosen even if its kind is already twice in the tray,
    // which true would leave out.
    Tap(NextTile(false));
    EXPECT_EQ(BoardTiles().size(), left);
    RunFor(2);
    EXPECT_EQ(session_->ends, (std::vector{Corvane::Home::Level::PartStatus::Failed}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
}

// Loads the scene by hand, since Open would run on for 3 seconds, past the moment tested here.
// Ticks of 0.005 instead of 0.02 give finer steps through the drop.
TEST_F(PlaySceneTest, TapsBeforeTheBoardHasAppearedAreBlockedAndAMissingLevelLeavesTheScene) {
    auto level = PackagedLevel("L1");
    ASSERT_TRUE(level);
    Corvane::Home::Level::GamePlayer::SetLevelInfo(level);
    engine_.Scenes().LoadScene(Corvane::Launch::GameSceneBuildName);
    for (int i = 0; i < 300 && entered_ == 0; ++i) engine_.Tick(0.005);
    ASSERT_EQ(entered_, 1);
    view_ = engine_.Scenes().ActiveScene()->FindRoot("CoreplayView")->GetComponent<GamePlayerView>();
    const auto total = BoardTiles().size();
    // The board is still dropping in: the click mask takes a tap on a tile already in place.
    auto* mask = Infrastructure::Layout::FullScreenClickMask::Instance();
    TileView* landed = nullptr;
    // Ends with the first frame that shows a tile on the screen, when the mask goes away, or after
    // 200 ticks, which is 1 second.
    for (int i = 0; i < 200 && !landed && mask->IsShown(); ++i) {
        engine_.Tick(0.005);
        for (const auto& tile : BoardTiles()) {
            auto* tileView = GamePlayerViewHelper::GetTileView(tile);
            if (!tileView) continue;
            const auto at = ArtCore::WorldSpace::Position(tileView->GetTransform());
            // The screen is 1200 high, so a centre between 0 and 1100 is in view. The inner loop
            // runs on, so the last such tile is the one kept.
            if (at.y > 0 && at.y < 1100) landed = tileView;
        }
    }
    ASSERT_TRUE(landed && mask->IsShown()) << "a tile on the screen before the board has appeared";
    const auto at = ArtCore::WorldSpace::Position(landed->GetTransform());
    // Injected directly because press ticks 0.02 each time, and the mask should still be up when
    // the release arrives.
    engine::ui::EventSystem::Current()->InjectPointerDown({at.x, at.y});
    engine_.Tick(0.005);
    engine::ui::EventSystem::Current()->InjectPointerUp({at.x, at.y});
    engine_.Tick(0.005);
    EXPECT_EQ(BoardTiles().size(), total);

    // A level that names no template cannot start: logged, and the scene is left at once.
    Corvane::Config::ConfigLevelRawMeta row;
    // The row is built by hand and not added to the table, so the failure comes from its template
    // and not from a level lookup.
    row.LevelId = "L_missing";
    row.TemplateId = "no_such_template";
    auto missing = std::make_shared<Corvane::Home::Level::LevelInfo>();
    missing->PartInfos().emplace_back(std::make_shared<Corvane::Home::Level::ConfigLevelRow>(row), 0);
    Corvane::Home::Level::GamePlayer::SetLevelInfo(missing);
    // The first entry left this at 1, and the loop below would stop at once without the reset.
    entered_ = 0;
    engine_.Scenes().LoadScene(Corvane::Launch::GameSceneBuildName);
    for (int i = 0; i < 100 && entered_ == 0; ++i) engine_.Tick(0.02);
    EXPECT_EQ(entered_, 1);
    EXPECT_TRUE(enterError_);
    // A count of exactly one also shows that the first, valid level did not leave the scene.
    EXPECT_EQ(leftScene_, 1);
}

}  // namespace
