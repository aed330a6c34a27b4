// The season pass in the whole game under a fixed clock: from level 12 a won level earns its
// keys and a free reward is claimed; when the game is started again after the season's end, the
// home screen's flow shows the finish screen, its Continue brings the reward popup of what was
// left, and the season closes, so the next season is offered. A level quit that would complete a
// task shows the pass's reminder, in the premium frame once the pass is bought.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "activities/contests/reminders/remain_views.h"
#include "activities/core/persist_helper.h"
#include "activities/entrance/activity_entrance_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_icon_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/level_failed_popup.h"
#include "level/popups/quit_level_popup.h"
#include "play/top/top_view.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "testing/child_process.h"
#include "ui_kit/views/art_anchor_view.h"

namespace {

namespace fs = std::filesystem;
namespace Activity = Corvane::ServerData::Requests::ActivityRelated;
using Activity::ActivityType;
using Activity::Enums::ActivityState;
using Activity::Systems::DuzeVezu::IDuzeVezuSystem;
using Corvane::ServerData::Requests::Request;
using QxFramework::DateTime;

constexpr const char* kResumeData = "CORVANE_DUZE_VEZU_ROAD_DATA";

void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

bool DoAction(const std::string& action, const Logic::List& args = {}) {
    return Corvane::ServerData::Actions::ActionCollection::TryDoAction(action, args);
}

std::shared_ptr<IDuzeVezuSystem> Pass() {
    return Request::GetSystem<IDuzeVezuSystem>(ActivityType::DuzeVezu);
}

ActivityState PassState() {
    auto pass = Pass();
    return pass ? pass->GetActivityState() : ActivityState::NotEnable;
}

std::int32_t Undo() {
    return e2e::UserAsset::GetAssetCount(e2e::AssetEnum::undo);
}

// The view's root wherever it was opened.
engine::GameObject* FindView(engine::Engine& engine, const std::string& name) {
    for (std::size_t i = 0; i < engine.Scenes().SceneCount(); ++i) {
        const auto* scene = engine.Scenes().GetSceneAt(i);
        for (std::size_t r = 0; r < scene->RootCount(); ++r)
            if (auto* found = e2e::FindUnder(scene->Root(r), name)) return found;
    }
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        if (auto* found = e2e::FindUnder(boot->HostObject(), name)) return found;
    return e2e::FindUnder(Corvane::Assets::Bootstrap::RootObject(), name);
}

bool StartAgain(const std::string& test, const fs::path& data) {
    ::setenv(kResumeData, data.c_str(), 1);
    std::string out;
    bool passed = false;
    {
        corvane::testing::ChildProcess child("/proc/self/exe", {"--gtest_filter=" + test});
        for (std::string line; child.ReadLine(line);) {
            out += line + "\n";
            passed = passed || line.rfind("[  PASSED  ] 1 test", 0) == 0 ||
                     line.rfind("[  SKIPPED ] 1 test", 0) == 0;
        }
    }
    ::unsetenv(kResumeData);
    if (!passed) ADD_FAILURE() << out;
    return passed;
}

// The home page runs its flow once its story view is drawn; the story view stand-in draws
// nothing and never answers, so the flow is run as the home would run it then.
void RunHomePageFlow(e2e::GameRoad& road) {
    if (auto* home = road.Home())
        if (!home->PageShowFlowExecutor()) home->DoPageShowFlow();
}

// The popup of type T shown under the popup parent.
template <class T>
T* Shown() {
    auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    return parent ? parent->GetComponentInChildren<T>() : nullptr;
}

engine::GameObject* Child(engine::Component* popup, const std::string& name) {
    return popup ? e2e::FindUnder(popup->GetGameObject(), name) : nullptr;
}

// A part of the finish screen, while it is open.
engine::GameObject* FinishPart(engine::Engine& engine, const std::string& name) {
    return e2e::FindUnder(FindView(engine, "ArtDuzeVezuFinishUIPrefab"), name);
}

class DuzeVezuRoad : public ::testing::Test {
protected:
    ~DuzeVezuRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(DuzeVezuRoad, KeysAndAClaimInTheSeasonThenItsEndShowsTheFinishScreenAndPaysTheRest) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "duze_vezu_road" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(Pass()) << "the launch filled the pass's row";
    EXPECT_EQ(PassState(), ActivityState::NotEnable) << "below the pass's start level";
    // Tuesday of cycle 54: the shipped season runs the whole cycle, to 2026-03-23 00:00.
    SetNow(DateTime(2026, 3, 10, 12));
    GrandTickTimer::Instance().TimerTick();

    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(12)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    ASSERT_EQ(PassState(), ActivityState::Active);
    const auto won = Logic::Object::Make<Activity::LevelPassUpdateModel>(Activity::LevelPassUpdateModel{});
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(DoAction("level_pass_with_coin", {won}));
    EXPECT_EQ(Pass()->GetTotalKeysCount(), 6);
    EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), 2);
    const auto undo = Undo();
    EXPECT_TRUE(Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::ClaimReward(0, 1));
    EXPECT_FALSE(Corvane::Activity::Systems::DuzeVezu::DuzeVezuArtHelper::ClaimReward(0, 1));
    EXPECT_EQ(Pass()->GetUnclaimedRewardCount(), 1);
    EXPECT_EQ(Undo(), undo) << "task 0 pays coins";
    // The real clock again, and a few frames for the save.
    QxFramework::DateTimeUtils::ResetClockForTests();
    road_.RunFor(1);
    road_.Quit();

    // The window's copy first: both starts find the season as it was left.
    const fs::path windowData = data.parent_path() / "window_data";
    fs::remove_all(windowData, ec);
    fs::copy(data, windowData, fs::copy_options::recursive);
    EXPECT_TRUE(StartAgain("DuzeVezuRoad.TheSeasonsEndAtTheNextStartClosesItThroughTheFinishChain", data));
    EXPECT_TRUE(StartAgain("WindowDuzeVezuRoad.TheFinishScreenIsDrawnOverTheHomeScreen", windowData));
}

TEST_F(DuzeVezuRoad, TheSeasonsEndAtTheNextStartClosesItThroughTheFinishChain) {
    const char* data = std::getenv(kResumeData);
    if (!data || !*data) GTEST_SKIP() << "the second process of the road above";
    engine::AppPaths::SetDataPath(data);
    // The real clock lies past the season's end, in a later season.
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    RunHomePageFlow(road_);
    const auto undo = Undo();
    ASSERT_TRUE(road_.RunUntil([this] { return e2e::Shows(FinishPart(engine_, "ContinueButton")); }, 20))
        << "no finish screen";
    EXPECT_NE(e2e::TextsUnder(FindView(engine_, "ArtDuzeVezuFinishUIPrefab")).find("has ended"),
              std::string::npos);
    EXPECT_EQ(PassState(), ActivityState::Expired);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(FinishPart(engine_, "ContinueButton")));
    // The reward popup of task 1's free reward (an undo) grants it and the season closes; the next
    // one is offered at once.
    ASSERT_TRUE(road_.RunUntil([] { return PassState() != ActivityState::Expired; }, 20))
        << "the season stayed";
    EXPECT_EQ(Undo(), undo + 1);
    const auto finished = Activity::Helper::PersistHelper::LoadFinishedInfos(ActivityType::DuzeVezu);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].loopid(), 4);
    EXPECT_EQ(finished[0].biweeklyloopcycle(), 54);
    EXPECT_EQ(PassState(), ActivityState::Active);
    EXPECT_EQ(Pass()->GetTotalKeysCount(), 0);
    road_.Quit();
}

// From level 12 the pass's icon sits on the home screen: a won level's key flies to it, a tap
// opens the pass, and buying it in the local store ends, once the pass closes, with the feedback
// flying to the icon and the heart.
TEST_F(DuzeVezuRoad, TheHomeIconTakesTheKeysAndATapBuysThePassWhoseFeedbackEndsAtTheIcon) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "duze_vezu_icon_road" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    SetNow(DateTime(2026, 3, 10, 12));
    GrandTickTimer::Instance().TimerTick();
    auto* home = road_.Home()->GetGameObject();
    auto* iconObject = e2e::FindUnder(home, "DuzeVezuIcon");
    ASSERT_TRUE(iconObject);
    EXPECT_FALSE(e2e::Shows(iconObject)) << "below the pass's start level";
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(12)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    road_.RunFor(1);
    ASSERT_TRUE(e2e::Shows(iconObject));
    EXPECT_EQ(iconObject->GetTransform()->Parent()->GetGameObject()->Name().rfind("LeftSlot", 0), 0u);

    auto* icon =
        iconObject
            ->GetComponent<Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconView_SmallTown>();
    ASSERT_TRUE(icon);
    const auto won = Logic::Object::Make<Activity::LevelPassUpdateModel>(Activity::LevelPassUpdateModel{});
    ASSERT_TRUE(DoAction("level_pass_with_coin", {won}));
    EXPECT_EQ(icon->GetCollectNum(), 1);
    // The home's collect item, as the page-show flow runs it on the way back from the level.
    auto* entrance = e2e::FindUnder(home, "ActivityEntrance")
                         ->GetComponent<Corvane::Activity::Entrance::Ui::ActivityEntranceView>();
    bool flown = false;
    entrance->PlayAllCollectAnimAsg([&flown] { flown = true; });
    ASSERT_TRUE(road_.RunUntil([&flown] { return flown; }, 5));
    // The town icon counts each key once it landed, a moment after its flight.
    EXPECT_TRUE(road_.RunUntil([icon] { return icon->GetCollectNum() == 0; }, 3));
    EXPECT_EQ(icon->ItemCount(), 1);

    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(iconObject, "Body")));
    auto part = [this](const char* view, const char* name) {
        return e2e::FindUnder(FindView(engine_, view), name);
    };
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(part("ArtDuzeVezuUIPrefab", "ActivateButton")); }, 10))
        << "the tap opened no pass";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuUIPrefab", "ActivateButton")));
    ASSERT_TRUE(road_.RunUntil(
        [&] { return e2e::Shows(part("ArtDuzeVezuPurchaseUIPrefab", "PurchaseButton")); }, 10));
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuPurchaseUIPrefab", "PurchaseButton")));
    ASSERT_TRUE(road_.RunUntil([] { return Pass()->DuzeVezuPurchased(); }, 20)) << "the store sold nothing";
    auto* popups = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    ASSERT_TRUE(road_.RunUntil([&] { return e2e::Shows(e2e::FindUnder(popups, "ContinueButton")); }, 10));
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popups, "ContinueButton")));
    road_.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuUIPrefab", "CloseButton")));
    ASSERT_TRUE(
        road_.RunUntil([&] { return e2e::Shows(part("ArtDuzeVezuFeedbackPrefab", "TapButton")); }, 10))
        << "no purchase feedback";
    using ArtConst::ArtAnchorType;
    EXPECT_EQ(ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::ActivityIconDuzeVezu),
              iconObject);
    EXPECT_TRUE(e2e::Shows(
        ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(ArtAnchorType::HomeTopLifeButtonIcon)));
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuFeedbackPrefab", "TapButton")));
        road_.RunFor(0.3);
    }
    ASSERT_TRUE(road_.RunUntil([&] { return !FindView(engine_, "ArtDuzeVezuFeedbackPrefab"); }, 10))
        << "the feedback stayed";
    QxFramework::DateTimeUtils::ResetClockForTests();
    road_.Quit();
}

// The quit popup's reminder: two won levels leave a task of 3 keys one short, so the quit level
// would complete it; the reminder shows the keys full, the task's row and its free reward, in the
// plain frame, and once the pass is bought (through the icon, the main screen and the store) in
// the premium one.
TEST_F(DuzeVezuRoad, AQuitLevelThatWouldCompleteATaskShowsThePassReminder) {
    using Corvane::GamePlayer::Popup::LevelFailedPopupV2;
    using Corvane::GamePlayer::Popup::QuitLevelPopup;
    using Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup;
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "duze_vezu_reminder_road" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    SetNow(DateTime(2026, 3, 10, 12));
    GrandTickTimer::Instance().TimerTick();
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(12)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    road_.RunFor(1);
    ASSERT_EQ(PassState(), ActivityState::Active);
    auto* popups = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
    const auto won = Logic::Object::Make<Activity::LevelPassUpdateModel>(Activity::LevelPassUpdateModel{});
    auto win = [&won](int levels) {
        for (int i = 0; i < levels; ++i) ASSERT_TRUE(DoAction("level_pass_with_coin", {won}));
    };

    struct Case {
        const char* what;
        int wins;
        bool buy;
        std::int32_t row, rewardCount;  // task 0 pays 100_50 free, task 1 502_1
    };
    for (const Case& c : {Case{"not bought", 2, false, 0, 50}, Case{"bought", 3, true, 1, 1}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(win(c.wins));
        if (c.buy) {
            // Whatever the home flow shows first goes; then the icon, the main screen, the store.
            for (int tries = 0; tries < 10; ++tries) {
                auto* close = road_.ShownOfferClose();
                if (!close) break;
                ASSERT_NO_FATAL_FAILURE(road_.ClickOn(close));
                road_.RunFor(1);
            }
            auto part = [this](const char* view, const char* name) {
                return e2e::FindUnder(FindView(engine_, view), name);
            };
            auto* iconObject = e2e::FindUnder(road_.Home()->GetGameObject(), "DuzeVezuIcon");
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(iconObject, "Body")));
            ASSERT_TRUE(road_.RunUntil(
                [&] { return e2e::Shows(part("ArtDuzeVezuUIPrefab", "ActivateButton")); }, 10));
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuUIPrefab", "ActivateButton")));
            ASSERT_TRUE(road_.RunUntil(
                [&] { return e2e::Shows(part("ArtDuzeVezuPurchaseUIPrefab", "PurchaseButton")); }, 10));
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuPurchaseUIPrefab", "PurchaseButton")));
            ASSERT_TRUE(road_.RunUntil([] { return Pass()->DuzeVezuPurchased(); }, 20));
            ASSERT_TRUE(
                road_.RunUntil([&] { return e2e::Shows(e2e::FindUnder(popups, "ContinueButton")); }, 10));
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popups, "ContinueButton")));
            road_.RunFor(1);
            ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuUIPrefab", "CloseButton")));
            ASSERT_TRUE(road_.RunUntil(
                [&] { return e2e::Shows(part("ArtDuzeVezuFeedbackPrefab", "TapButton")); }, 10));
            for (int tap = 0; tap < 3; ++tap) {
                ASSERT_NO_FATAL_FAILURE(road_.ClickOn(part("ArtDuzeVezuFeedbackPrefab", "TapButton")));
                road_.RunFor(0.3);
            }
            ASSERT_TRUE(road_.RunUntil([&] { return !FindView(engine_, "ArtDuzeVezuFeedbackPrefab"); }, 10));
        }
        ASSERT_EQ(Pass()->GetTotalKeysCount() % 3, 2) << "one key short of the task";

        ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
        auto* view = road_.PlayView();
        ASSERT_TRUE(view && view->topView && view->topView->settingsButton);
        road_.ClickOn(view->topView->settingsButton->GetGameObject());
        ASSERT_TRUE(road_.RunUntil([] { return Shown<CorePlaySettingsPopup>() != nullptr; }, 5));
        road_.RunFor(1);
        road_.ClickOn(Child(Shown<CorePlaySettingsPopup>(), "QuitButton"));
        ASSERT_TRUE(road_.RunUntil([] { return Shown<QuitLevelPopup>() != nullptr; }, 5));
        road_.RunFor(1);
        auto* quit = Shown<QuitLevelPopup>();
        road_.ClickOn(Child(quit, "CloseButton"));
        road_.RunFor(1.5);
        ASSERT_TRUE(Shown<QuitLevelPopup>()) << "the reminder comes before the quit";
        auto* reminder =
            quit->GetGameObject()
                ->GetComponentInChildren<ArtActivityDuzeVezu::Art::ArtActivityDuzeVezuRemainPrefab>();
        ASSERT_TRUE(reminder) << "the pass's step-two view";
        EXPECT_TRUE(e2e::Shows(reminder->GetGameObject()));
        ASSERT_FALSE(reminder->progressSetText.empty());
        EXPECT_EQ(reminder->progressSetText.front()->GetText(), "3/3") << "the task's keys shown full";
        ASSERT_FALSE(reminder->countSetText.empty());
        EXPECT_EQ(reminder->countSetText.front()->GetText(), std::to_string(c.row));
        ASSERT_TRUE(reminder->itemCurrency && reminder->itemCurrency->Info());
        EXPECT_EQ(reminder->itemCurrency->Info()->Count, c.rewardCount);
        ASSERT_TRUE(reminder->leftItemName);
        EXPECT_EQ(reminder->leftItemName->GetText(), "Keys");
        ASSERT_FALSE(reminder->paySetActive.empty());
        ASSERT_FALSE(reminder->unpaySetActive.empty());
        EXPECT_EQ(reminder->paySetActive.front()->ActiveSelf(), c.buy);
        EXPECT_EQ(reminder->unpaySetActive.front()->ActiveSelf(), !c.buy);

        road_.ClickOn(Child(quit, "QuitButton"));
        ASSERT_TRUE(road_.RunUntil([] { return Shown<LevelFailedPopupV2>() != nullptr; }, 5));
        road_.RunFor(1);
        road_.ClickOn(Child(Shown<LevelFailedPopupV2>(), "CloseButton"));
        ASSERT_TRUE(road_.RunUntil([] { return Shown<LevelFailedPopupV2>() == nullptr; }, 5));
        road_.RunFor(2);
    }
    QxFramework::DateTimeUtils::ResetClockForTests();
    road_.Quit();
}

// --- in a window ---

class WindowDuzeVezuRoad : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        width_ = 360;
        height_ = 640;
        screen_ = "800x700x24";
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        road_ = std::make_unique<e2e::GameRoad>(*engine_);
    }
    void TearDown() override {
        road_.reset();
        WindowFixture::TearDown();
    }
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // Distinct colours and greenish pixels around the centre of `object`.
    static std::pair<std::size_t, int> Look(const Shot& shot, engine::GameObject* object, int w, int h) {
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        std::set<std::uint32_t> colours;
        int green = 0;
        for (int dx = -w; dx <= w; dx += 2)
            for (int dy = -h; dy <= h; dy += 2) {
                const auto rgb = shot.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                colours.insert(rgb);
                green += Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
            }
        return {colours.size(), green};
    }
    std::unique_ptr<e2e::GameRoad> road_;
};

TEST_F(WindowDuzeVezuRoad, TheFinishScreenIsDrawnOverTheHomeScreen) {
    const char* data = std::getenv(kResumeData);
    if (!data || !*data) GTEST_SKIP() << "a later start of the road above";
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_->StartToHome());
    RunHomePageFlow(*road_);
    ASSERT_TRUE(road_->RunUntil([this] { return e2e::Shows(FinishPart(*engine_, "ContinueButton")); }, 20))
        << "no finish screen";
    road_->RunFor(1);
    const fs::path shot = fs::path(CORVANE_E2E_ARTIFACTS) / "duze_vezu_road" / "finish_screen.png";
    window_->SaveScreenshot(shot);
    const auto frame = Screenshot("finish.png");
    ASSERT_GT(frame.width, 0);
    const auto [buttonColours, buttonGreen] = Look(frame, FinishPart(*engine_, "ContinueButton"), 60, 20);
    EXPECT_GT(buttonGreen, 100) << "the Continue button is drawn";
    EXPECT_GT(buttonColours, 2u) << "its caption is drawn";
    EXPECT_GT(Look(frame, FinishPart(*engine_, "Desc"), 100, 20).first, 2u)
        << "the season's end text is drawn";
    road_->Quit();
}

}  // namespace
