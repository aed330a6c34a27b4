// The weekly contest's tab in a real window under a virtual display, hosted on a test object over
// the home scene: the top three in the contest's "colored" look and the table's rows, probed by
// colour, the intro over it in the same look, and the old table's sliding copy. A machine without Xvfb skips
// the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "activities/contests/contest_activities.h"
#include "activities/contests/weekly_contest/tab/art_activity_weekly_contest.h"
#include "activities/contests/weekly_contest/tab/team_rank_weekly_contest_script.h"
#include "activities/contests/weekly_contest/tab/weekly_contest_helpers.h"
#include "activities/contests/weekly_contest/tab/weekly_contest_intro.h"
#include "activities/contests/weekly_contest/weekly_contest_system.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/tests/window_fixture.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace WC = Corvane::Activity::Systems::WeeklyContest;
namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using QxFramework::DateTime;

// Each test builds the tab on a bare host object, runs simulated time, takes a screenshot and
// compares colour channels at points worked out from the live layout. The checks ask for a margin
// between channels, not exact colours, so a small change of shade passes while a missing or
// wrongly styled part fails.
class WeeklyContestTabWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // The virtual screen is 80 pixels wider and 120 taller than the window, so the whole
        // window fits on it.
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // The base fixture may skip or fail, and then home_ stays null. TearDown still runs after
        // that, which is why it may only reset home_, not call through it.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // With a zero local offset, the noon set below is noon in both local and UTC time,
        // whatever the machine's time zone.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 10, 12)));
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UsePlayer(40);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        engine::ui::SpriteResources::LoadAtlases(engine::AppPaths::ContentPath() / "PlaceholderArt");
        // Both tables get their rows before the activity systems launch further down. The
        // "colored" value here is the look that the tests expect as top style 2 and as the intro's
        // state2.
        home_->AddTableRows("config_server_activity",
                            {"8,8,Weekly Contest,2,climb the weekly ranks,35,T,,0,colored,T"});
        home_->AddTableRows("config_server_game", {"team_switch,T"});
        WC::RegisterTeamRankWeeklyContestScript();
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        // This manager is static and outlives a test, so it is cleared before the install and
        // launch steps; otherwise one test's state could reach the next.
        Rules::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rules::Data::ActivityManager::Install();
        Corvane::Activities::Contests::RegisterContestActivities();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
    }
    // Static state, including the pinned clock, is put back because later tests in the same
    // process share it. The harness was built on *engine_, so it goes before the base fixture's
    // own teardown.
    void TearDown() override {
        Teams::UI::Scripts::ActivitySystem::WeeklyContest::WeeklyContestIconHelper::ClearForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        home_.reset();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    // Shift 16 gives red, 8 green and 0 blue; 0xFF8000 yields 255, 128 and 0. The result is a
    // signed int, so callers can add margins without unsigned wraparound.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Inside the part's lower-left corner.
    static std::uint32_t Corner(const Shot& shot, engine::Component* part) {
        // The rectangle's coordinates go to the shot without a flip or scale, so both must use the
        // same pixel space. Fractions are cut before the 5 is added: x = 100.7 samples column 105.
        // The part must have a RectTransform.
        const auto rect = part->GetGameObject()->GetComponent<engine::ui::RectTransform>()->WorldRect();
        return shot.At(static_cast<int>(rect.x) + 5, static_cast<int>(rect.y) + 5);
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(WeeklyContestTabWindowTest, TheColoredTopThreeStandOverTheTable) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* host = engine::GameObject::Create("WeeklyTab");
    auto* script = host->AddComponent<WC::TeamRankWeeklyContestScript>();
    // The root is assigned by hand before any time runs, so the script has it from its first
    // simulated frame.
    script->weeklyRoot = engine::Ref<engine::GameObject>(engine::GameObject::Create("WeeklyRoot", host));
    home_->RunFor(1.0);
    auto* view = script->ContestView();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->TopStyle(), 2);
    const Shot shot = Screenshot("weekly_contest_tab.png");
    for (std::int32_t i = 0; i < 3; ++i) {
        auto* cell = view->GetItemByIndex(i);
        ASSERT_TRUE(cell);
        // Red against green suits both looks: pure magenta differs by 255, and an orange of 255,
        // 165, 0 by 90. White or grey differs by 0 and fails.
        const auto c = Corner(shot, cell);
        // Magenta for the other players, orange for the player's own cell.
        EXPECT_GT(Channel(c, 16), Channel(c, 8) + 60) << "top cell " << i << " " << std::hex << c;
    }
    // Indexes 0 to 2 are the top cells, so 3 is the first row of the table.
    auto* row = view->GetItemByIndex(3);
    ASSERT_TRUE(row);
    const auto c = Corner(shot, row);
    // Blue must beat red here, which a magenta top cell (255 against 255) would not pass.
    EXPECT_GT(Channel(c, 0), Channel(c, 16) + 60) << "a blue table row " << std::hex << c;
}

TEST_F(WeeklyContestTabWindowTest, TheIntroShowsTheContestsLookOverTheTab) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* host = engine::GameObject::Create("WeeklyTab");
    auto* script = host->AddComponent<WC::TeamRankWeeklyContestScript>();
    script->weeklyRoot = engine::Ref<engine::GameObject>(engine::GameObject::Create("WeeklyRoot", host));
    home_->RunFor(0.5);
    ASSERT_TRUE(script->ContestView());
    WC::TeamRankWeeklyContestScript::OpenIntro(nullptr);
    using ArtActivityWeeklyContest::Art::ArtWeeklyIntroPrefab;
    ArtWeeklyIntroPrefab* intro = nullptr;
    // The intro is looked for under the boot's host object, not under the tab. Polling allows up
    // to 60 steps of 0.05, or 3 simulated seconds, and stops as soon as it turns up.
    for (int i = 0; i < 60 && !intro; ++i) {
        home_->RunFor(0.05);
        auto* boot =
            Logic::Pb::IBoot::GetInstance() ? Logic::Pb::IBoot::GetInstance()->HostObject() : nullptr;
        intro = boot ? boot->GetComponentInChildren<ArtWeeklyIntroPrefab>() : nullptr;
    }
    ASSERT_TRUE(intro);
    home_->RunFor(0.2);
    auto* state =
        intro->GetGameObject()
            ->GetComponentInChildren<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestStateView>();
    ASSERT_TRUE(state && state->state2);
    const Shot shot = Screenshot("weekly_contest_intro.png");
    const auto look = Corner(shot, state->state2->GetTransform());
    // Red against blue tells orange from magenta, whose two channels are equal.
    EXPECT_GT(Channel(look, 16), Channel(look, 0) + 60) << "the orange colored look " << std::hex << look;
    auto* panel = intro->GetGameObject()->FindChild("Panel");
    ASSERT_TRUE(panel);
    const auto card = Corner(shot, panel->GetTransform());
    // All three channels must be high, so a strongly coloured pixel such as pure orange, with blue
    // at 0, fails.
    for (int shift : {0, 8, 16})
        EXPECT_GT(Channel(card, shift), 180) << "the light card " << std::hex << card;
}

// With the ranking animation on, the claim of an ended contest slides the old table out as a copy
// that is drawn with its rows, and the bottom bar's copy with it.
TEST_F(WeeklyContestTabWindowTest, TheOldTableSlidesOutAsADrawnCopy) {
    if (IsSkipped() || HasFatalFailure()) return;
    home_->SetGameValue("weekly_contest_ranking_animation_switch", "true");
    auto contest =
        Corvane::ServerData::Requests::Request::GetSystem<Rules::Systems::WeeklyContest::WeeklyContestSystem>(
            Rules::ActivityType::WeeklyContest);
    ASSERT_TRUE(contest);
    // The items are added while the clock is still at the fixture's time; only then does it jump
    // eight days, past the contest's end.
    contest->AddItemNumber(100000);
    QxFramework::DateTimeUtils::SetUtcNowForTests(
        QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 18, 12)));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    home_->RunFor(1.5);
    auto* host = engine::GameObject::Create("WeeklyTab");
    auto* script = host->AddComponent<WC::TeamRankWeeklyContestScript>();
    script->weeklyRoot = engine::Ref<engine::GameObject>(engine::GameObject::Create("WeeklyRoot", host));
    home_->RunFor(1.0);
    auto* view = script->ContestView();
    ASSERT_TRUE(view && view->NeedAnimation() && view->layoutTableView && view->bottomLayout);
    ASSERT_TRUE(view->bottomButtonGo->ActiveSelf());
    auto* table = view->layoutTableView.Get();
    // Counted before the press, so that the children added by the slide can be told from those
    // already there.
    const std::size_t siblings = table->Parent()->ChildCount();
    const auto at = ArtCore::WorldSpace::Position(view->bottomButtonGo->GetTransform());
    home_->press({at.x, at.y});
    // The wait is short because the copies must still exist, partway through their slide, when
    // they are counted and drawn.
    home_->RunFor(0.3);
    ASSERT_EQ(table->Parent()->ChildCount(), siblings + 2) << "the table's and the bar's copies";
    engine::GameObject* tableCopy = nullptr;
    engine::GameObject* barCopy = nullptr;
    // New children follow the old ones: with 4 before the press, the copies sit at 4 and 5. Each
    // carries its original's name, so the name tells which is which in either order.
    for (std::size_t i = siblings; i < table->Parent()->ChildCount(); ++i) {
        auto* made = table->Parent()->Child(i);
        if (made->Name() == table->Name()) tableCopy = made;
        if (made->Name() == view->bottomLayout->GetGameObject()->Name()) barCopy = made->FindChild("Bar");
    }
    ASSERT_TRUE(tableCopy && barCopy);
    // view->rows belongs to the original table, so the copy's rows are found by name inside the
    // copy.
    auto* rows = tableCopy->FindChild(view->rows->Name());
    ASSERT_TRUE(rows && rows->ChildCount() > 0);
    const Shot shot = Screenshot("weekly_contest_slide.png");
    // Inside the copy's first row, near its right end (its left end has slid off the screen).
    const auto row = rows->Child(0)->GetComponent<engine::ui::RectTransform>()->WorldRect();
    // With the row at x = -200 and 700 wide, this samples column 480, while a point by the left
    // corner would fall at -195, outside the shot.
    const auto c = shot.At(static_cast<int>(row.x + row.width) - 20, static_cast<int>(row.y) + 5);
    EXPECT_GT(Channel(c, 0), Channel(c, 16) + 60) << "the copied blue row " << std::hex << c;
    const auto bar = barCopy->GetComponent<engine::ui::RectTransform>()->WorldRect();
    const auto b = shot.At(static_cast<int>(bar.x + bar.width) - 20, static_cast<int>(bar.y) + 5);
    EXPECT_GT(Channel(b, 0), Channel(b, 16) + 60) << "the copied bar " << std::hex << b;
}

}  // namespace
