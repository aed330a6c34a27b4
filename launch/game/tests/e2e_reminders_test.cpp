// The contest events' reminders and collect counts in the whole game on their shipped rows, under
// a fixed clock: a player at level 22 (the golden treasure on top of the home entrance) quits a
// level whose golden tiles would complete the
// treasure's first task; the quit popup's close shows the treasure's reminder with the task's
// reward, the preview leaves nothing to fly home, and a level won afterwards leaves its count on
// the treasure's collect plug-in for the home screen and joins the cup, whose cups fly onto its
// icon back home. At level 24 the won level's pass popup shows the balloon rise's strip with its
// reward and countdown. In a window, the treasure's step-two reminder is drawn on the quit popup
// with the pictures of its items.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "activities/contests/balloon_rise/balloon_rise_intro_popup.h"
#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/contests/home_collect/home_collect_plugin.h"
#include "activities/contests/reminders/remain_plugins.h"
#include "activities/contests/reminders/remain_views.h"
#include "activities/entrance/activity_timer_view.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "home/animations/art_activity_collect.h"
#include "home/currency/art_currency_manifest.h"
#include "home/currency/art_currency_view.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "launch/game/tests/e2e_window_probes.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/quit_level_popup.h"
#include "play/top/top_view.h"
#include "state/rules/game_actions.h"
#include "testing/files.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Assets::Bootstrap;
using Corvane::GamePlayer::Popup::LevelFailedPopupV2;
using Corvane::GamePlayer::Popup::QuitLevelPopup;
using Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup;
using e2e::AtCentre;
using e2e::Colours;
using QxFramework::DateTime;

// The result is passed straight on, so a caller has to assert it. The tests send level_jump and
// then back_to_home this way, and a refused jump would leave the player at the wrong level for the
// event under test.
bool DoAction(const std::string& action, const Logic::List& args = {}) {
    return Corvane::ServerData::Actions::ActionCollection::TryDoAction(action, args);
}

// Searches afresh on each call, so a RunUntil condition built on it sees a popup both arrive and
// go. It answers null for a missing popup parent as well as for a missing popup. Don't keep the
// pointer past the popup's close.
template <class T>
T* Shown() {
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    return parent ? parent->GetComponentInChildren<T>() : nullptr;
}

// A null popup gives a null object, which ClickOn reports as "nothing is not shown" instead of
// crashing. The search also covers inactive children and takes the first with that name, so a
// hidden button is found here and refused only by ClickOn.
engine::GameObject* Child(engine::Component* popup, const std::string& name) {
    return popup ? e2e::FindUnder(popup->GetGameObject(), name) : nullptr;
}

class RemindersRoad : public ::testing::Test {
protected:
    // The engine and the road are already constructed when this body runs, but the game itself
    // starts only in StartToHome. The data path and the clock must be set by then, because the
    // start-up runs on them.
    RemindersRoad() {
        // One folder per test: ctest runs the two side by side.
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "reminders_road" /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // With the error code, a folder that can't be removed raises no exception here, while
        // create_directories below throws if it fails. The old folder goes because quitting saves
        // the game, and a rerun would otherwise start from the last run's progress.
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        // With no offset, local time equals UTC, so it is 10:00 on 24 February 2026 in both,
        // whatever the machine's time zone.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 2, 24, 10)));
    }
    // The clock is set through static calls and would outlive this fixture, so it is put back for
    // whatever runs next in the same process.
    ~RemindersRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    // Despite its name this stops at the open quit popup and presses nothing on it. An ASSERT here
    // returns only from this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    void QuitThroughTheSettings() {
        auto* view = road_.PlayView();
        ASSERT_TRUE(view && view->topView && view->topView->settingsButton);
        road_.ClickOn(view->topView->settingsButton->GetGameObject());
        ASSERT_TRUE(road_.RunUntil([] { return Shown<CorePlaySettingsPopup>() != nullptr; }, 5));
        // ClickOn reads the button's position once and presses there, so the popup gets a second,
        // 60 frames, to settle before it is used.
        road_.RunFor(1);
        road_.ClickOn(Child(Shown<CorePlaySettingsPopup>(), "QuitButton"));
        ASSERT_TRUE(road_.RunUntil([] { return Shown<QuitLevelPopup>() != nullptr; }, 5));
        road_.RunFor(1);
    }

    // The order matters: the road keeps a reference to the engine, so it is built after it and
    // destroyed before it.
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(RemindersRoad, QuittingShowsTheTreasuresRewardAndAWinLeavesItsCountForHome) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(22)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    road_.RunFor(1);
    // The plug-ins are fetched once and used across two levels and both returns home. That works
    // because they hang under the bootstrap root and not in the home or level scene.
    auto* collect =
        Bootstrap::GetComponentInChildren<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin>();
    ASSERT_TRUE(collect) << "the treasure's module object is under the bootstrap root";
    // Both events name their plug-in class alike; only the namespace picks the cup's instead of
    // the treasure's.
    auto* cups = Bootstrap::GetComponentInChildren<ZurActivityGoldenCup::ArtTileHomeActivityCollectPlugin>();
    ASSERT_TRUE(cups) << "the cup's module object";
    ASSERT_TRUE(cups->CollectView()) << "the home entrance loaded the shared collect view";
    ASSERT_TRUE(Bootstrap::GetComponentInChildren<ZurActivityBalloonRise::ZurActivityBalloonRisePlugin>());

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    auto* game = e2e::CurrentGame::Find();
    ASSERT_TRUE(game && game->LevelStatistics());
    ASSERT_GT(game->LevelStatistics()->GoldenTileTotal, 1) << "enough golden tiles for the first task of 3";
    ASSERT_NO_FATAL_FAILURE(QuitThroughTheSettings());
    auto* quit = Shown<QuitLevelPopup>();
    // The first close doesn't close the popup: it swaps the reminder in. The same popup stays up,
    // so the quit pointer is still good for the QuitButton press further down.
    road_.ClickOn(Child(quit, "CloseButton"));
    road_.RunFor(1.5);
    ASSERT_TRUE(Shown<QuitLevelPopup>()) << "the reminder comes before the quit";
    auto* reminder =
        quit->GetGameObject()
            ->GetComponentInChildren<ArtActivityGoldenTreasure::Art::ArtActivityGoldenTreasureRemainPrefab>();
    // Runs only when the reminder is missing, to list each active text on the popup. ADD_FAILURE
    // doesn't stop the test, so the whole list is printed before the ASSERT below ends it.
    if (!reminder)
        for (auto* t : quit->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
            if (auto* text = t->GetGameObject()->GetComponent<engine::ui::Text>())
                ADD_FAILURE() << "shown: " << t->GetGameObject()->Name() << " " << text->GetText();
    ASSERT_TRUE(reminder) << "the treasure's step-two view";
    EXPECT_TRUE(e2e::Shows(reminder->GetGameObject()));
    ASSERT_FALSE(reminder->progressSetText.empty());
    // No tile has been tapped yet, so the full count can't come from play: the reminder previews
    // what finishing this level would bring.
    EXPECT_EQ(reminder->progressSetText.front()->GetText(), "3/3") << "the task shown full";
    ASSERT_TRUE(reminder->itemCurrency && reminder->itemCurrency->Info());
    // A reward written 100_50 reads as currency 100, the coins, with a count of 50.
    EXPECT_EQ(reminder->itemCurrency->Info()->Count, 50) << "the first task pays 100_50";
    ASSERT_TRUE(reminder->leftItemName);
    EXPECT_EQ(reminder->leftItemName->GetText(), "Golden Tiles");
    EXPECT_EQ(collect->GetCollectNumber(), 0) << "the quit's preview stored no count";

    road_.ClickOn(Child(quit, "QuitButton"));
    // The lost level's popup, then home.
    ASSERT_TRUE(road_.RunUntil([] { return Shown<LevelFailedPopupV2>() != nullptr; }, 5));
    road_.RunFor(1);
    road_.ClickOn(Child(Shown<LevelFailedPopupV2>(), "CloseButton"));
    ASSERT_TRUE(road_.RunUntil([] { return Shown<LevelFailedPopupV2>() == nullptr; }, 5));
    // Leaves time for the return home, so that a count wrongly kept by the quit would have a
    // chance to show up in the checks below.
    road_.RunFor(2);
    EXPECT_EQ(collect->GetCollectNumber(), 0) << "a quit level leaves nothing to fly";
    EXPECT_EQ(cups->GetCollectNumber(), 0) << "nor cups";

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    EXPECT_GT(collect->GetBaseCollectNumber(), 0)
        << "the level pass handed in the golden tiles after the level end";
    // The win joined the cup and counted its cups: back home they fly onto the cup's icon.
    const std::int32_t won = cups->GetCollectNumber();
    ASSERT_GT(won, 0) << "the joining level counts";
    // The coin numbers it returns are not needed here. It already runs five seconds of frames at
    // home, so the fly-in may be over before the wait below begins.
    road_.GoHomeAndWatchTheCoins();
    EXPECT_TRUE(road_.RunUntil([cups] { return cups->GetCollectNumber() == 0; }, 10))
        << "the fly-in played; shown over home: " << road_.ShownOverHome();
    // The text is checked after the stored number is back at 0: the view keeps showing the amount
    // that flew, not what is left.
    auto* view = cups->CollectView();
    ASSERT_TRUE(view && !view->collectCountTexts.empty());
    EXPECT_EQ(view->collectCountTexts.front()->GetText(), "+" + std::to_string(won));
    // The number reaching 0 and the view hiding are separate moments, so each has its own wait.
    // Only after hiding is the view expected back under the plug-in's own object, which the next
    // check confirms.
    EXPECT_TRUE(road_.RunUntil([view] { return !view->GetGameObject()->ActiveSelf(); }, 5))
        << "the view goes back once the last cup has landed";
    EXPECT_EQ(view->GetGameObject()->Parent(), cups->GetGameObject());
    // Kept last, since it ends the game behind the pointers used above. A failed ASSERT earlier
    // returns before it, and then only the fixture's destructor cleans up.
    road_.Quit();
}

TEST_F(RemindersRoad, FromLevel24TheWonLevelsPopupShowsTheBalloonRisingAStep) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(24)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    road_.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    // The popup hands out its strip through a more general type, so the cast gives null both when
    // there is no strip and when it is of another kind. PassPopup can't be null here, as the wait
    // above has already found its home button.
    auto* strip =
        dynamic_cast<Corvane::Activity::BalloonRise::BalloonRiseStrip*>(road_.PassPopup()->BalloonRiseView());
    ASSERT_TRUE(strip) << "the popup made the event's strip";
    EXPECT_TRUE(strip->Shown());
    // Stops the test on a bad row number, because the row fetched with it below is used without a
    // null check.
    ASSERT_GE(strip->ShownRow(), 1);
    // Lets the marker finish its rise. On fresh data one win moves it from 0 to 1 of 3, and an
    // earlier look could catch it in between.
    road_.RunFor(2);
    auto* row = strip->Row(strip->ShownRow());
    EXPECT_EQ(row->MaxProgress(), 3) << "the first task needs 3 wins";
    EXPECT_FLOAT_EQ(row->MarkerProgress(), 1) << "risen from the snapshot before the win";
    // Beside it the task's reward, its first item with its count, and the event's countdown.
    auto* reward = strip->RewardView();
    ASSERT_TRUE(reward && reward->artCurrencyView && reward->countText);
    EXPECT_EQ(reward->artCurrencyView->CurrencyViewType(), "Banner");
    EXPECT_EQ(reward->artCurrencyView->CurrencyType(), 100) << "the first task's 30 coins";
    EXPECT_EQ(reward->countText->GetText(), "x30");
    auto* timer = strip->TimerView();
    ASSERT_TRUE(timer && timer->timerText);
    EXPECT_TRUE(timer->Ticking());
    EXPECT_TRUE(timer->timerText->GetGameObject()->ActiveInHierarchy());
    // Only checked for being non-empty, since the exact countdown depends on when the event ends.
    EXPECT_FALSE(timer->timerText->GetText().empty());
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(reward->GetGameObject()));
    EXPECT_EQ(reward->BubblesShown(), 0) << "a plain reward's tap shows nothing";

    // The strip's button opens the event's introduction over the popup; a tap closes it.
    using Corvane::Activity::Systems::BalloonRise::BalloonRiseIntroPopup;
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    // Looks the introduction up on each call, as the tap removes it and a stored pointer would go
    // stale. Passing false leaves out inactive objects, so a popup that is merely hidden counts as
    // closed too.
    const auto intro = [parent] { return parent->GetComponentInChildren<BalloonRiseIntroPopup>(false); };
    auto* button =
        e2e::FindUnder(strip->Object(), Corvane::Activity::BalloonRise::BalloonRiseStrip::IntroButtonName);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button));
    // Being present is not enough: the tap that must close it comes soon after, so the popup has
    // to accept clicks first.
    ASSERT_TRUE(road_.RunUntil([&] { return intro() && intro()->CanClick(); }, 5)) << road_.ShownOverHome();
    const std::string texts = e2e::TextsUnder(intro()->GetGameObject());
    for (const char* line : {"Beat Levels!", "Complete Tasks!", "Win Rewards!", "Tap to Continue"})
        EXPECT_NE(texts.find(line), std::string::npos) << line << " in " << texts;
    // Taps the cover when the popup has one and otherwise the middle of the popup itself.
    ASSERT_NO_FATAL_FAILURE(
        road_.ClickOn(intro()->cover ? intro()->cover->GetGameObject() : intro()->GetGameObject()));
    EXPECT_TRUE(road_.RunUntil([&] { return intro() == nullptr; }, 3)) << "a tap closes it";
    // Also needed for the next step, which presses the home button of this very popup.
    EXPECT_TRUE(road_.PassPopup()) << "back on the pass popup";
    road_.GoHomeAndWatchTheCoins();
    road_.Quit();
}

// --- in a window ---

// The treasure's step-two reminder as the player sees it on the quit popup: its card, the task's
// progress and its reward drawn over the level.
class RemindersWindowRoad : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // These fields belong to the base fixture and are set before its SetUp, which works from
        // them. The 360 by 640 window fits inside the 800 by 700 screen.
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        // The base SetUp may skip or fail, but that returns only from the base. Without this check
        // the code below would go on to dereference an engine that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The folder is fixed, not named after the test, which suits a fixture with a single test.
        // A second one run in parallel would share and delete the same data.
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "reminders_window" / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 2, 24, 10)));
        road_ = std::make_unique<e2e::GameRoad>(*engine_);
    }
    void TearDown() override {
        // The road refers to the base fixture's engine, so it must go before the base tears down.
        // After a skipped SetUp it is still null and the reset does nothing.
        road_.reset();
        QxFramework::DateTimeUtils::ResetClockForTests();
        WindowFixture::TearDown();
    }
    // Two frames are run first so the picture holds the latest state. A failed capture is recorded
    // but doesn't stop the test, and the caller gets the empty shot.
    Shot Shoot(const std::string& stage) {
        road_->RunFrames(2);
        Shot shot = Screenshot(stage + ".png");
        if (shot.rgba.empty()) ADD_FAILURE() << "no screenshot of " << stage;
        return shot;
    }
    // A pointer, unlike in the headless fixture, because the engine it needs is ready only after
    // the base SetUp.
    std::unique_ptr<e2e::GameRoad> road_;
};

TEST_F(RemindersWindowRoad, TheTreasuresStepTwoReminderIsDrawnOnTheQuitPopup) {
    if (IsSkipped() || HasFatalFailure()) return;
    using ArtActivityGoldenTreasure::Art::ArtActivityGoldenTreasureRemainPrefab;
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(22)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    road_->RunFor(1);
    ASSERT_NO_FATAL_FAILURE(road_->TapPlayPastTheOffersAndEnterTheLevel());
    // The same way to the quit popup as QuitThroughTheSettings, which belongs to the other
    // fixture. A change to that path in the game has to be followed in both places.
    auto* view = road_->PlayView();
    ASSERT_TRUE(view && view->topView && view->topView->settingsButton);
    road_->ClickOn(view->topView->settingsButton->GetGameObject());
    ASSERT_TRUE(road_->RunUntil([] { return Shown<CorePlaySettingsPopup>() != nullptr; }, 5));
    road_->RunFor(1);
    road_->ClickOn(Child(Shown<CorePlaySettingsPopup>(), "QuitButton"));
    ASSERT_TRUE(road_->RunUntil([] { return Shown<QuitLevelPopup>() != nullptr; }, 5));
    road_->RunFor(1);
    auto* quit = Shown<QuitLevelPopup>();
    // Taken before the close is pressed, as the picture without the reminder that the card is
    // compared with.
    const Shot before = Shoot("0_quit");
    road_->ClickOn(Child(quit, "CloseButton"));
    road_->RunFor(1.5);
    auto* reminder = quit->GetGameObject()->GetComponentInChildren<ArtActivityGoldenTreasureRemainPrefab>();
    ASSERT_TRUE(reminder) << "the treasure's step-two view";
    const Shot shot = Shoot("1_reminder");
    auto* card = e2e::FindUnder(reminder->GetGameObject(), "Card");
    ASSERT_TRUE(card);
    // The card's own position picks the pixel in both shots, so a difference means something new
    // was drawn at that spot.
    EXPECT_NE(AtCentre(shot, card), AtCentre(before, card)) << "the card is drawn over the quit popup";
    ASSERT_FALSE(reminder->progressSetText.empty());
    // A flat fill would give a single colour; asking for more than two needs text or a picture on
    // top of it.
    EXPECT_GT(Colours(shot, reminder->progressSetText.front()->GetGameObject(), 24, 8), 2u)
        << "the progress is drawn with its text";
    ASSERT_TRUE(reminder->itemCurrency);
    EXPECT_GT(Colours(shot, reminder->itemCurrency->GetGameObject(), 30, 50), 2u)
        << "the reward is drawn with its count";
    // The reward's coins and the treasure's golden tile each show their picture, not a plain
    // square.
    for (auto* currency : {reminder->itemCurrency.Get(), reminder->leftItemCurrency.Get()}) {
        ASSERT_TRUE(currency);
        auto* icon =
            currency->GetGameObject()->GetComponentInChildren<ArtCurrency::View::ArtCurrencyManifest>();
        ASSERT_TRUE(icon && icon->icon) << "currency " << currency->CurrencyType();
        auto* picture = icon->icon->GetGameObject();
        // An image drawn without its picture would be plain white, 0xffffff. The colour count
        // below also catches a square of some other single colour.
        EXPECT_NE(AtCentre(shot, picture), 0xffffffu) << "currency " << currency->CurrencyType();
        EXPECT_GT(Colours(shot, picture, 20, 20), 2u) << "currency " << currency->CurrencyType();
    }
    ASSERT_TRUE(reminder->leftItemName);
    EXPECT_GT(Colours(shot, reminder->leftItemName->GetGameObject(), 40, 8), 2u) << "the tiles' name";
    road_->ClickOn(Child(quit, "QuitButton"));
    // The test ends at the lost level's popup without going home, since the drawing was all it had
    // to check.
    ASSERT_TRUE(road_->RunUntil([] { return Shown<LevelFailedPopupV2>() != nullptr; }, 5));
    road_->Quit();
}

}  // namespace
