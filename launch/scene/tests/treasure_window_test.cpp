// The treasures' home icons and track popups in a real window under a virtual display, probed by
// colour: both icons on the entrance with their bars, the golden track with its finished and
// open stages, and the tile track. A machine without Xvfb skips the test, except in CI, where a
// missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "activities/contests/contest_activities.h"
#include "activities/contests/treasure/screens/treasure_icon_view.h"
#include "activities/contests/treasure/screens/treasure_popups.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "core/logic/boot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/durnel.h"

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
namespace T = Corvane::Activity::Systems::Treasure;
using Corvane::Home::Popup::PopupManager;
using QxFramework::DateTime;

// Drives the real home screen in a 720 by 1280 window and judges what is drawn by sampling single
// pixels of named parts. SetUp puts clock, player, catalog and activities in place before the home
// opens; the test then opens popups through their helper, lets the harness run and takes a
// screenshot. Named finds a part, Corner reads its pixel, and the colour predicates classify it.
// Much of the state lies in process-wide singletons, so TearDown clears them for the next test.
class TreasureWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp does not unwind this override. Without the
        // return, the code below would dereference engine_ although the window may never have come
        // up.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        // The clock is pinned before the activities launch, so the date they start from is this
        // one and not the machine's.
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 10, 12)));
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UsePlayer(30);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        Corvane::Activities::Contests::RegisterContestActivities();
        T::RegisterTreasurePopupFlows();
        Rules::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rules::Data::ActivityManager::Install();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        // The home opens last, with the activity systems already launched, because the test looks
        // for their icons on it right away.
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
        home_->RunFor(1);
    }
    void TearDown() override {
        PopupManager::Instance().PopAll();
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        // The table is static and outlives the fixture, so the rows are taken out by number. The
        // list is kept by hand and has to follow what SetUp registers.
        for (int row : {2, 3, 5, 6, 11, 12, 13}) Rules::Config::ActivityTable::Unregister(row);
        Rules::IActivityUpdates::SetInstance(nullptr);
        Rules::IActivityQueries::SetInstance(nullptr);
        // The harness was built on *engine_, so it goes before the base TearDown. After a skipped
        // SetUp the pointer is null and the reset does nothing.
        home_.reset();
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // The colour a little inside the bottom-left corner of the named part, away from its text.
    static std::uint32_t Corner(const Shot& shot, engine::GameObject* root, const std::string& name) {
        engine::GameObject* part = root ? Named(root, name) : nullptr;
        // A missing part reads as 0, which is black. None of the four colour predicates accepts
        // it, so the expectation fails instead of the test crashing.
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        return shot.At(static_cast<int>(rect.x) + 3, static_cast<int>(rect.y) + 3);
    }
    // Takes one byte out of 0xRRGGBB. For 0xC08020 the shifts 16, 8 and 0 give 192, 128 and 32,
    // which Gold accepts: 192 > 180, 128 > 100 and 32 < 80.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static int R(std::uint32_t rgb) { return Channel(rgb, 16); }
    static int G(std::uint32_t rgb) { return Channel(rgb, 8); }
    static int B(std::uint32_t rgb) { return Channel(rgb, 0); }
    static bool Gold(std::uint32_t rgb) { return R(rgb) > 180 && G(rgb) > 100 && B(rgb) < 80; }
    // Teal, Green and Red compare channels with each other, not with fixed levels, so a lighter or
    // darker shade still passes as long as the distance between the channels holds.
    static bool Teal(std::uint32_t rgb) { return G(rgb) > R(rgb) + 40 && B(rgb) > R(rgb) + 20; }
    static bool Green(std::uint32_t rgb) { return G(rgb) > R(rgb) + 60 && G(rgb) > B(rgb) + 60; }
    static bool Red(std::uint32_t rgb) { return R(rgb) > G(rgb) + 80 && R(rgb) > B(rgb) + 80; }
    // The item is named by the activity type's number. ASSERT_TRUE leaves this helper alone, so
    // the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop as well.
    static void AddTiles(Rules::ActivityType type, int number) {
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "add_item_number", {Logic::Object(static_cast<std::int32_t>(type)), Logic::Object(number)}));
    }
    template <class P>
    P* Top() {
        const auto stack = PopupManager::Instance().Stack();
        // Null stands both for an empty stack and for a top popup of another type, so one
        // ASSERT_TRUE on the result covers both.
        return stack.empty() ? nullptr : dynamic_cast<P*>(stack.back());
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(TreasureWindowTest, BothIconsAndTracksShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* golden = home_->Find("GoldenTreasureIcon");
    auto* bounty = home_->Find("BountyTreasureIcon");
    ASSERT_TRUE(golden && bounty);
    Shot icons = Screenshot("treasure_icons.png");
    EXPECT_TRUE(Gold(Corner(icons, golden, "Body"))) << std::hex << Corner(icons, golden, "Body");
    EXPECT_TRUE(Teal(Corner(icons, bounty, "Body"))) << std::hex << Corner(icons, bounty, "Body");

    // 3 + 6 done and 2 of 10: two finished stages, two open ones.
    ASSERT_NO_FATAL_FAILURE(AddTiles(Rules::ActivityType::GoldenTreasure, 11));
    T::TreasurePopupHelper::Open<Corvane::Activity::Systems::GoldenTreasure::GoldenTreasurePopup>();
    home_->RunFor(1);
    auto* track = Top<T::TreasurePopup>();
    ASSERT_TRUE(track);
    Shot shot = Screenshot("treasure_golden_track.png");
    EXPECT_TRUE(Gold(Corner(shot, track->GetGameObject(), "Header")));
    const auto& cells = track->scrollView->Cells();
    ASSERT_EQ(cells.size(), 4u);
    // The cells run from the last stage to the first: with four stages, indexes 3 and 2 are the
    // finished ones and 1 and 0 the open ones.
    EXPECT_TRUE(Red(Corner(shot, cells[0]->GetGameObject(), "Uncomplete"))) << "the last stage is open";
    EXPECT_TRUE(Green(Corner(shot, cells[3]->GetGameObject(), "Completed"))) << "the first stage is done";
    // The probe sits 3 pixels inside the fill's own rectangle, so it shows that the fill is drawn,
    // not how long it is.
    EXPECT_TRUE(Green(Corner(shot, track->progressView->GetGameObject(), "ProgressFill")))
        << "2 of 10 on the bar";
    // Both tracks share the base TreasurePopup that Top asks for. The golden one has to leave the
    // stack first, or it could be taken for the tile track below.
    PopupManager::Instance().PopAll();
    home_->RunFor(1);

    T::TreasurePopupHelper::Open<Corvane::Activity::Systems::BountyTreasure::BountyTreasurePopup>();
    home_->RunFor(1);
    auto* tiles = Top<T::TreasurePopup>();
    ASSERT_TRUE(tiles);
    Shot tileShot = Screenshot("treasure_bounty_track.png");
    EXPECT_TRUE(Teal(Corner(tileShot, tiles->GetGameObject(), "Header")));
    ASSERT_EQ(tiles->scrollView->Cells().size(), 3u);
}

}  // namespace
