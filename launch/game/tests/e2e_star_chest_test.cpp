// The star chests in the whole game: from level 10 a won level adds its stars to the chests; back
// home the entrance icon keeps its old count while the stars fly in, then shows the stars toward
// the next chest, and a tap on it shows the chests' tip. A level a module runs ends on the chests'
// settlement, with the items it collected; while a duel has points to collect, its result comes
// first. When the remote configuration switches the rating prompt on, the settlement holds continue
// until its stars have ended and the prompt has shown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "activities/contests/star_chest/collect_star_icon.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "activities/contests/star_chest/collect_star_zur_helper.h"
#include "activities/contests/star_chest/ui/collect_star_settlement.h"
#include "activities/races/bumper_duel/art/art_pk_activity.h"
#include "activities/races/bumper_duel/bumper_duel_screens.h"
#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "core/event_bus/event_bus.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/testing/local_http_server.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "launch/game/tests/e2e_window_probes.h"
#include "level/popups/rate_alert_popup.h"
#include "modules/host/tile_service.h"
#include "state/rules/game_actions.h"
#include "testing/files.h"
#include "ui_kit/layout/full_screen_click_mask.h"
#include "ui_kit/views/art_image_view.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace fs = std::filesystem;
using ArtActivityCollectStar::Art::ArtActivityCollectStarSettlementPrefab;
using Corvane::Activity::Icons::ActivityCollectStarIconViewReporter;
using Corvane::Activity::Systems::CollectStar::CollectStarZurHelper;
using e2e::AtCentre;
using e2e::Colours;

// The star chests' settlement shown under the popup parent or the module host, if any.
ArtActivityCollectStarSettlementPrefab* ShownSettlement() {
    // The popup parent is searched before the module host, so a settlement found on the popup
    // stack is the one returned. Either root may be null, here the host when no boot is
    // registered, and is then skipped. The false argument leaves inactive objects out, so a hidden
    // settlement counts as none and the callers can poll this for both opening and closing.
    auto boot = Logic::Pb::IBoot::GetInstance();
    for (auto* root :
         {Corvane::Home::Popup::PopupManager::Instance().PopupParent(), boot ? boot->HostObject() : nullptr})
        if (auto* view =
                root ? root->GetComponentInChildren<ArtActivityCollectStarSettlementPrefab>(false) : nullptr)
            return view;
    return nullptr;
}

// Starts the game headless on an empty data folder named after the running test, so that no saved
// level or star count passes from one test to another. Nothing is loaded by the fixture itself: a
// test calls StartToHome first, and the data path set here is in place by then.
class StarChestRoad : public ::testing::Test {
protected:
    StarChestRoad() {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "star_chest_road" /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The error code keeps remove_all from throwing. create_directories has no such argument,
        // so a folder that cannot be made stops the test with an exception instead of letting it
        // run on an old save.
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
    }

    // Inactive children are searched too, because the icon's component can be there before the
    // entrance has placed and shown it. The result belongs to the current home view, so look it up
    // again after a level instead of keeping the pointer.
    ActivityCollectStarIconViewReporter* StarIcon() const {
        auto* home = road_.Home();
        return home ? home->GetGameObject()->GetComponentInChildren<ActivityCollectStarIconViewReporter>(true)
                    : nullptr;
    }
    // Reads what the icon's view displays from the view's own data, not from the chests, so a test
    // can compare the two. While the view or its data is not there yet it gives a default
    // IconData, which lets a polling check call it early.
    static ArtTile::ArtActivityIcon::IconData Shown(const ActivityCollectStarIconViewReporter& icon) {
        if (!icon.uiPrefab || !icon.uiPrefab->Data()) return {};
        return icon.uiPrefab->Scheme().iconData.As(*icon.uiPrefab->Data());
    }

    // The order of these two members matters: the road keeps a reference to the engine, so the
    // engine has to be built before it and destroyed after it.
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

// Compares three readings of one win: the chests' own count at the pass popup, the icon while the
// stars are pending, and the icon once they have landed. The tap comes last, after the offers that
// could cover the icon are closed.
TEST_F(StarChestRoad, AWonLevelsStarsFlyToTheIconBeforeItCountsThemAndATapShowsTheTip) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(10)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    auto* icon = StarIcon();
    ASSERT_TRUE(icon) << "the home scene carries the chests' icon";
    // The count starts from zero, so whatever is read after the level comes from that one win.
    EXPECT_EQ(CollectStarZurHelper::GetCollectStarNum(), 0);

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd(600));
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    // Taken at the pass popup, before going home: the chests have the stars already, while the
    // icon has yet to show them. The same number is compared with ShownStars after the fly-in.
    const std::int32_t stars = CollectStarZurHelper::GetCollectStarNum();
    ASSERT_TRUE(CollectStarZurHelper::IsEnable()) << "the chests run from level 8";
    ASSERT_GT(stars, 0) << "the win's stars reached the chests";
    road_.ClickOn(road_.PassHomeButton());
    ASSERT_TRUE(road_.RunUntil([this] { return road_.Home() && road_.Home()->Started(); }, 15));

    // Home was left for the level, so the icon is looked up again instead of using the pointer
    // from before.
    icon = StarIcon();
    ASSERT_TRUE(icon);
    // Set from inside the wait's condition below. The old count is visible just for a while, so it
    // has to be noticed during the polling; a check made after the wait would come too late.
    bool sawOldCount = false;
    // The home flow may put offers over the home page; the fly-in comes first.
    ASSERT_TRUE(road_.RunUntil(
        [&] {
            if (icon->StarsPending() && icon->uiPrefab && Shown(*icon).Progress == 0) sawOldCount = true;
            return !icon->StarsPending() && icon->uiPrefab;
        },
        20))
        << "the stars never landed: placed " << e2e::Shows(icon->GetGameObject()) << ", view "
        << static_cast<bool>(icon->uiPrefab) << ", pending " << icon->StarsPending() << ", over home "
        << road_.ShownOverHome();
    EXPECT_TRUE(sawOldCount) << "the icon counted the stars before they flew in";
    EXPECT_TRUE(e2e::Shows(icon->GetGameObject())) << "placed on the entrance";
    const auto* chests = CollectStarZurHelper::CollectStar()->GetCollectStarData();
    ASSERT_TRUE(chests);
    const auto data = Shown(*icon);
    EXPECT_EQ(data.Id, 101);
    // Progress and total are compared with the chests' live data instead of fixed numbers, so a
    // change of the targets in the packaged tables does not break the test.
    EXPECT_EQ(data.Progress, chests->GetCurProgress());
    EXPECT_EQ(data.Total, chests->GetTargetProgress());
    EXPECT_GT(data.Total, 0);
    EXPECT_EQ(data.StatusUiType, "Activity");
    EXPECT_EQ(data.AngleMaskDirection, "Right");
    EXPECT_EQ(icon->ShownStars(), stars);

    // Offers the flow opened go first, so the tap reaches the icon.
    for (int i = 0; i < 40 && road_.RunUntil([this] { return road_.ShownOfferClose() != nullptr; }, 4); ++i) {
        // Held as a Ref because the offer may be destroyed by its own close. The wait below then
        // takes either an empty Ref or a hidden button as closed, where a raw pointer would
        // dangle.
        const engine::Ref<engine::GameObject> close(road_.ShownOfferClose());
        road_.ClickOn(close.Get());
        // The result is ignored on purpose of the loop: an offer still open after five seconds is
        // found again by the next round and tapped once more.
        road_.RunUntil([close] { return !close || !e2e::Shows(close.Get()); }, 5);
    }
    auto* button = icon->uiPrefab->ViewObject();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button));
    auto& tips = *Corvane::Home::Popup::TipsManager::Instance();
    EXPECT_TRUE(road_.RunUntil([&] { return tips.IsShowing(); }, 3))
        << "over home: " << road_.ShownOverHome();
    EXPECT_EQ(e2e::TextsUnder(tips.Tips()), "Collect star to get reward!");
    road_.Quit();
}

// Calls the finish popup directly through the tile service, as a module would, without playing a
// level. That gives the test control over the items passed in and over both callbacks.
TEST_F(StarChestRoad, AModulesWonLevelEndsOnTheSettlementWithItsItemsAndContinueGoesOnOnce) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(10)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    auto* tile = ZurTile::TileService::Instance();
    ASSERT_TRUE(tile);
    // Counters instead of flags, so that a callback run twice shows up as 2 and fails the check
    // for exactly 1.
    int continued = 0, exited = 0;
    // A count that is not a whole number shows as 0, so only the first and last item are placed.
    tile->HomeApi().ShowLevelFinishPopupTriple(
        10,
        {{{"id", "502"}, {"count", "5"}, {"image", "undo"}},
         {{"id", "503"}, {"count", "2.5"}, {"image", "magneto"}},
         {{"id", "coin"}, {"count", "3"}, {"image", "coin"}}},
        [&continued] { ++continued; }, [&exited] { ++exited; });
    ASSERT_TRUE(road_.RunUntil([&] { return ShownSettlement() != nullptr; }, 5)) << road_.ShownOverHome();
    auto* view = ShownSettlement();
    const std::string texts = e2e::TextsUnder(view->GetGameObject());
    EXPECT_NE(texts.find("Well Done!"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Continue"), std::string::npos) << texts;
    // Before any win of its own the chests added no stars: all three show.
    ASSERT_TRUE(road_.RunUntil(
        [&] {
            return e2e::Shows(view->star1.Get()->GetGameObject()) &&
                   e2e::Shows(view->star2.Get()->GetGameObject()) &&
                   e2e::Shows(view->star3.Get()->GetGameObject());
        },
        3));
    // Three entries went in, but the count "2.5" reads as 0 and takes no place. The coin entry,
    // third in the request, is therefore expected at index 1, directly after the item with count
    // 5.
    const auto& items = view->PlacedItems();
    // The level's own coins come last when it paid any.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0]->ItemData().Count, 5);
    EXPECT_EQ(items[1]->ItemData().Count, 3);
    // The request named the image "coin"; the settlement is expected to have changed it to the
    // name of its own art.
    EXPECT_EQ(items[1]->ItemData().Image, "Goldcoin");
    auto* row =
        dynamic_cast<engine::ui::RectTransform*>(view->collectContainer->GetGameObject()->GetTransform());
    const float width = row->GetRect().width;
    const auto shown = static_cast<std::int32_t>(items.size());
    // The row is cut into one part more than it has items, and positions are measured from its
    // middle. With a width of 300, two items stand at 300/3*1-150 = -50 and at 50; three stand at
    // -75, 0 and 75. The divisor is the number placed, not the number requested, so the dropped
    // item leaves no gap.
    for (std::int32_t k = 0; k < shown; ++k) {
        auto* rect =
            dynamic_cast<engine::ui::RectTransform*>(items[static_cast<std::size_t>(k)]->GetTransform());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x,
                        width / static_cast<float>(shown + 1) * static_cast<float>(k + 1) - width / 2)
            << "the item shown " << k + 1 << " of " << shown << ", by its shown place";
    }
    EXPECT_EQ(continued + exited, 0) << "the flow waits for the player";
    road_.RunFor(1.5);
    auto* collect = view->clickCollectButton.Get();
    ASSERT_TRUE(collect);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(collect->GetGameObject()));
    EXPECT_TRUE(road_.RunUntil([&] { return ShownSettlement() == nullptr; }, 3)) << "continue closes it";
    // The settlement disappearing and the callback are two separate events. The extra half second
    // gives a late callback, or a wrong second one, time to arrive before the counters are read.
    road_.RunFor(0.5);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(exited, 0);
    road_.Quit();
}

// The packaged tables ship the rating prompt off. Here the remote configuration's override, served
// by a local server and applied within the first start's wait as a live one would be, switches it
// on: the game reads its packaged content from a copy whose build settings name that server.
class RatePromptStarChestRoad : public StarChestRoad {
protected:
    // One constant for the address written into the settings, the reply served and the request
    // count, since the override is found just when these agree.
    static constexpr const char* OverridePath = "/conservative/file.json";

    RatePromptStarChestRoad() {
        // The packaged path is read before SetContentPath redirects it further down, and made
        // absolute so the copy has a fixed source.
        const fs::path packaged = fs::absolute(engine::AppPaths::ContentPath());
        content_ = fs::path(CORVANE_E2E_ARTIFACTS) / "star_chest_road" / "rate_prompt_content";
        std::error_code ec;
        fs::remove_all(content_, ec);
        // A copy: the catalogs refuse files that links lead out of their folder.
        fs::copy(packaged, content_, fs::copy_options::recursive);
        // The settings are changed in the copy, so the packaged file stays as it is for the other
        // tests.
        const fs::path settingsFile = content_ / "BasicModuleConfig" / "InfrastructureConfig.json";
        auto settings = nlohmann::json::parse(corvane::testing::ReadFile(settingsFile));
        settings["ConservativeCsvUrl"] = server_.Url(OverridePath);
        settings["BrindexTimeoutMs"] = 10000;
        corvane::testing::WriteFile(settingsFile, settings.dump(1));
        nlohmann::json override;
        // The reply is a JSON object whose Info is one string: it names the table and the key,
        // then gives T to the columns it lists. The game is expected to lay these values over its
        // packaged row.
        override["HasInfo"] = true;
        override["Info"] =
            "csvname:config_client_game@Key:rate_alert_switch@@Value:T@U0_0:T@U1_0:T@U2_0:T@U0_2:T";
        corvane::testing::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = override.dump();
        server_.Serve(OverridePath, reply);
        // Redirected last, when the copy is complete, its settings are rewritten and the server
        // has its reply. The game starts later, in the test body, and then finds everything ready.
        engine::AppPaths::SetContentPath(content_);
        // The prompt shows once a run and its helper keeps that state beyond a single test.
        // Without the reset, an earlier test in the same process could have used the prompt up;
        // the destructor resets it again for those that follow.
        Corvane::GamePlayer::View::RateAlert::RateAlertHelper::ResetForTests();
    }
    ~RatePromptStarChestRoad() override {
        // The content path is global to the process, so the empty path ends the redirection and
        // later tests do not read this copy.
        engine::AppPaths::SetContentPath({});
        Corvane::GamePlayer::View::RateAlert::RateAlertHelper::ResetForTests();
    }

    // As a member it is already built when the constructor body asks it for its address.
    corvane::testing::LocalHttpServer server_;
    fs::path content_;
};

// Continue is tapped twice. The first tap falls while the stars play and must neither close the
// settlement nor be remembered; the second comes after the prompt is closed and must go on exactly
// once.
TEST_F(RatePromptStarChestRoad, ContinueWaitsForTheStarsAndTheRatingPromptThenGoesOnOnce) {
    using Corvane::GamePlayer::View::RateAlert::RateAlertPopup;
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // Shows that the start really asked this server. Without it, a failure of the prompt check
    // below could not be told from an override that was never requested.
    ASSERT_GE(server_.RequestCount(OverridePath), 1) << "the start asked for the override";
    // The prompt is due after the tenth level, counted from zero.
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(11)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    auto* tile = ZurTile::TileService::Instance();
    ASSERT_TRUE(tile);
    ASSERT_TRUE(tile->HomeApi().IsNeedShowRateAlert()) << "the override switched the prompt on";
    int continued = 0, exited = 0;
    tile->HomeApi().ShowLevelFinishPopupTriple(
        11, {{{"id", "502"}, {"count", "2"}, {"image", "undo"}}}, [&continued] { ++continued; },
        [&exited] { ++exited; });
    const auto prompt = [] {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        return parent ? parent->GetComponentInChildren<RateAlertPopup>(false) : nullptr;
    };
    // Looked up at the time of use and null while no settlement is open, so it serves both the
    // wait for the button and the two taps.
    const auto collect = [&]() -> engine::GameObject* {
        auto* view = ShownSettlement();
        return view ? e2e::FindUnder(view->GetGameObject(), "CollectButton") : nullptr;
    };
    // Waits for the button and not for the end of the stars, because the first tap has to come
    // while they are still playing.
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(collect()); }, 5)) << road_.ShownOverHome();
    auto* view = ShownSettlement();
    // A precondition for the next steps: if the third star were already there, the tap would no
    // longer test the hold. It is therefore an ASSERT, which stops the test.
    ASSERT_FALSE(e2e::Shows(view->star3.Get()->GetGameObject())) << "the stars are still coming";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(collect()));
    // Two frames let the tap be handled and are short enough for the stars to be still playing.
    road_.RunFrames(2);
    EXPECT_EQ(ShownSettlement(), view) << "continue is held while the stars play";
    EXPECT_EQ(prompt(), nullptr);
    ASSERT_TRUE(road_.RunUntil([&] { return prompt() != nullptr; }, 5))
        << "the prompt follows the last star; shown: " << road_.ShownOverHome();
    EXPECT_TRUE(e2e::Shows(view->star3.Get()->GetGameObject()));
    // Compared with the pointer taken before the tap, so it is the same settlement that stayed
    // open, not a second one opened after a close.
    EXPECT_EQ(ShownSettlement(), view) << "the held continue did not close it";
    EXPECT_EQ(continued + exited, 0);
    EXPECT_FALSE(tile->HomeApi().IsNeedShowRateAlert()) << "once a run";

    road_.RunFor(0.6);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(prompt()->GetGameObject(), "CloseButton")));
    ASSERT_TRUE(road_.RunUntil([&] { return prompt() == nullptr; }, 3));
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(collect()));
    EXPECT_TRUE(road_.RunUntil([&] { return ShownSettlement() == nullptr; }, 3)) << "continue works now";
    road_.RunFor(0.5);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(exited, 0);
    road_.Quit();
}

// The duel of level 41 joined and its level begun: a module's win waits for the duel's result,
// then shows the settlement.
class DuelThenStarsRoad : public StarChestRoad {
protected:
    DuelThenStarsRoad() {
        // The duel's schedule depends on the clock. A fixed time with a zero local offset makes
        // local time equal to UTC, so the test gives the same result on whatever day and in
        // whatever time zone it runs.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(QxFramework::DateTime(2026, 3, 10, 10, 0, 0)));
    }
    // The test clock is set through static functions and would outlast the fixture, so it is given
    // back here.
    ~DuelThenStarsRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
};

// The duel's views open under the boot's host object, the others on the popup stack.
template <class P>
P* ShownPopup() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    for (auto* root :
         {Corvane::Home::Popup::PopupManager::Instance().PopupParent(), boot ? boot->HostObject() : nullptr})
        if (auto* view = root ? root->template GetComponentInChildren<P>(false) : nullptr) return view;
    return nullptr;
}

// Joins the duel through its own screens and enters the level, so that points are waiting when the
// module reports its win. The result must then be claimed and closed before the settlement may
// open.
TEST_F(DuelThenStarsRoad, AModulesWinWithDuelPointsToCollectShowsTheDuelsResultBeforeTheSettlement) {
    using ArtPKActivity::Art::ArtBumperPopup;
    using ArtPKActivity::Art::ArtBumperResultPopup;
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(41)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    Basic::EventBus::EventBus::Trigger("BackHome");
    road_.RunFrames(2);
    auto duel = ActivityBumperDuel::BumperDuelSystem::Find();
    ASSERT_TRUE(duel);
    auto* home = road_.Home();
    ASSERT_TRUE(home);
    const auto icon = [home] { return e2e::FindUnder(home->GetGameObject(), "BumperDuelIcon"); };
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(icon()); }, 5)) << "the duel's icon";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(icon(), "Body")));
    ASSERT_TRUE(road_.RunUntil([] { return ShownPopup<ArtBumperPopup>() != nullptr; }, 5));
    road_.RunFor(0.6);
    // Kept across both taps: the start button joins the duel and the play button is then looked up
    // in the same popup, which stays open in between.
    auto* popup = ShownPopup<ArtBumperPopup>();
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "StartButton")));
    ASSERT_TRUE(
        road_.RunUntil([&duel] { return duel->GetState() == Corvane::Activities::ActivityState::Active; }, 3))
        << "joined";
    road_.RunFrames(2);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "PlayButton")));
    ASSERT_TRUE(road_.RunUntil([this] { return road_.LevelOpened(); }, 15));
    // Waiting points are what puts the duel's result first. With none, the order checked below
    // would not be tested, so the test stops here.
    ASSERT_GT(duel->GetCollectNum(), 0) << "the level's duel points wait to be collected";
    // The level's start holds taps off until it has settled; the module's level ends after that.
    ASSERT_TRUE(road_.RunUntil(
        [] { return !Infrastructure::Layout::FullScreenClickMask::Instance()->IsShown(); }, 10));

    int continued = 0, exited = 0;
    ZurTile::TileService::Instance()->HomeApi().ShowLevelFinishPopupTriple(
        10, {{{"id", "502"}, {"count", "2"}, {"image", "undo"}}}, [&continued] { ++continued; },
        [&exited] { ++exited; });
    ASSERT_TRUE(road_.RunUntil([] { return ShownPopup<ArtBumperResultPopup>() != nullptr; }, 5))
        << "the duel's result first; shown: " << road_.ShownOverHome();
    // The claim shows once the result's show has played.
    const auto claim = [] {
        auto* result = ShownPopup<ArtBumperResultPopup>();
        return result ? e2e::FindUnder(result->GetGameObject(), "ClaimButton") : nullptr;
    };
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(claim()); }, 5)) << "the result's claim";
    // Checked while the claim is on screen and untapped, the moment at which a settlement opened
    // too early would be found.
    EXPECT_EQ(ShownSettlement(), nullptr) << "the settlement waits for the result";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(claim()));
    ASSERT_TRUE(road_.RunUntil([] { return ShownPopup<ArtBumperResultPopup>() == nullptr; }, 5));
    ASSERT_TRUE(road_.RunUntil([&] { return ShownSettlement() != nullptr; }, 5)) << road_.ShownOverHome();
    EXPECT_EQ(continued + exited, 0);
    road_.RunFor(1.5);
    ASSERT_NO_FATAL_FAILURE(
        road_.ClickOn(e2e::FindUnder(ShownSettlement()->GetGameObject(), "CollectButton")));
    EXPECT_TRUE(road_.RunUntil([&] { return continued == 1; }, 3));
    EXPECT_EQ(exited, 0);
    road_.Quit();
}

// --- in a window ---

// The settlement as the player sees it over the home screen: its panel, the three stars, the
// items and continue drawn.
class StarChestWindowRoad : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // The size and screen have to be set before the base SetUp, which creates the window from
        // them.
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        // When the base fixture skips or fails there may be no engine to dereference, so the road
        // stays null and TearDown's reset does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<e2e::GameRoad>(*engine_);
    }
    void TearDown() override {
        // The road refers to the engine, so it goes before the base fixture takes the engine down.
        road_.reset();
        WindowFixture::TearDown();
    }
    Shot Shoot(const std::string& stage) {
        // Two frames bring the latest changes onto the screen before it is read. A missing picture
        // is reported as a non-fatal failure and the empty shot is still returned.
        road_->RunFrames(2);
        Shot shot = Screenshot(stage + ".png");
        if (shot.rgba.empty()) ADD_FAILURE() << "no screenshot of " << stage;
        return shot;
    }
    // A pointer, unlike the headless fixture's member, because the engine it needs exists only
    // after the base SetUp.
    std::unique_ptr<e2e::GameRoad> road_;
};

TEST_F(StarChestWindowRoad, TheSettlementsStarsItemsAndContinueAreDrawnOverHome) {
    if (IsSkipped() || HasFatalFailure()) return;
    // This fixture sets no data path of its own, so the test clears and sets one before the game
    // starts.
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "star_chest_window" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    ASSERT_TRUE(
        Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(10)}));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    road_->RunFor(1);
    // The picture without the settlement, against which the panel's centre is compared later.
    const Shot home = Shoot("0_home");
    bool continued = false;
    ZurTile::TileService::Instance()->HomeApi().ShowLevelFinishPopupTriple(
        10,
        {{{"id", "coin"}, {"count", "3"}, {"image", "coin"}},
         {{"id", "502"}, {"count", "2"}, {"image", "undo"}}},
        [&continued] { continued = true; }, [] {});
    ASSERT_TRUE(road_->RunUntil([&] { return ShownSettlement() != nullptr; }, 5));
    // Gives the three stars time to appear, since their colours are read from the next picture.
    road_->RunFor(2);
    auto* view = ShownSettlement();
    const Shot shot = Shoot("1_settlement");
    auto* root = e2e::FindUnder(view->GetGameObject(), "Root");
    ASSERT_TRUE(root);
    // The same screen point is read in both pictures, so a difference there means the panel covers
    // what home showed.
    EXPECT_NE(AtCentre(shot, root), AtCentre(home, root)) << "the panel is drawn over the home screen";
    for (auto* star : {view->star1.Get(), view->star2.Get(), view->star3.Get()}) {
        ASSERT_TRUE(star);
        // The colour is packed as 0xRRGGBB: shifting by 16 gives red, by 8 green. Red must exceed
        // 192 and green 160, so 0xffcc00 passes with 255 and 204, while a dark or blue background
        // fails.
        const std::uint32_t at = AtCentre(shot, star->GetGameObject());
        EXPECT_GT((at >> 16) & 0xff, 0xc0u) << "a star is drawn in its yellow";
        EXPECT_GT((at >> 8) & 0xff, 0xa0u);
    }
    ASSERT_GE(view->PlacedItems().size(), 2u) << "the coins and the booster, and any coins the level paid";
    for (const auto& item : view->PlacedItems()) {
        EXPECT_GT(Colours(shot, item->GetGameObject(), 20, 20), 2u) << "an item is drawn";
        // Its picture from the packaged art, not a plain square.
        ASSERT_TRUE(item->image) << item->ItemData().Image;
        auto* picture = item->image->GetGameObject();
        // An image without its texture would be a plain white square, so pure white at the centre
        // is refused, and the colour count after it also rules out a square of another single
        // colour.
        EXPECT_NE(AtCentre(shot, picture), 0xffffffu) << item->ItemData().Image;
        EXPECT_GT(Colours(shot, picture, 12, 12), 2u) << item->ItemData().Image;
    }
    EXPECT_GT(Colours(shot, e2e::FindUnder(view->GetGameObject(), "CollectButton"), 40, 12), 2u)
        << "continue is drawn with its label";
    EXPECT_GT(Colours(shot, e2e::FindUnder(view->GetGameObject(), "topbar"), 60, 12), 2u) << "the title";
    ASSERT_NO_FATAL_FAILURE(road_->ClickOn(e2e::FindUnder(view->GetGameObject(), "CollectButton")));
    EXPECT_TRUE(road_->RunUntil([&] { return continued; }, 3));
    road_->Quit();
}

}  // namespace
