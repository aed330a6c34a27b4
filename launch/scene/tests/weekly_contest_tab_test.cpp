// The weekly contest's tab, hosted on a test object over the home scene (the team screens that
// will carry it are not built), on the packaged tables with the contest and the team screens'
// switch on, in the contest's "colored" look: the ranking drawn, the scroll to a row, the locked
// and switched-off faces, and the claim button paying a waiting place reward once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/activity_module.h"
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
#include "engine/ui/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/bubbles/team_logo.h"
#include "home/reward/assets_presentations.h"
#include "launch/scene/tests/home_scene_support.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "teams/i_fake_user_service.h"
#include "teams/views/team_rank_scripts.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/scroll/scroll_geometry.h"
#include "ui_kit/views/art_list_binding.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"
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
        // As the launch does: views open through the addressable assets.
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
    }
    void TearDown() override {
        Teams::TeamRankSwitchScript::OnUiRankPageDidAppear = nullptr;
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
    // The tab as the leaderboard page will hold it: the script over its root and faces, with the
    // page's tab selector and section page (the stand-ins of the team screens).
    WC::TeamRankWeeklyContestScript* HostTab() {
        auto* page = engine::GameObject::Create("LeaderboardPage");
        rankScript = page->AddComponent<Teams::TeamRankScript>();
        rootScript = page->AddComponent<Teams::TeamRankSwitchScript>();
        auto* host = engine::GameObject::Create("WeeklyTab", page);
        host->SetActive(false);
        auto* script = host->AddComponent<WC::TeamRankWeeklyContestScript>();
        script->rankScript = engine::Ref<Teams::TeamRankScript>(rankScript);
        script->rootScript = engine::Ref<Teams::TeamRankSwitchScript>(rootScript);
        script->weeklyRoot = engine::Ref<engine::GameObject>(engine::GameObject::Create("WeeklyRoot", host));
        for (auto [name, slot] :
             {std::pair{"Timer", &script->activityTimer}, std::pair{"List", &script->activityList},
              std::pair{"NoWifi", &script->activityNoWifi},
              std::pair{"TipParent", &script->activityTipParent}})
            *slot = engine::Ref<engine::GameObject>(engine::GameObject::Create(name, host));
        script->activityTip =
            engine::Ref<engine::ui::Text>(engine::GameObject::Create("Tip", script->activityTipParent.Get())
                                              ->AddComponent<engine::ui::Text>());
        host->SetActive(true);
        RunFor(0.3);
        return script;
    }
    // The opened contest view, waited for.
    ArtActivityWeeklyContestPopup* ContestViewOf(WC::TeamRankWeeklyContestScript* script) {
        ownEngine.RunUntil([script] { return script->ContestView() != nullptr; }, 120);
        RunFor(0.1);
        return script->ContestView();
    }
    engine::GameObject* IntroButton(WC::TeamRankWeeklyContestScript* script) {
        auto* prefab = script->ContestPrefab();
        auto* list = prefab ? prefab->GetGameObject()->FindChild("WeeklyList") : nullptr;
        return list ? list->FindChild("IntroButton") : nullptr;
    }
    // A back-to-home update, as the home screen sends it.
    void BackToHome() {
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
        RunFor(0.5);
    }
    // The ended contest won far ahead of every bot, the tab open on it.
    ArtActivityWeeklyContestPopup* OpenOnAWonContest(WC::TeamRankWeeklyContestScript** script) {
        auto contest = Contest();
        if (!contest) return nullptr;
        contest->AddItemNumber(100000);
        SetNow(DateTime(2026, 3, 18, 12));
        BackToHome();
        RunFor(1.0);
        *script = HostTab();
        return ContestViewOf(*script);
    }
    // Climbs from the last place to the first while the page is shown, then back home.
    void ClimbToTheTop(WC::TeamRankWeeklyContestScript* script) {
        rootScript->DidAppear();
        ASSERT_GT(WeeklyContestIconHelper::GetLastShowRank(), 1) << "the shown rank is below the top";
        Contest()->AddItemNumber(100000);
        BackToHome();
        ASSERT_EQ(WeeklyContestIconHelper::GetPlayerRank(), 1);
        (void)script;
    }
    static float X(engine::GameObject* object) {
        auto* rect = object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
        return rect ? rect->AnchoredPosition().x : 0;
    }
    Teams::TeamRankScript* rankScript = nullptr;
    Teams::TeamRankSwitchScript* rootScript = nullptr;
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
    auto* view = ContestViewOf(script);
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

// A row's reward box shows that place's box and its contents in the shared bubble at the box,
// which stays open; places past the rewarded three show none, and the player's own box (-1)
// shows the reward of the player's place.
TEST_F(WeeklyContestTabTest, ARewardBoxShowsItsPlacesRewardInTheBubble) {
    using Bubble = Corvane::Home::Popup::Assets::Bubble::AssetsBubblePopup;
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    ASSERT_NO_FATAL_FAILURE(LoadBubble());
    auto contest = Contest();
    ASSERT_TRUE(contest);
    ASSERT_EQ(contest->GetRankTask().GetRankRewards().size(), 3u) << "the packaged rows reward three places";
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    struct Case {
        std::int32_t row;
        std::int32_t shown;
        std::size_t items;  // the contents the bubble lists; 0: no bubble
    };
    // The table's first row in sight.
    view->ScrollToIndex(0);
    for (const Case& c : {Case{0, 1, 2}, Case{1, 2, 1}, Case{2, 3, 1}, Case{3, 3, 0}}) {
        auto* cell = view->GetItemByIndex(c.row);
        ASSERT_TRUE(cell && cell->boxTransform) << "row " << c.row;
        ASSERT_NO_FATAL_FAILURE(PressAt(cell->boxTransform.Get()));
        EXPECT_EQ(script->BubblesShown(), c.shown) << "row " << c.row;
        auto* bubble = cell->boxTransform->GetComponentInChildren<Bubble>();
        if (c.items == 0) {
            EXPECT_FALSE(bubble) << "row " << c.row;
            // The table row's tap still reached the contest view, with its place.
            const Logic::Object action =
                ArtCore::ReadKey(ArtActivityWeeklyContest::Def::IWeeklyContestPopupPrefab::actionOnClickBox,
                                 script->ContestPrefab()->Data());
            const auto* map = action.As<Logic::Dictionary>();
            ASSERT_TRUE(map) << "row " << c.row;
            const auto* place = map->Get("rewardIndex").As<std::string>();
            ASSERT_TRUE(place);
            EXPECT_EQ(*place, std::to_string(c.row + 1));
            continue;
        }
        ASSERT_TRUE(bubble) << "row " << c.row;
        EXPECT_TRUE(bubble->GetGameObject()->ActiveInHierarchy()) << "the bubble stays open, row " << c.row;
        EXPECT_EQ(bubble->BodyData().Assets.size(), c.items) << "row " << c.row;
        bubble->OnClickClose();
        RunFor(0.1);
    }

    // Far ahead of every bot: the first place, whose reward the own box shows.
    contest->AddItemNumber(100000);
    ASSERT_NO_FATAL_FAILURE(BackToHome());
    ASSERT_EQ(WeeklyContestIconHelper::GetPlayerRank(), 1);
    // The player's own box writes -1.
    script->ContestPrefab()->OnAction(std::string("actionOnClickBox?rewardIndex=-1"));
    RunFor(0.2);
    EXPECT_EQ(script->BubblesShown(), 4);
    // A parameter that is no whole number shows nothing.
    script->ContestPrefab()->OnAction(std::string("actionOnClickBox?rewardIndex=x1"));
    RunFor(0.2);
    EXPECT_EQ(script->BubblesShown(), 4);
}

// The intro button opens the intro in the contest's look with its texts; its tap to continue is
// taken only once the show animation has armed it, and then closes the intro.
TEST_F(WeeklyContestTabTest, TheIntroButtonOpensTheIntroInTheContestsLook) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view && IntroButton(script));
    ASSERT_NO_FATAL_FAILURE(PressAt(IntroButton(script)));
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
    auto* view = ContestViewOf(script);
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

// An ended contest whose place has no reward: the button reads "Continue", pays nothing, shows no
// tip and redraws the list at once.
TEST_F(WeeklyContestTabTest, AClaimWithoutAPlaceRewardOnlyGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto contest = Contest();
    ASSERT_TRUE(contest);
    SetNow(DateTime(2026, 3, 18, 12));
    ASSERT_NO_FATAL_FAILURE(BackToHome());
    RunFor(1.0);
    ASSERT_GT(WeeklyContestIconHelper::GetPlayerRank(), 3) << "no win: below the rewarded places";
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->bottomButtonGo->ActiveSelf());
    EXPECT_EQ(view->finishButtonText->GetText(), "Continue");
    const auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(script->TipsShown(), 0);
    EXPECT_EQ(view->SlidingCopies(), 0u);
    EXPECT_EQ(view->TableRowCount(), WC::TeamRankWeeklyContestScript::Items().size() - 3);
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
    auto* view = ContestViewOf(script);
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

// The contest view is a generated view: the tab writes its title, look and animation flag after
// opening, and listens to its actions.
TEST_F(WeeklyContestTabTest, TheTabWritesTheContestViewsKeys) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view && script->ContestPrefab());
    auto* prefab = script->ContestPrefab();
    EXPECT_EQ(prefab->Title(), "Vov Ad Avivi Vir");
    EXPECT_EQ(prefab->TopItemType(), 2);
    EXPECT_FALSE(prefab->NeedAnimation()) << "the packaged switch is off";
    EXPECT_FALSE(view->NeedAnimation());
    EXPECT_EQ(view->titleText->GetText(), "Vov Ad Avivi Vir");
    EXPECT_EQ(prefab->FinishButtonText(), "Continue");
    EXPECT_FALSE(prefab->IsFinish());
    EXPECT_FALSE(view->bottomButtonGo->ActiveSelf());
    EXPECT_EQ(rankScript->SelectedTab(), "weekly") << "an enabled tab selects the weekly page";
    // The packaged home uses the tab bar: the view keeps its own layer and bottom.
    auto* canvas = prefab->GetGameObject()->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_NE(canvas->SortingLayerName(), WC::TeamRankWeeklyContestScript::NoTabBarLayer);
    EXPECT_FLOAT_EQ(view->BottomLayoutPosition.y, 0);
}

// The next list after the claim: with the packaged switch (off) it is drawn at once and nothing
// is copied; with the switch on the old table slides out as a copy, the top three slide out and
// back with the new players, and the new table comes in from 12 units to the right a second later.
TEST_F(WeeklyContestTabTest, WithoutTheRankingAnimationTheNextListIsDrawnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    WC::TeamRankWeeklyContestScript* script = nullptr;
    auto* view = OpenOnAWonContest(&script);
    ASSERT_TRUE(view);
    const float rest = X(view->rows.Get());
    const auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(Coins() - coins, 600);
    EXPECT_EQ(view->SlidingCopies(), 0u);
    EXPECT_FLOAT_EQ(X(view->rows.Get()), rest);
    EXPECT_EQ(view->TableRowCount(), WC::TeamRankWeeklyContestScript::Items().size() - 3);
    EXPECT_EQ(script->ContestPrefab()->FinishButtonText(), "Continue");
}

TEST_F(WeeklyContestTabTest, WithTheRankingAnimationTheNextListSlidesIn) {
    SetGameValue("weekly_contest_ranking_animation_switch", "true");
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    WC::TeamRankWeeklyContestScript* script = nullptr;
    auto* view = OpenOnAWonContest(&script);
    ASSERT_TRUE(view && view->layoutTableView && view->bottomLayout);
    ASSERT_TRUE(view->NeedAnimation());
    auto* table = view->layoutTableView.Get();
    auto* tableParent = table->Parent();
    auto* bottom = view->bottomLayout->GetGameObject();
    // Each place's cell stands where its slot is (the player's own cell takes its place's slot).
    auto cellAt = [view](std::size_t i) {
        return view->GetItemByIndex(static_cast<std::int32_t>(i))->GetGameObject();
    };
    std::vector<float> cellRest;
    for (std::size_t i = 0; i < 3; ++i) cellRest.push_back(X(cellAt(i)));
    auto* topParent = cellAt(0)->Parent();
    const std::size_t tableSiblings = tableParent->ChildCount(), topSiblings = topParent->ChildCount();
    const float rest = X(table), bottomRest = X(bottom);
    const float d = ArtActivityWeeklyContestPopup::SlideUnits * Corvane::UI::PixelsPerUnit();
    ASSERT_NO_FATAL_FAILURE(PressFinish(view));
    EXPECT_EQ(view->SlidingCopies(), 5u) << "the table, the three top cells and the bottom bar";
    // The copies stand beside the originals, under the same parents, drawn as they were.
    ASSERT_EQ(tableParent->ChildCount(), tableSiblings + 2);
    engine::GameObject* tableCopy = nullptr;
    engine::GameObject* bottomCopy = nullptr;
    for (std::size_t i = tableSiblings; i < tableParent->ChildCount(); ++i) {
        auto* made = tableParent->Child(i);
        (made->Name() == table->Name() ? tableCopy : bottomCopy) = made;
    }
    ASSERT_TRUE(tableCopy && bottomCopy);
    EXPECT_EQ(bottomCopy->Name(), bottom->Name());
    EXPECT_TRUE(bottomCopy->ActiveSelf()) << "the bar's copy is shown";
    EXPECT_FALSE(
        tableCopy->GetComponentInChildren<ArtActivityWeeklyContest::View::ArtActivityWeeklyContestCellView>(
            true))
        << "the copy is a picture: no cell behaviour";
    std::size_t copiedTexts = 0;
    for (auto* text : tableCopy->GetComponentsInChildren<engine::ui::Text>())
        if (!text->GetText().empty()) ++copiedTexts;
    EXPECT_GT(copiedTexts, 0u) << "the old rows' texts";
    ASSERT_EQ(topParent->ChildCount(), topSiblings + 3);
    engine::Ref<engine::GameObject> tableCopyRef(tableCopy), bottomCopyRef(bottomCopy),
        cellCopyRef(topParent->Child(topSiblings));
    EXPECT_NEAR(X(table), rest + d, 1) << "the new table waits to the right";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(X(cellAt(i)), cellRest[i] + d, 1) << "cell " << i;
    EXPECT_EQ(view->TableRowCount(), WC::TeamRankWeeklyContestScript::Items().size() - 3);
    RunFor(0.5);
    EXPECT_LT(X(tableCopy), rest) << "the old table on its way out";
    EXPECT_LT(X(bottomCopy), bottomRest);
    EXPECT_NEAR(X(bottom), bottomRest, 1) << "the real bar stays";
    EXPECT_NEAR(X(table), rest + d, 1) << "the new table waits a second";
    EXPECT_NEAR(X(cellAt(0)), cellRest[0] + d, 1) << "so do the new top cells";
    RunFor(0.7);
    EXPECT_EQ(view->SlidingCopies(), 0u) << "the copies are gone once out";
    EXPECT_FALSE(tableCopyRef || bottomCopyRef || cellCopyRef);
    EXPECT_EQ(tableParent->ChildCount(), tableSiblings);
    EXPECT_EQ(topParent->ChildCount(), topSiblings);
    EXPECT_LT(X(table), rest + d);
    RunFor(1.2);
    EXPECT_NEAR(X(table), rest, 1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(X(cellAt(i)), cellRest[i], 1) << "cell " << i;
    const auto items = WC::TeamRankWeeklyContestScript::Items();
    for (std::int32_t i : {0, 3}) {
        ASSERT_TRUE(view->GetItemByIndex(i) && view->GetItemByIndex(i)->Item()) << i;
        EXPECT_EQ(*view->GetItemByIndex(i)->Item(), items[static_cast<std::size_t>(i)])
            << "the new list, row " << i;
    }
}

// Three players or fewer: only the bottom bar slides out as a copy; the top rows are drawn at once.
TEST_F(WeeklyContestTabTest, WithTheRankingAnimationAShortListSlidesOnlyTheBottomBar) {
    SetGameValue("weekly_contest_ranking_animation_switch", "true");
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view && view->NeedAnimation());
    auto items = WC::TeamRankWeeklyContestScript::Items();
    ASSERT_GT(items.size(), 3u);
    items.resize(3);
    const auto context = ArtCore::ArtListBinding::NewContext("WeeklyContestTabTest");
    auto* prefab = script->ContestPrefab();
    prefab->Scheme().nextItems.Set(context, *prefab->Data(),
                                   Logic::Object::Make<std::vector<WeeklyItem>>(items));
    EXPECT_EQ(view->SlidingCopies(), 1u);
    EXPECT_EQ(view->TableRowCount(), 0u);
    EXPECT_EQ(*view->GetItemByIndex(2)->Item(), items[2]);
    RunFor(1.2);
    EXPECT_EQ(view->SlidingCopies(), 0u);
}

// The table spans from the top three's bottom point to the bottom anchor: the lower one while the
// contest runs, the one above the claim button once it is over.
TEST_F(WeeklyContestTabTest, TheTableFitsBetweenTheTopThreeAndTheBottomAnchor) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view && view->layoutTableView && view->bottomNormalPoint && view->bottomClaimPoint);
    using ArtCore::WorldSpace;
    auto tableEdges = [view] {
        const auto rect =
            dynamic_cast<engine::ui::RectTransform*>(view->layoutTableView->GetTransform())->WorldRect();
        return std::pair{rect.y + rect.height, rect.y};
    };
    auto* topPoint = view->GetItemByIndex(0)->GetGameObject()->Parent()->FindChild("BottomPoint");
    ASSERT_TRUE(topPoint);
    const float top = WorldSpace::Position(topPoint->GetTransform()).y;
    const float normal = WorldSpace::Position(view->bottomNormalPoint->GetTransform()).y;
    const float claim = WorldSpace::Position(view->bottomClaimPoint->GetTransform()).y;
    ASSERT_LT(normal, claim);
    EXPECT_EQ(view->BottomTransform(), view->bottomNormalPoint.Get());
    EXPECT_NEAR(tableEdges().first, top, 1);
    EXPECT_NEAR(tableEdges().second, normal, 1) << "a running contest: down to the lower anchor";
    EXPECT_FALSE(view->bottomButtonGo->ActiveSelf());

    SetNow(DateTime(2026, 3, 18, 12));
    ASSERT_NO_FATAL_FAILURE(BackToHome());
    ASSERT_TRUE(script->ContestPrefab()->IsFinish());
    EXPECT_EQ(view->BottomTransform(), view->bottomClaimPoint.Get());
    EXPECT_NEAR(tableEdges().first, top, 1);
    EXPECT_NEAR(tableEdges().second, claim, 1) << "over: above the claim button";
    EXPECT_TRUE(view->bottomButtonGo->ActiveSelf());
    // The first table row starts at the table's top.
    view->ScrollToIndex(0);
    auto* row = view->GetItemByIndex(3);
    ASSERT_TRUE(row);
    const auto rowRect = dynamic_cast<engine::ui::RectTransform*>(row->GetTransform())->WorldRect();
    EXPECT_NEAR(rowRect.y + rowRect.height, top, 1);
}

TEST_F(WeeklyContestTabTest, WithoutTheTabBarTheBottomLayoutAndTheTableSitLower) {
    SetGameValue("home_ui_style", "0");
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view && view->bottomLayout && view->layoutTableView);
    const float unit = Corvane::UI::PixelsPerUnit();
    const auto expected =
        view->bottomLayout->GetAdJustYPosition({0, WC::TeamRankWeeklyContestScript::NoTabBarBottomY, 0});
    ASSERT_LT(expected.y, 0);
    EXPECT_NEAR(ArtCore::WorldSpace::LocalPosition(view->bottomLayout->GetTransform()).y, expected.y * unit,
                1)
        << "the bottom layout at its adjusted place";
    const auto rect =
        dynamic_cast<engine::ui::RectTransform*>(view->layoutTableView->GetTransform())->WorldRect();
    EXPECT_NEAR(rect.y, ArtCore::WorldSpace::Position(view->bottomNormalPoint->GetTransform()).y, 1);
}

// The countdown views follow "countdownTime" and show "countdownFinishText" once it is over.
TEST_F(WeeklyContestTabTest, TheCountdownKeysDriveTheCountdownView) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    auto* prefab = script->ContestPrefab();
    auto* countdown = prefab->GetGameObject()->GetComponentInChildren<ArtCore::ArtCountdownTickView>();
    ASSERT_TRUE(countdown && countdown->timerText && countdown->stateText);
    const auto context = ArtCore::ArtListBinding::NewContext("WeeklyContestTabTest");
    prefab->Scheme().countdownFinishText.Set(context, *prefab->Data(), Logic::Object(std::string("Ended")));
    prefab->Scheme().countdownTime.Set(context, *prefab->Data(), Logic::Object(std::int32_t(3725)));
    EXPECT_EQ(countdown->timerText->GetText(), "01:02:05");
    EXPECT_TRUE(countdown->timerText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(countdown->stateText->GetGameObject()->ActiveSelf());
    prefab->Scheme().countdownTime.Set(context, *prefab->Data(), Logic::Object(std::int32_t(0)));
    EXPECT_TRUE(countdown->IsFinished());
    EXPECT_TRUE(countdown->stateText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(countdown->stateText->GetText(), "Ended");
}

// A climb since the tab last showed the rank: the player's row takes its start pose on the
// back-to-home update and plays its rank-up once the leaderboard page appears, once; without the
// switch nothing plays.
TEST_F(WeeklyContestTabTest, TheRankUpPlaysWhenTheLeaderboardPageAppears) {
    SetGameValue("weekly_contest_ranking_animation_switch", "true");
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    ASSERT_NO_FATAL_FAILURE(ClimbToTheTop(script));
    EXPECT_EQ(script->PlayUpIndex(), 0);
    auto* cell = view->GetItemByIndex(0);
    ASSERT_TRUE(cell && cell->cellAnimation && cell->cellAnimation->showAni);
    EXPECT_TRUE(cell->cellAnimation->Raised()) << "the start pose, above its neighbours";
    RunFor(0.1);
    EXPECT_TRUE(cell->cellAnimation->showAni->GetCurrentAnimatorStateInfo(0).IsName("Start"));
    EXPECT_FALSE(cell->cellAnimation->selfAni->ActiveSelf());

    rootScript->DidAppear();
    EXPECT_EQ(script->PlayUpIndex(), -1);
    EXPECT_EQ(WeeklyContestIconHelper::GetLastShowRank(), 1);
    RunFor(0.1);
    EXPECT_TRUE(cell->cellAnimation->showAni->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    RunFor(1.0);
    EXPECT_FALSE(cell->cellAnimation->Raised()) << "back among its neighbours once shown";
    EXPECT_TRUE(cell->cellAnimation->selfAni->ActiveSelf()) << "the player's own mark again";
    rootScript->DidAppear();
    RunFor(0.1);
    EXPECT_FALSE(cell->cellAnimation->showAni->GetCurrentAnimatorStateInfo(0).IsName("Show")) << "once";
}

TEST_F(WeeklyContestTabTest, WithoutTheRankingAnimationNoRankUpPlays) {
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    ASSERT_NO_FATAL_FAILURE(ClimbToTheTop(script));
    auto* cell = view->GetItemByIndex(0);
    ASSERT_TRUE(cell && cell->cellAnimation);
    EXPECT_FALSE(cell->cellAnimation->Raised());
    rootScript->DidAppear();
    RunFor(0.1);
    EXPECT_EQ(script->PlayUpIndex(), -1);
    EXPECT_FALSE(cell->cellAnimation->Raised());
    EXPECT_FALSE(cell->cellAnimation->showAni->GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

// Without the tab bar layout the contest view draws on the "Ui" layer, its bottom bar lowered.
TEST_F(WeeklyContestTabTest, WithoutTheTabBarTheViewDrawsOnTheUiLayer) {
    SetGameValue("home_ui_style", "0");
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    auto* canvas = script->ContestPrefab()->GetGameObject()->GetComponent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingLayerName(), WC::TeamRankWeeklyContestScript::NoTabBarLayer);
    EXPECT_EQ(canvas->SortingOrder(), WC::TeamRankWeeklyContestScript::NoTabBarSortingOrder);
    EXPECT_FLOAT_EQ(view->BottomLayoutPosition.y, WC::TeamRankWeeklyContestScript::NoTabBarBottomY);
}

// A team logo shows the player's team in the team bubble; a player without a team shows none.
TEST_F(WeeklyContestTabTest, ATeamLogoShowsTheTeamBubble) {
    struct FakeUsers final : Teams::IFakeUserService {
        void Request(const std::string&, Callback, std::int32_t, engine::Object*) override {}
        std::vector<Teams::FakeUserDisplayInfo> GetUserInfos(const std::string&) override { return users; }
        std::vector<Teams::FakeUserDisplayInfo> users;
    };
    auto users = std::make_shared<FakeUsers>();
    for (int i = 0; i < 30; ++i)
        users->users.push_back({"u" + std::to_string(i), "Mate" + std::to_string(i), "c" + std::to_string(i),
                                "Crew" + std::to_string(i), false, std::to_string(i + 1)});
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(
        [users](std::type_index type) -> std::shared_ptr<void> {
            return type == typeid(Teams::IFakeUserService) ? users : nullptr;
        });
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    // As the launch does: the shared bubbles' views.
    auto provider = std::make_shared<Infrastructure::Bubble::DefaultPrefabBubbleProvider>();
    for (const auto& name : Infrastructure::Bubble::DefaultPrefabBubbleProvider::BubbleNames())
        Infrastructure::Bubble::BubbleManager::Instance().RegisterPrefabPath(name, provider);
    auto* script = HostTab();
    auto* view = ContestViewOf(script);
    ASSERT_TRUE(view);
    const auto items = WC::TeamRankWeeklyContestScript::Items();
    std::int32_t withTeam = -1, withoutTeam = -1;
    // The first of each, so the tapped logo is on screen.
    for (std::size_t i = items.size(); i-- > 0;)
        (items[i].TeamName.empty() ? withoutTeam : withTeam) = static_cast<std::int32_t>(i);
    ASSERT_GE(withTeam, 0) << "a bot dressed as a team mate";
    ASSERT_GE(withoutTeam, 0) << "the player has no team";
    script->ContestPrefab()->OnAction("actionOnClickTeam?teamIndex=" + std::to_string(withoutTeam + 1));
    RunFor(0.2);
    EXPECT_EQ(script->TeamBubblesShown(), 0);
    auto* cell = view->GetItemByIndex(withTeam);
    ASSERT_TRUE(cell && cell->logoImage && cell->logoImage->ActiveSelf()) << "the team's logo";
    ASSERT_TRUE(cell->teamButton);
    ASSERT_NO_FATAL_FAILURE(PressAt(cell->teamButton.Get()));
    EXPECT_EQ(script->TeamBubblesShown(), 1) << Fatal();
    EXPECT_EQ(Fatal().find("BubbleViewTeam"), std::string::npos) << Fatal();
    Corvane::Activities::ActivityModule::RegisterTeamDataServiceGetFunc(nullptr);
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
