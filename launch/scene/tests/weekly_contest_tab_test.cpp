// The weekly contest's tab, hosted on a test object over the home scene (the team screens that
// will carry it are not built), on the packaged tables with the contest and the team screens'
// switch on, in the contest's "colored" look: the ranking drawn, the scroll to a row, the locked
// and switched-off faces, and the claim button paying a waiting place reward once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/contests/contest_activities.h"
#include "activities/contests/weekly_contest/tab/art_activity_weekly_contest.h"
#include "activities/contests/weekly_contest/tab/team_rank_weekly_contest_script.h"
#include "activities/contests/weekly_contest/tab/weekly_contest_helpers.h"
#include "activities/contests/weekly_contest/tab/weekly_contest_intro.h"
#include "activities/contests/weekly_contest/weekly_contest_system.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/platform/qx_preferences.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/bubbles/team_logo.h"
#include "home/reward/assets_presentations.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace WC = Corvane::Activity::Systems::WeeklyContest;
namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using ArtActivityWeeklyContest::Def::WeeklyItem;
using ArtActivityWeeklyContest::View::ArtActivityWeeklyContestPopup;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using QxFramework::DateTime;
using Teams::UI::Scripts::ActivitySystem::WeeklyContest::WeeklyContestIconHelper;

constexpr const char* kWeeklyOn = "8,8,Weekly Contest,2,climb the weekly ranks,35,T,,0,colored,T";

class WeeklyContestTabTest : public ::testing::Test,
                             protected homescene::HeadlessScreen,
                             public homescene::HomeSceneHarness {
protected:
    WeeklyContestTabTest() : HomeSceneHarness(ownEngine) {}
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        SetNow(DateTime(2026, 3, 10, 12));
        UsePlayer(40);
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(UseCatalog());
        for (const char* key : {WeeklyContestIconHelper::WeeklyContestLastShowRankKey,
                                WeeklyContestIconHelper::WeeklyContestLastTipRankKey})
            QxFramework::QxPreferences::DeleteKey(key);
        WC::RegisterTeamRankWeeklyContestScript();
    }
    void TearDown() override {
        WeeklyContestIconHelper::ClearForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
    }
    void Launch(bool switchOn) {
        if (switchOn) {
            AddTableRows("config_server_activity", {kWeeklyOn});
            AddTableRows("config_server_game", {"team_switch,T"});
        }
        Rules::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rules::Data::ActivityManager::Install();
        Corvane::Activities::Contests::RegisterContestActivities();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    static std::shared_ptr<Rules::Systems::WeeklyContest::WeeklyContestSystem> Contest() {
        return Corvane::ServerData::Requests::Request::GetSystem<
            Rules::Systems::WeeklyContest::WeeklyContestSystem>(Rules::ActivityType::WeeklyContest);
    }
    // The tab as the leaderboard page will hold it: the script over its root and faces.
    WC::TeamRankWeeklyContestScript* HostTab() {
        auto* host = engine::GameObject::Create("WeeklyTab");
        auto* script = host->AddComponent<WC::TeamRankWeeklyContestScript>();
        script->weeklyRoot = engine::Ref<engine::GameObject>(engine::GameObject::Create("WeeklyRoot", host));
        for (auto [name, slot] :
             {std::pair{"Timer", &script->activityTimer}, std::pair{"List", &script->activityList},
              std::pair{"NoWifi", &script->activityNoWifi},
              std::pair{"TipParent", &script->activityTipParent}})
            *slot = engine::Ref<engine::GameObject>(engine::GameObject::Create(name, host));
        script->activityTip =
            engine::Ref<engine::ui::Text>(engine::GameObject::Create("Tip", script->activityTipParent.Get())
                                              ->AddComponent<engine::ui::Text>());
        RunFor(0.3);
        return script;
    }
    void PressAt(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        press({at.x, at.y});
        RunFor(0.2);
    }
    // As the launch's interface module does: the shared bubble's and tip's templates.
    void LoadBubble() {
        auto* shows = Corvane::Component::AssetsShowManager::Instance();
        ASSERT_TRUE(shows);
        shows->Init();
        ASSERT_TRUE(ownEngine.RunUntil(
            [shows] { return shows->HasBubbleTemplate() && shows->HasTipTemplate(); }, 600));
    }
    // The intro opened under the boot's host, if any.
    static ArtActivityWeeklyContest::Art::ArtWeeklyIntroPrefab* Intro() {
        auto boot = Logic::Pb::IBoot::GetInstance();
        auto* host = boot ? boot->HostObject() : nullptr;
        return host ? host->GetComponentInChildren<ArtActivityWeeklyContest::Art::ArtWeeklyIntroPrefab>()
                    : nullptr;
    }
    void PressFinish(ArtActivityWeeklyContestPopup* view) {
        ASSERT_TRUE(view && view->bottomButtonGo);
        const auto at = ArtCore::WorldSpace::Position(view->bottomButtonGo->GetTransform());
        press({at.x, at.y});
        RunFor(0.2);
    }
    std::string Fatal() const {
        std::string text;
        for (const auto& line : logged)
            if (line.fatal) text += line.msg + " " + corvane::testing::WhatOf(line.exception) + "\n";
        return text;
    }
    std::vector<corvane::testing::LoggedLine> logged;
    static std::int64_t Coins() { return UserAsset::GetAssetCount(AssetEnum::coin); }
};

TEST(WeeklyContestRows, ATeamLogoPathNeedsAWholeNumber) {
    struct Case {
        const char* logo;
        bool path;
    };
    for (const Case& c :
         {Case{"12", true}, Case{"0", true}, Case{"", false}, Case{"12a", false}, Case{" 12", false},
          Case{"abc", false}, Case{"1.5", false}, Case{"99999999999999999999", false}}) {
        const auto path = ArtActivityWeeklyContest::Def::TeamLogoPathOf(c.logo);
        EXPECT_EQ(!path.empty(), c.path) << "'" << c.logo << "'";
        if (c.path) {
            EXPECT_EQ(path, ArtTile::Team::TeamUtils::GetTeamLogoAddressablePath(std::stoi(c.logo)));
        }
    }
}

// The ranking in the colored look, the table below the top three and the scroll to a row.
TEST_F(WeeklyContestTabTest, TheTabDrawsTheRankingAndScrollsToARow) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    ASSERT_TRUE(Contest());
    auto* script = HostTab();
    auto* view = script->ContestView();
    ASSERT_TRUE(view) << "the contest view under the tab's root " << Fatal();
    EXPECT_EQ(view->TopStyle(), 2);
    EXPECT_TRUE(script->activityList->ActiveSelf());
    EXPECT_FALSE(script->activityTipParent->ActiveSelf());
    const auto items = WC::TeamRankWeeklyContestScript::Items();
    ASSERT_GT(items.size(), 3u);
    EXPECT_EQ(view->TableRowCount(), items.size() - 3);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(items.size()); ++i) {
        auto* cell = view->GetItemByIndex(i);
        ASSERT_TRUE(cell && cell->Item()) << "row " << i;
        EXPECT_EQ(cell->Item()->RankIndex, i + 1);
        EXPECT_EQ(cell->scoreText->GetText(), std::to_string(items[static_cast<std::size_t>(i)].ScoreCount));
    }
    struct Scroll {
        std::int32_t index, stored;
    };
    for (const Scroll& s : {Scroll{3, 0}, Scroll{10, 7}, Scroll{0, 0}, Scroll{4, 1}}) {
        view->ScrollToIndex(s.index);
        EXPECT_EQ(view->ScrollListIndex(), s.stored) << s.index;
    }

    // Three players or fewer still fill the top rows, and leave the table empty.
    std::vector<WeeklyItem> three(items.begin(), items.begin() + 3);
    view->SetItemList(three);
    EXPECT_EQ(view->TableRowCount(), 0u);
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(view->GetItemByIndex(i));
        EXPECT_EQ(view->GetItemByIndex(i)->Item(), three[static_cast<std::size_t>(i)]);
    }
}

// A row's reward box shows that place's reward in the shared bubble at the box; places past the
// rewarded three show none, and the player's own box (-1) shows the reward of the player's place.
TEST_F(WeeklyContestTabTest, ARewardBoxShowsItsPlacesRewardInTheBubble) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    ASSERT_NO_FATAL_FAILURE(LoadBubble());
    auto contest = Contest();
    ASSERT_TRUE(contest);
    ASSERT_EQ(contest->GetRankTask().GetRankRewards().size(), 3u) << "the packaged rows reward three places";
    auto* script = HostTab();
    auto* view = script->ContestView();
    ASSERT_TRUE(view);
    struct Case {
        std::int32_t row;
        std::int32_t shown;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 3}}) {
        auto* cell = view->GetItemByIndex(c.row);
        ASSERT_TRUE(cell && cell->boxTransform) << "row " << c.row;
        ASSERT_NO_FATAL_FAILURE(PressAt(cell->boxTransform.Get()));
        EXPECT_EQ(script->BubblesShown(), c.shown) << "row " << c.row;
    }

    // Far ahead of every bot: the first place, whose reward the own box shows.
    contest->AddItemNumber(100000);
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    RunFor(0.5);
    ASSERT_EQ(WeeklyContestIconHelper::GetPlayerRank(), 1);
    script->OnClickBox(-1);
    EXPECT_EQ(script->BubblesShown(), 4);
}

// The intro button opens the intro in the contest's look with its texts; its tap to continue is
// taken only once the show animation has armed it, and then closes the intro.
TEST_F(WeeklyContestTabTest, TheIntroButtonOpensTheIntroInTheContestsLook) {
    ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = script->ContestView();
    ASSERT_TRUE(view && view->introButtonGo);
    ASSERT_NO_FATAL_FAILURE(PressAt(view->introButtonGo.Get()));
    ASSERT_TRUE(ownEngine.RunUntil([] { return Intro() != nullptr; }, 60)) << Fatal();
    auto* intro = Intro();
    ASSERT_TRUE(intro->titleText && intro->desc1 && intro->desc4 && intro->tipText);
    EXPECT_EQ(intro->titleText->GetText(), "Vov Ad Avivi Vir");
    EXPECT_EQ(intro->desc1->GetText(), "Beat levels on your first try!");
    EXPECT_EQ(intro->desc4->GetText(), "Compete with other players!There is a new contest every week!");
    EXPECT_EQ(intro->tipText->GetText(), "Tap to Continue");
    RunFor(0.05);
    auto* state =
        intro->GetGameObject()
            ->GetComponentInChildren<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestStateView>();
    ASSERT_TRUE(state && state->state1 && state->state2 && state->state3);
    EXPECT_FALSE(state->state1->ActiveSelf());
    EXPECT_TRUE(state->state2->ActiveSelf()) << "the colored look";
    EXPECT_FALSE(state->state3->ActiveSelf());

    auto* close =
        intro->GetGameObject()
            ->GetComponentInChildren<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestCloseView>();
    ASSERT_TRUE(close);
    ASSERT_FALSE(close->CanClick()) << "still coming in";
    const auto at = ArtCore::WorldSpace::Position(close->GetTransform());
    press({at.x, at.y});
    RunFor(0.1);
    ASSERT_TRUE(Intro()) << "a tap before the intro is in is not taken";
    RunFor(0.6);
    EXPECT_TRUE(close->CanClick());
    press({at.x, at.y});
    RunFor(0.3);
    EXPECT_FALSE(Intro()) << "the tap to continue closes it";
    EXPECT_EQ(Fatal().find("ArtWeeklyIntroPrefab"), std::string::npos) << Fatal();
}

TEST(WeeklyContestIntro, ScalesDownOnlyOnAShortScreen) {
    struct Case {
        float layoutY, scale;
    };
    for (const Case& c : {Case{11.7f, 1}, Case{14, 1}, Case{9.36f, 0.8f}, Case{0, 1}})
        EXPECT_FLOAT_EQ(ArtActivityWeeklyContest::Art::ArtWeeklyIntroPrefab::ScaleFor(c.layoutY), c.scale)
            << c.layoutY;
}

// After the week the place's reward waits: the button claims it once, a second press pays
// nothing.
TEST_F(WeeklyContestTabTest, TheClaimButtonPaysAWaitingPlaceRewardOnce) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto contest = Contest();
    ASSERT_TRUE(contest);
    // Far ahead of every bot: the first place.
    contest->AddItemNumber(100000);
    SetNow(DateTime(2026, 3, 18, 12));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    RunFor(1.5);
    ASSERT_EQ(WeeklyContestIconHelper::GetContestState(), Rules::Enums::ActivityState::Expired);
    ASSERT_EQ(WeeklyContestIconHelper::GetPlayerRank(), 1);
    EXPECT_TRUE(WeeklyContestIconHelper::NeedShowGreenPoint());

    auto* script = HostTab();
    auto* view = script->ContestView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->bottomButtonGo->ActiveSelf()) << "the claim button of an ended contest";
    EXPECT_EQ(view->finishButtonText->GetText(), "Claim");
    const auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(Coins() - coins, 600);
    EXPECT_NE(contest->GetRankTask().GetCurrentRankRewards().GetTaskRewardState(),
              Rules::Enums::TaskRewardState::Available);
    EXPECT_FALSE(WeeklyContestIconHelper::NeedShowGreenPoint());
    EXPECT_EQ(view->finishButtonText->GetText(), "Continue") << "nothing left to claim";
    RunFor(2.2);
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(Coins() - coins, 600) << "a second press pays nothing";
}

// With the reward tip loaded, the claimed reward rises from the place's box first; the new list,
// with nothing left to claim, comes once the tip is over.
TEST_F(WeeklyContestTabTest, TheClaimedRewardRisesFromItsBoxBeforeTheNewList) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    ASSERT_NO_FATAL_FAILURE(LoadBubble());
    auto contest = Contest();
    ASSERT_TRUE(contest);
    contest->AddItemNumber(100000);
    SetNow(DateTime(2026, 3, 18, 12));
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
    RunFor(1.5);
    ASSERT_EQ(WeeklyContestIconHelper::GetPlayerRank(), 1);
    auto* script = HostTab();
    auto* view = script->ContestView();
    ASSERT_TRUE(view && view->GetItemRewardPosition(0));
    const auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(Coins() - coins, 600);
    EXPECT_EQ(script->TipsShown(), 1);
    using Tip = Corvane::Home::Popup::Assets::AssetsTipPopup;
    auto* box = view->GetItemRewardPosition(0);
    ASSERT_TRUE(box->GetComponentInChildren<Tip>()) << "the tip at the first place's box";
    EXPECT_EQ(view->finishButtonText->GetText(), "Claim") << "the list waits for the tip";
    ASSERT_TRUE(ownEngine.RunUntil([box] { return !box->GetComponentInChildren<Tip>(); }, 600));
    RunFor(0.1);
    EXPECT_EQ(view->finishButtonText->GetText(), "Continue");
    RunFor(2.2);
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(Coins() - coins, 600) << "a second press pays nothing";
    EXPECT_EQ(script->TipsShown(), 1) << "and shows no tip";
}

// Below the start level the tab shows only its locked tip.
TEST_F(WeeklyContestTabTest, BelowTheStartLevelTheTabIsLocked) {
    UsePlayer(20);
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    EXPECT_FALSE(script->activityList->ActiveSelf());
    EXPECT_TRUE(script->activityTipParent->ActiveSelf());
    EXPECT_EQ(script->activityTip->GetText(), "Unlock at Level 35");
}

// The packaged contest is switched off: the tab opens nothing.
TEST_F(WeeklyContestTabTest, WithTheSwitchOffTheTabOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(Launch(false));
    auto* script = HostTab();
    EXPECT_FALSE(script->ContestView());
    EXPECT_EQ(script->weeklyRoot->GetComponentsInChildren<engine::Transform>(true).size(), 1u);
}

}  // namespace
