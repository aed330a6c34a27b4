// The two streak events on the home screen of the whole game: from level 28 both run; after a
// won level a "+1" flies to each entrance icon, which then shows its new progress; a tap on the
// carnival's icon opens its progress popup and on the sweet flight's icon the climb, where a
// reached step pays once; the loop's end settles the run and the home flow's reward popup pays
// what is left and closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <system_error>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_views.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/connectivity.h"
#include "engine/time.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/reward/assets_presentations.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"
#include "state/rules/game_actions.h"
#include "state/store/corvane_durnel.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace fs = std::filesystem;
using ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab;
using Corvane::ServerData::Actions::AssetEnum;
using e2e::UserAsset;
namespace Carnival = ZurActivityZodidAzodadevInterface;
namespace Flight = ZurActivityDivozAdudozInterface;

// Plays the road without a window. The lookups below return null when nothing matches, which the
// test also uses to tell that a page has closed. `road_` is built on `engine_`, so `engine_` has
// to stay declared above it: members are built in that order and destroyed in reverse.
class HeadlessSweetFlightRoad : public ::testing::Test {
protected:
    // The test moves the UTC clock past the loop's end. Resetting it here rather than at the end
    // of the test body also covers a body left early by a failed ASSERT, so a later test in the
    // same process does not start with the moved clock.
    ~HeadlessSweetFlightRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    // Every root the views of the road open under.
    std::vector<engine::GameObject*> Roots() {
        // Collected afresh on each call, because scenes and popups come and go while the road
        // runs. Entries may be null, so the callers check each one. The order matters to `Shown`
        // and `Find`, which stop at the first match: scenes come first, the popup parent last.
        std::vector<engine::GameObject*> roots;
        for (std::size_t i = 0; i < engine_.Scenes().SceneCount(); ++i) {
            const auto* scene = engine_.Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) roots.push_back(scene->Root(r));
        }
        if (auto boot = Logic::Pb::IBoot::GetInstance()) roots.push_back(boot->HostObject());
        roots.push_back(Corvane::Assets::Bootstrap::RootObject());
        roots.push_back(Corvane::Home::Popup::PopupManager::Instance().PopupParent());
        return roots;
    }
    // The name has to match exactly, and the first hit in root order wins. With several objects of
    // one name, such as two "StreakCollect" labels in flight, only one of them is returned.
    engine::GameObject* Shown(const std::string& name) {
        for (auto* root : Roots())
            if (root)
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    template <class T>
    T* Find() {
        for (auto* root : Roots())
            if (auto* found = root ? root->GetComponentInChildren<T>(false) : nullptr) return found;
        return nullptr;
    }
    // The icon view an entrance holder shows.
    ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* Icon(const std::string& holder) {
        // Null both when the holder is not shown and when it has no icon view yet, so check the
        // result before dereferencing it.
        auto* object = Shown(holder);
        return object
                   ? object->GetComponentInChildren<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>(false)
                   : nullptr;
    }
    // Gives progress, total and status as one string, for example "1/5 Incomplete". The space is
    // added even when the status is empty, which is why a running sweet flight reads "1/2 " with a
    // trailing blank. A missing icon or missing data gives "none", so a comparison fails with a
    // readable text instead of crashing.
    static std::string Progress(ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* icon) {
        if (!icon || !icon->Data()) return "none";
        const auto data = icon->Scheme().iconData.As(*icon->Data());
        return std::to_string(data.Progress) + "/" + std::to_string(data.Total) + " " + data.StatusText;
    }
    // Raises the level-end act with a pass directly, so no level is played and the home screen is
    // not left. The few frames afterwards give work that is put off to a later frame a chance to
    // run before the caller reads the state.
    void Win() {
        Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelEnd{{}, Zur::LevelEndType::Pass, {}});
        road_.RunFrames(3);
    }
    // Closes every popup of the flow until `done` holds.
    // The climb takes no taps while its bee flies or its first showing tours the track.
    bool ClimbHoldsTaps() {
        // With no climb open this is false, so callers can combine it with other checks without
        // looking for the page first.
        auto* climb = Find<ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab>();
        return climb && climb->HoldsTaps();
    }
    // Runs at most eight rounds, so a popup that keeps coming back ends in a false result rather
    // than an endless loop. The final call to `done` counts the effect of the last close.
    bool CloseUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 8 && !done(); ++i) {
            // A close button alone is not enough: while the climb holds taps, a click on it would
            // be lost and the round wasted. `done` is asked again right after the wait, so that
            // nothing more is closed once the goal is reached.
            road_.RunUntil([&] { return done() || (road_.ShownOfferClose() && !ClimbHoldsTaps()); }, 40);
            if (done()) break;
            if (auto* close = road_.ShownOfferClose()) road_.ClickOn(close);
            road_.RunFor(1);
        }
        return done();
    }

    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessSweetFlightRoad, BothIconsTakeTheirFlyInsAndTheClimbPaysItsStepsThroughTheLoopEnd) {
    // The folder is emptied and set as the data path before the game starts, so progress saved by
    // an earlier run cannot leak in. Errors from the removal are ignored, but `create_directories`
    // throws when the folder cannot be made.
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "sweet_flight" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // The level is written straight into the stored state, and the act on the next line announces
    // the change. The test reads `State` as 1 for a running run, 2 for one whose loop has ended
    // and 0 once it is closed.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(28);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    ASSERT_TRUE(road_.RunUntil([] { return Flight::Scheme().State.As() == 1; }, 5)) << "no run from level 28";
    EXPECT_EQ(Carnival::Scheme().TargetProgress.As(), 5);

    // A won level from the home screen: a "+1" flies to each icon, which shows the point once it
    // has landed.
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    // Level 28 has 312 tiles and its towers' tiles.
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd(600));
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    // The win is counted in the state at once, while the icon learns of it only on the home
    // screen. `HasCollect` stays true in between, and its fall to false is what the wait below
    // looks for.
    EXPECT_EQ(Flight::Scheme().CurrentIndex.As(), 1);
    EXPECT_TRUE(Flight::Scheme().HasCollect.As());
    road_.ClickOn(road_.PassHomeButton());
    ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15));
    // Counts the polls in which a label was seen, not the flights, so it is only checked for being
    // above zero. The number of flights comes from `setOff`.
    int flyIns = 0;
    std::string carnivalWhileFlying;
    // When each icon's "+1" set off.
    std::map<const engine::GameObject*, double> setOff;
    // The condition doubles as an observer: on each poll it notes the labels in flight before
    // deciding whether to stop. `emplace` leaves an existing key alone, so each label's parent
    // keeps the time at which its label was first seen.
    ASSERT_TRUE(road_.RunUntil(
        [&] {
            for (auto* root : Roots())
                if (root)
                    for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                        if (t->GetGameObject()->Name() == "StreakCollect")
                            setOff.emplace(t->GetGameObject()->Parent(), engine::Time::GameTime());
            if (auto* label = Shown("StreakCollect")) {
                ++flyIns;
                // Taken only at the first sight of a label, before a landing can change the icon.
                // It should therefore still show the old "0/5".
                if (carnivalWhileFlying.empty()) carnivalWhileFlying = Progress(Icon("ZodidAzodadev"));
                EXPECT_EQ(e2e::TextsUnder(label), "+1");
            }
            // The state alone does not end the wait; the labels must be gone from the screen too,
            // so the icon checks that follow see the result after both landings.
            return Carnival::Scheme().CollectCount.As() == 0 && !Flight::Scheme().HasCollect.As() &&
                   !Shown("StreakCollect");
        },
        20))
        << "the fly-ins never landed";
    EXPECT_GT(flyIns, 0);
    ASSERT_EQ(setOff.size(), 2u) << "one fly-in to each icon";
    // The map is ordered by pointer, not by time, hence the absolute difference. Start times are
    // only seen frame by frame, so the tolerance is one and a half frames at 60 per second: 1.5 /
    // 60 = 0.025, which accepts gaps from 0.125 to 0.175.
    EXPECT_NEAR(std::abs(setOff.begin()->second - std::next(setOff.begin())->second), 0.15, 1.5 / 60)
        << "one after the other";
    EXPECT_EQ(carnivalWhileFlying, "0/5 Incomplete");
    EXPECT_EQ(Progress(Icon("ZodidAzodadev")), "1/5 Incomplete");
    // The total is the first task's goal of two wins, not the whole track. The trailing blank
    // comes from the empty status text.
    EXPECT_EQ(Progress(Icon("DivozAdudoz")), "1/2 ");

    // The flow shows the climb of the new run; closed, the carnival's icon opens its progress.
    EXPECT_TRUE(
        CloseUntil([this] { return !Flight::Scheme().IsFirstOpen.As() && !road_.ShownOfferClose(); }));
    ASSERT_TRUE(Icon("ZodidAzodadev")) << "the carnival's icon is placed";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon("ZodidAzodadev")->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([this] { return Shown("ArtZodidAzodadevDetailPrefab") != nullptr; }, 5));
    EXPECT_NE(e2e::TextsUnder(Shown("ArtZodidAzodadevDetailPrefab")).find("1/5"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(
        road_.ClickOn(e2e::FindUnder(Shown("ArtZodidAzodadevDetailPrefab"), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return !Shown("ArtZodidAzodadevDetailPrefab"); }, 5));

    // Offline, a tap on either icon only says so.
    engine::Connectivity::SetOverride(engine::NetworkReachability::NotReachable);
    // Each tap must leave both pages closed and bring up the toast. The longer run at the end of a
    // round gives the first toast time to go, as one still showing could pass for the answer to
    // the second tap.
    for (const char* icon : {"DivozAdudoz", "ZodidAzodadev"}) {
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon(icon)->GetGameObject()));
        road_.RunFor(1);
        EXPECT_FALSE(Find<ArtDivozAdudozUIPrefab>()) << icon;
        EXPECT_FALSE(Shown("ArtZodidAzodadevDetailPrefab")) << icon;
        auto* tips = Corvane::Home::Popup::TipsManager::Instance();
        ASSERT_TRUE(tips && tips->IsShowing()) << icon << ": no toast";
        EXPECT_NE(e2e::TextsUnder(tips->Tips()).find("You need an internet connection to see your progress!"),
                  std::string::npos)
            << icon << ": " << e2e::TextsUnder(tips->Tips());
        road_.RunFor(3);
    }
    // Has to come before the next tap on the sweet flight's icon, which must open the climb and
    // not the offline toast.
    engine::Connectivity::ClearOverride();

    // The next win reaches the first task: its step is claimed from the climb, and pays once.
    Win();
    // This is the second win, so the icon's 1/2 is now full. Tasks and steps are numbered
    // differently: task 1 sits on step 2, which is why the claim button and the row below carry a
    // 2.
    ASSERT_EQ(Flight::ReadTaskStates()[1], "Available");
    // Read before the claim, so the payment is checked as a difference and does not depend on what
    // the road has earned so far.
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(Icon("DivozAdudoz")->GetGameObject()));
    ArtDivozAdudozUIPrefab* climb = nullptr;
    ASSERT_TRUE(road_.RunUntil(
        [&] {
            // Looked up again on each poll, since the page does not exist until the tap has opened
            // it. The pointer is used after the wait and must not be touched once the page is
            // closed.
            climb = Find<ArtDivozAdudozUIPrefab>();
            // The page takes taps once the bee has flown to the reached step.
            return climb && !climb->ClaimButtons().empty() && !climb->Moving();
        },
        10))
        << "the climb never offered the reached step";
    EXPECT_EQ(climb->ClaimButtons(), (std::vector<std::int32_t>{2}));
    ASSERT_NO_FATAL_FAILURE(
        road_.ClickOn(e2e::FindUnder(e2e::FindUnder(climb->GetGameObject(), "Row2"), "Claim")));
    ASSERT_TRUE(road_.RunUntil([] { return Flight::ReadTaskStates()[1] == "Claimed"; }, 5));
    road_.RunFor(0.5);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 20);
    EXPECT_TRUE(climb->ClaimButtons().empty());
    EXPECT_NE(e2e::TextsUnder(climb->GetGameObject()).find("Claimed"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(climb->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return !Find<ArtDivozAdudozUIPrefab>(); }, 5));
    // The same sum as before closing: leaving the page must not pay the claimed step a second
    // time.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 20) << "paid once";

    // Three more wins reach the second task; the loop ends before it is claimed.
    for (int i = 0; i < 3; ++i) Win();
    ASSERT_EQ(Flight::ReadTaskStates()[2], "Available");
    auto* manager =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurActivityDivozAdudoz::DivozAdudozLoopManager>(
            false);
    ASSERT_TRUE(manager && manager->GetCurrentLoop());
    // The end is in seconds and the test clock takes milliseconds, so an end of 1000 sets the
    // clock to (1000 + 2) * 1000 = 1002000. Widening to 64 bits comes before the multiplication,
    // because present-day seconds times 1000 do not fit in 32 bits. The two extra seconds put the
    // clock clearly past the end.
    const auto end = QxFramework::DateTimeUtils::Since1970(manager->GetCurrentLoop()->RealEndTime);
    QxFramework::DateTimeUtils::SetUtcNowForTests((std::int64_t{end} + 2) * 1000);
    // Ticked by hand after the clock has moved, so the timer's listeners meet the new time now.
    // The order matters: a tick before the move would still see the loop running.
    GrandTickTimer::Instance().TimerTick();
    ASSERT_TRUE(road_.RunUntil([] { return Flight::Scheme().State.As() == 2; }, 5)) << "the loop's end";

    // Home again: the flow flies the last wins in, and the icon tells the run is over; the flow's
    // popups are closed or tapped as a player would, the sweet flight's reward popup paying the
    // second task and closing the run.
    const auto undo = UserAsset::GetAssetCount(AssetEnum::undo);
    // Called directly, since the last wins were raised as acts and the home screen was never left,
    // so no return to it would start the flow.
    road_.Home()->DoPageShowFlow();
    ASSERT_TRUE(road_.RunUntil([] { return !Flight::Scheme().HasCollect.As(); }, 10));
    road_.RunFor(1.5);
    EXPECT_NE(Progress(Icon("DivozAdudoz")).find("Finished"), std::string::npos)
        << Progress(Icon("DivozAdudoz"));
    using Corvane::Home::Popup::Assets::AssetsPopupBase;
    std::vector<std::int32_t> rewardTitles;
    // Each round handles one popup, and the loop stops early once the run is closed. The limit of
    // ten keeps a popup that never goes away from hanging the test; the check on `State` after the
    // loop then reports it.
    for (int step = 0; step < 10 && Flight::Scheme().State.As() != 0; ++step) {
        road_.RunUntil(
            [&] {
                // Three things end the wait: a reward popup that accepts its tap, another popup
                // that can be closed, or the run already being closed. `CanClick` matters because
                // a reward popup can be found before it takes taps.
                auto* popup = Find<AssetsPopupBase>();
                return (popup && popup->CanClick) || (road_.ShownOfferClose() && !ClimbHoldsTaps()) ||
                       Flight::Scheme().State.As() == 0;
            },
            40);
        // The reward popup is tried first, because it is dismissed through its tap area and not
        // through a close button.
        if (auto* popup = Find<AssetsPopupBase>(); popup && popup->CanClick) {
            // Noted before the click, as the popup and its parameters may be gone afterwards. A
            // popup without parameters is noted as 0.
            rewardTitles.push_back(popup->Param ? popup->Param->TitleId : 0);
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "TapArea")));
        } else if (auto* close = road_.ShownOfferClose()) {
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(close));
        }
        road_.RunFor(1);
    }
    EXPECT_EQ(Flight::Scheme().State.As(), 0) << "the run stayed";
    // Searched for anywhere in the list, since the flow may show other reward popups before or
    // after this one.
    EXPECT_NE(std::find(rewardTitles.begin(), rewardTitles.end(), 152409), rewardTitles.end());
    // Exactly one more: the unclaimed second task is paid, and paid once.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), undo + 1);
    road_.Quit();
}

// --- in a window ---

class WindowSweetFlightRoad : public engine::testing::WindowFixture {
protected:
    // The sizes are set before the base class runs, as its set-up works from them. The virtual
    // screen of 800x700 is larger than the 360x640 window, so the window fits whole.
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        // If the base has skipped or failed, the engine may not be there to dereference.
        // GoogleTest then leaves out the test body but still calls `TearDown`, where resetting an
        // empty `road_` does no harm.
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<e2e::GameRoad>(*engine_);
    }
    void TearDown() override {
        // The road works on the engine by reference, so it has to go before the base class takes
        // the engine down.
        road_.reset();
        WindowFixture::TearDown();
    }
    // Looks up by exact name like the headless fixture, but only under the scenes, the boot object
    // and the bootstrap root; the popup parent is not searched separately.
    engine::GameObject* Shown(const std::string& name) {
        std::vector<engine::GameObject*> roots;
        for (std::size_t i = 0; i < engine_->Scenes().SceneCount(); ++i) {
            const auto* scene = engine_->Scenes().GetSceneAt(i);
            for (std::size_t r = 0; r < scene->RootCount(); ++r) roots.push_back(scene->Root(r));
        }
        if (auto boot = Logic::Pb::IBoot::GetInstance()) roots.push_back(boot->HostObject());
        roots.push_back(Corvane::Assets::Bootstrap::RootObject());
        for (auto* root : roots)
            if (root)
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                    if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Distinct colours around the centre of `object`.
    static std::size_t Colours(const Shot& shot, engine::GameObject* object, int w, int h) {
        // A missing object counts as zero colours, so the check fails with its message instead of
        // crashing. A flat, empty patch has a single colour, so asking for more than two shows
        // that something with detail was drawn there. World positions are used directly as pixel
        // positions in the shot.
        if (!object) return 0;
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        return shot.ColoursAround(static_cast<int>(at.x), static_cast<int>(at.y), w, h);
    }
    // Held by pointer because the engine it needs exists only after the base's `SetUp`, not when
    // the fixture is constructed.
    std::unique_ptr<e2e::GameRoad> road_;
};

TEST_F(WindowSweetFlightRoad, TheIconsTheClimbAndItsRulesAreDrawn) {
    // A folder apart from the headless test's, so the two do not wipe or read each other's data.
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "sweet_flight_window" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(28);
    Zur::IZurActService::GetInstance()->Act(Zur::ZurActTileLevelIndexChange{});
    ASSERT_TRUE(road_->RunUntil([] { return Flight::Scheme().State.As() == 1; }, 5));
    // Back home, the entrance lays its icons out again.
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    road_->RunFor(2);
    ASSERT_TRUE(Shown("ArtDivozAdudozIcon") && Shown("ArtZodidAzodadevIcon")) << "both icons on the entrance";
    window_->SaveScreenshot(fs::path(CORVANE_E2E_ARTIFACTS) / "sweet_flight_window" / "icons.png");
    auto frame = Screenshot("icons.png");
    ASSERT_GT(frame.width, 0);
    EXPECT_GT(Colours(frame, Shown("ArtDivozAdudozIcon"), 12, 12), 2u) << "the sweet flight's icon is drawn";
    EXPECT_GT(Colours(frame, Shown("ArtZodidAzodadevIcon"), 12, 12), 2u) << "the carnival's icon is drawn";

    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(Shown("ArtDivozAdudozIcon")));
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtDivozAdudozUIPrefab") != nullptr; }, 5))
        << "no climb";
    // The run's first showing tours the track, taking no taps, and ends on the marker's row.
    auto* climb =
        Shown("ArtDivozAdudozUIPrefab")->GetComponent<ArtDivozAdudoz::Art::ArtDivozAdudozUIPrefab>();
    ASSERT_TRUE(climb);
    road_->RunFor(1);
    // Checked while the tour should still be running. Without it, the wait below would pass at
    // once even if no tour had taken place.
    EXPECT_TRUE(climb->HoldsTaps()) << "the first showing's tour";
    ASSERT_TRUE(road_->RunUntil([&] { return !climb->HoldsTaps(); }, 40));
    road_->RunFor(1);
    window_->SaveScreenshot(fs::path(CORVANE_E2E_ARTIFACTS) / "sweet_flight_window" / "climb.png");
    frame = Screenshot("climb.png");
    EXPECT_GT(Colours(frame, Shown("Rows"), 40, 60), 2u) << "the track's rows are drawn";
    // The bee: its spot looks otherwise without it.
    ASSERT_TRUE(climb->Bee());
    auto* beeArt = climb->Bee()->GetComponent<engine::ui::Graphic>();
    ASSERT_TRUE(beeArt && beeArt->Enabled()) << "the bee rests on the marker's row, in view";
    // The position is read while the bee is at rest, and the same pixel is compared in both shots.
    // Only the bee's graphic is switched off, not its object, so the rest of the page stays in
    // place and a changed pixel can be put down to the bee.
    const auto bee = ArtCore::WorldSpace::Position(climb->Bee()->GetTransform());
    const auto withBee = frame.At(static_cast<int>(bee.x), static_cast<int>(bee.y));
    beeArt->SetEnabled(false);
    road_->RunFor(0.2);
    window_->SaveScreenshot(fs::path(CORVANE_E2E_ARTIFACTS) / "sweet_flight_window" / "climb_no_bee.png");
    EXPECT_NE(Screenshot("climb_no_bee.png").At(static_cast<int>(bee.x), static_cast<int>(bee.y)), withBee)
        << "the bee is drawn";
    // Switched back on so the page goes on as a player would see it. The colour checks on the
    // climb below still read `frame`, the shot taken before the bee was hidden.
    beeArt->SetEnabled(true);
    road_->RunFor(0.2);
    EXPECT_GT(Colours(frame, Shown("TopItem"), 120, 20), 2u) << "the top step is drawn";
    // Rewards show as their icons with counts, never as reward text ("503_1;100_50").
    const std::string texts = e2e::TextsUnder(Shown("ArtDivozAdudozUIPrefab"));
    // Looks for digits, an underscore and digits: "503_1;100_50" matches at "503_1", while the
    // plain counts "1 50" do not.
    EXPECT_FALSE(std::regex_search(texts, std::regex("[0-9]+_[0-9]+"))) << texts;
    engine::GameObject* topRewards = e2e::FindUnder(Shown("TopItem"), "Rewards");
    ASSERT_TRUE(topRewards);
    std::vector<std::pair<std::int32_t, std::int32_t>> icons;
    for (auto* view : topRewards->GetComponentsInChildren<ArtCurrency::View::ArtCurrencyView>(false)) {
        // A view without info is noted with count 0, so it shows up as a mismatch in the
        // comparison below. That comparison is also strict about order: the 503 reward has to come
        // before the 100 one.
        icons.emplace_back(view->CurrencyType(), view->Info() ? view->Info()->Count : 0);
        EXPECT_TRUE(view->ContentView()) << view->CurrencyType() << ": no icon made";
    }
    EXPECT_EQ(icons, (std::vector<std::pair<std::int32_t, std::int32_t>>{{503, 1}, {100, 50}}));
    EXPECT_EQ(e2e::TextsUnder(topRewards), "1 50") << "each icon shows its count";
    EXPECT_GT(Colours(frame, topRewards, 30, 20), 3u) << "the top step's reward icons are drawn";
    // Row 2 is the step of the first task, and its 20 is the amount the headless test sees added
    // to the coins when it claims that step.
    engine::GameObject* step2 = e2e::FindUnder(Shown("Rows"), "Row2");
    EXPECT_EQ(e2e::TextsUnder(e2e::FindUnder(step2, "Rewards")), "20") << "the first task's coins";

    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(Shown("IntroButton")));
    ASSERT_TRUE(road_->RunUntil([this] { return Shown("ArtDivozAdudozIntroPopupPrefab") != nullptr; }, 5))
        << "no rules popup";
    road_->RunFor(1);
    // A new shot is needed here, because `frame` still holds the climb from before the rules popup
    // opened.
    frame = Screenshot("rules.png");
    EXPECT_GT(Colours(frame, e2e::FindUnder(Shown("ArtDivozAdudozIntroPopupPrefab"), "First"), 60, 10), 2u)
        << "the rules' text is drawn";
    road_->Quit();
}

}  // namespace
