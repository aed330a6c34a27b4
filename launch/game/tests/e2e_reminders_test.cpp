// The contest events' reminders and collect counts in the whole game on their shipped rows, under
// a fixed clock: a player at level 22 (the golden treasure on top of the home entrance) quits a
// level whose golden tiles would complete the
// treasure's first task; the quit popup's close shows the treasure's reminder with the task's
// reward, the preview leaves nothing to fly home, and a level won afterwards leaves its count on
// the treasure's collect plug-in for the home screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "activities/contests/balloon_rise/balloon_rise_intro_popup.h"
#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/contests/home_collect/home_collect_plugin.h"
#include "activities/contests/reminders/remain_plugins.h"
#include "activities/contests/reminders/remain_views.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/currency/art_currency_view.h"
#include "launch/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/quit_level_popup.h"
#include "play/top/top_view.h"
#include "state/rules/game_actions.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Assets::Bootstrap;
using Corvane::GamePlayer::Popup::LevelFailedPopupV2;
using Corvane::GamePlayer::Popup::QuitLevelPopup;
using Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup;
using QxFramework::DateTime;

bool DoAction(const std::string& action, const Logic::List& args = {}) {
    return Corvane::ServerData::Actions::ActionCollection::TryDoAction(action, args);
}

template <class T>
T* Shown() {
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    return parent ? parent->GetComponentInChildren<T>() : nullptr;
}

engine::GameObject* Child(engine::Component* popup, const std::string& name) {
    return popup ? e2e::FindUnder(popup->GetGameObject(), name) : nullptr;
}

class RemindersRoad : public ::testing::Test {
protected:
    RemindersRoad() {
        // One folder per test: ctest runs the two side by side.
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "reminders_road" /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 2, 24, 10)));
    }
    ~RemindersRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    void QuitThroughTheSettings() {
        auto* view = road_.PlayView();
        ASSERT_TRUE(view && view->topView && view->topView->settingsButton);
        road_.ClickOn(view->topView->settingsButton->GetGameObject());
        ASSERT_TRUE(road_.RunUntil([] { return Shown<CorePlaySettingsPopup>() != nullptr; }, 5));
        road_.RunFor(1);
        road_.ClickOn(Child(Shown<CorePlaySettingsPopup>(), "QuitButton"));
        ASSERT_TRUE(road_.RunUntil([] { return Shown<QuitLevelPopup>() != nullptr; }, 5));
        road_.RunFor(1);
    }

    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(RemindersRoad, QuittingShowsTheTreasuresRewardAndAWinLeavesItsCountForHome) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(22)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    road_.RunFor(1);
    auto* collect =
        Bootstrap::GetComponentInChildren<ZurActivityGoldenTreasure::ArtTileHomeActivityCollectPlugin>();
    ASSERT_TRUE(collect) << "the treasure's module object is under the bootstrap root";
    ASSERT_TRUE(Bootstrap::GetComponentInChildren<ZurActivityBalloonRise::ZurActivityBalloonRisePlugin>());

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    auto* game = e2e::CurrentGame::Find();
    ASSERT_TRUE(game && game->LevelStatistics());
    ASSERT_GT(game->LevelStatistics()->GoldenTileTotal, 1) << "enough golden tiles for the first task of 3";
    ASSERT_NO_FATAL_FAILURE(QuitThroughTheSettings());
    auto* quit = Shown<QuitLevelPopup>();
    road_.ClickOn(Child(quit, "CloseButton"));
    road_.RunFor(1.5);
    ASSERT_TRUE(Shown<QuitLevelPopup>()) << "the reminder comes before the quit";
    auto* reminder =
        quit->GetGameObject()
            ->GetComponentInChildren<ArtActivityGoldenTreasure::Art::ArtActivityGoldenTreasureRemainPrefab>();
    if (!reminder)
        for (auto* t : quit->GetGameObject()->GetComponentsInChildren<engine::Transform>(false))
            if (auto* text = t->GetGameObject()->GetComponent<engine::ui::Text>())
                ADD_FAILURE() << "shown: " << t->GetGameObject()->Name() << " " << text->GetText();
    ASSERT_TRUE(reminder) << "the treasure's step-two view";
    EXPECT_TRUE(e2e::Shows(reminder->GetGameObject()));
    ASSERT_FALSE(reminder->progressSetText.empty());
    EXPECT_EQ(reminder->progressSetText.front()->GetText(), "3/3") << "the task shown full";
    ASSERT_TRUE(reminder->itemCurrency && reminder->itemCurrency->Info());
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
    road_.RunFor(2);
    EXPECT_EQ(collect->GetCollectNumber(), 0) << "a quit level leaves nothing to fly";

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    EXPECT_GT(collect->GetBaseCollectNumber(), 0)
        << "the level pass handed in the golden tiles after the level end";
    road_.GoHomeAndWatchTheCoins();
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
    auto* strip =
        dynamic_cast<Corvane::Activity::BalloonRise::BalloonRiseStrip*>(road_.PassPopup()->BalloonRiseView());
    ASSERT_TRUE(strip) << "the popup made the event's strip";
    EXPECT_TRUE(strip->Shown());
    ASSERT_GE(strip->ShownRow(), 1);
    road_.RunFor(2);
    auto* row = strip->Row(strip->ShownRow());
    EXPECT_EQ(row->MaxProgress(), 3) << "the first task needs 3 wins";
    EXPECT_FLOAT_EQ(row->MarkerProgress(), 1) << "risen from the snapshot before the win";

    // The strip's button opens the event's introduction over the popup; a tap closes it.
    using Corvane::Activity::Systems::BalloonRise::BalloonRiseIntroPopup;
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    const auto intro = [parent] { return parent->GetComponentInChildren<BalloonRiseIntroPopup>(false); };
    auto* button =
        e2e::FindUnder(strip->Object(), Corvane::Activity::BalloonRise::BalloonRiseStrip::IntroButtonName);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(button));
    ASSERT_TRUE(road_.RunUntil([&] { return intro() && intro()->CanClick(); }, 5)) << road_.ShownOverHome();
    const std::string texts = e2e::TextsUnder(intro()->GetGameObject());
    for (const char* line : {"Beat Levels!", "Complete Tasks!", "Win Rewards!", "Tap to Continue"})
        EXPECT_NE(texts.find(line), std::string::npos) << line << " in " << texts;
    ASSERT_NO_FATAL_FAILURE(
        road_.ClickOn(intro()->cover ? intro()->cover->GetGameObject() : intro()->GetGameObject()));
    EXPECT_TRUE(road_.RunUntil([&] { return intro() == nullptr; }, 3)) << "a tap closes it";
    EXPECT_TRUE(road_.PassPopup()) << "back on the pass popup";
    road_.GoHomeAndWatchTheCoins();
    road_.Quit();
}

}  // namespace
