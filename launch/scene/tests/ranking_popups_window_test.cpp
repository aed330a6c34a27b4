// The golden cup's and the flower festival's ranking popups over the home scene in a real window
// under a virtual display, probed by colour: the panel in its in-progress look, the gold badge
// of place 1, the player's own green row and the red close button; and the two icons in the
// home entrance. A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a
// failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "activities/contests/contest_activities.h"
#include "activities/contests/flower_festival/screens/flower_festival_screens.h"
#include "activities/contests/golden_cup/screens/ranking_popup.h"
#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"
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
#include "state/rules/rules_activities.h"

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
namespace Screens = Corvane::Activity::Systems::Contests;
using Corvane::Home::Popup::PopupManager;
using QxFramework::DateTime;

// Builds a running home scene on the window fixture's engine and judges it by single pixels read
// from screenshots. SetUp fixes the clock, registers screens and activities, launches them, then
// opens the home and plays one level pass. The test first probes the icons on the bare home, then
// hands each event's traits to ProbePopup, which opens the popup, finds parts by object name and
// classifies one pixel of each. Much of the setup is process-wide state, so TearDown undoes it
// before the engine goes.
class RankingPopupsWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so it is checked
        // here before engine_ is dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // With a zero offset and a fixed now, local time is 10:00 on 24 February 2026 on every
        // machine. This precedes the activity launch, so the launch never sees the real clock.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 2, 24, 10)));
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UsePlayer(25);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        Corvane::Activity::Systems::GoldenCup::RegisterGoldenCupScreens();
        Corvane::Activity::Systems::FlowerFestival::RegisterFlowerFestivalScreens();
        Corvane::Activities::Contests::RegisterContestActivities();
        Rules::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rules::Data::ActivityManager::Install();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
        Rules::LevelPassUpdateModel model;
        model.LevelType = 1;
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<decltype(model)>(model)}));
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
        home_->RunFor(0.5);
    }
    // GoogleTest runs this even after a skip or a failed SetUp, so home_ may still be null here.
    void TearDown() override {
        PopupManager::Instance().PopAll();
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        // The activity table is static, so these rows would otherwise stay registered for later
        // tests in the same process.
        for (int row : {2, 3, 5, 6, 11, 12, 13}) Rules::Config::ActivityTable::Unregister(row);
        Rules::IActivityUpdates::SetInstance(nullptr);
        Rules::IActivityQueries::SetInstance(nullptr);
        // The harness was built on *engine_, so it is destroyed before the base fixture tears
        // down.
        home_.reset();
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    // Returns the first match in the order the component search yields, or null; with duplicate
    // names the later ones are ignored.
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static std::uint32_t InsideCorner(const Shot& shot, engine::GameObject* part) {
        // Zero is black, which fails all five colour tests, so a missing part shows up as a failed
        // expectation instead of a null dereference.
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        return shot.At(static_cast<int>(rect.x) + 4, static_cast<int>(rect.y) + 4);
    }
    // Left of the middle: clear of the marks at the top corners and the state strip at the bottom.
    static std::uint32_t MiddleLeft(const Shot& shot, engine::GameObject* part) {
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        // World coordinates serve directly as screenshot pixels: a rect at x 20, y 100 with height
        // 80 is read at (24, 140).
        return shot.At(static_cast<int>(rect.x) + 4, static_cast<int>(rect.y + rect.height / 2));
    }
    // Colours are packed 0xRRGGBB, so shift 16 gives red, 8 green and 0 blue.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Blue(std::uint32_t rgb) { return Channel(rgb, 0) > Channel(rgb, 16) + 60; }
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 40 && Channel(rgb, 8) > Channel(rgb, 0) + 40;
    }
    // 0xE0B020 is 224, 176, 32 and passes. It fails Red, because 224 does not exceed 176 + 80.
    static bool Gold(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 150 && Channel(rgb, 0) < 100;
    }
    static bool Red(std::uint32_t rgb) { return Channel(rgb, 16) > Channel(rgb, 8) + 80; }
    // No pixel is both Pink and Gold: Gold needs green above 150 and blue below 100, while Pink
    // needs blue to exceed green.
    static bool Pink(std::uint32_t rgb) {
        return Channel(rgb, 16) > 180 && Channel(rgb, 0) > Channel(rgb, 8) + 30;
    }

    // Opens an event's popup from the icon's road and probes its parts.
    void ProbePopup(const Screens::RankingScreenTraits& traits, const char* shotName, const char* selfCell) {
        traits.PushPopup(true, nullptr);
        home_->RunFor(1);
        const auto stack = PopupManager::Instance().Stack();
        // back() on an empty stack is undefined, so emptiness is ruled out first.
        ASSERT_FALSE(stack.empty());
        auto* shown = dynamic_cast<Corvane::Home::Popup::PopupBase*>(stack.back());
        ASSERT_TRUE(shown);
        auto* popup = shown->GetGameObject();
        // All probes share this one shot but take positions from the live layout, so no frames may
        // run until they are done.
        Shot shot = Screenshot(shotName);
        EXPECT_TRUE(Blue(InsideCorner(shot, Named(popup, "InProgressBg"))))
            << std::hex << InsideCorner(shot, Named(popup, "InProgressBg"));
        auto* first = Named(popup, "First");
        ASSERT_TRUE(first);
        EXPECT_TRUE(Gold(InsideCorner(shot, first))) << std::hex << InsideCorner(shot, first);
        auto* self = Named(popup, selfCell);
        ASSERT_TRUE(self) << "the player's own row";
        EXPECT_TRUE(Green(InsideCorner(shot, self))) << std::hex << InsideCorner(shot, self);
        EXPECT_TRUE(Red(InsideCorner(shot, Named(popup, "CloseButton"))))
            << std::hex << InsideCorner(shot, Named(popup, "CloseButton"));
        // Clears the stack so the next event's popup opens over the bare home. If an assertion
        // above returns early, TearDown pops instead.
        PopupManager::Instance().PopAll();
        home_->RunFor(0.5);
    }

    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(RankingPopupsWindowTest, TheCupAndFestivalPopupsAndIconsShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    // Taken before any popup opens, while nothing pushed by the test covers the icons.
    Shot shot = Screenshot("ranking_icons_home.png");
    auto* cup = home_->Find("GoldenCupIcon");
    auto* flower = home_->Find("FlowerFestivalIcon");
    ASSERT_TRUE(cup && flower);
    EXPECT_TRUE(Gold(MiddleLeft(shot, Named(cup, "Body"))))
        << std::hex << MiddleLeft(shot, Named(cup, "Body"));
    EXPECT_TRUE(Pink(MiddleLeft(shot, Named(flower, "Body"))))
        << std::hex << MiddleLeft(shot, Named(flower, "Body"));
    // A fatal assertion inside ProbePopup returns only from that helper; this wrapper makes it end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(
        ProbePopup(Screens::GoldenCupScreens(), "golden_cup_popup.png", "GoldenCupSelfCell"));
    ASSERT_NO_FATAL_FAILURE(
        ProbePopup(Screens::FlowerFestivalScreens(), "flower_festival_popup.png", "FlowerFestivalSelfCell"));
}

}  // namespace
