// Space Race in the whole game, from an empty data folder under a fixed clock: the module asset
// opens with the feature modules, the player saved at the race's start level finds it joinable on
// the way home; the home flow's start popup joins (the race statistics count it), won levels bring the cups
// to the grade's requirement and the race ends "Win"; in the flow's rank popup the player's rocket rushes
// into its goal, the reward popup's tap pays the rank's coins through "gain_assets" and raises the
// grade, and the next race's start popup follows; a lost level takes the cups; the
// loop's end expires a race. The same rules run in the shopping look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/contests/star_chest/collect_star_icon.h"
#include "activities/i_activity_race_stats_logic_script.h"
#include "activities/races/space_race/art/art_shopping_race.h"
#include "activities/races/space_race/art/art_space_race.h"
#include "activities/races/space_race/space_race_popups.h"
#include "activities/races/space_race/space_race_system.h"
#include "activities/races/space_race/space_race_tracks.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_presentations.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/host/tile_service.h"
#include "state/rules/game_actions.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/countdown/art_countdown_tick_view.h"

namespace {

namespace fs = std::filesystem;
using ActivitySpaceRace::SpaceRaceSystem;
using Corvane::Activities::ActivityState;
using Corvane::Activities::ActivityZurHelper;
using QxFramework::DateTime;

DateTime Start() {
    return DateTime(2026, 3, 10, 12, 0, 0);
}
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// What the popups' countdown shows, to the loop's end.
std::string TimeLeft(SpaceRaceSystem& race) {
    return ArtCore::ArtCountdownTickView::GetTimerStrForActivity(
        ActivitySpaceRace::SpaceRaceTexts::CountdownTime(race));
}

std::shared_ptr<SpaceRaceSystem> Race() {
    return std::dynamic_pointer_cast<SpaceRaceSystem>(ActivityZurHelper::GetSystemBase(11));
}

Corvane::Activities::IDataQueryService* Stats() {
    auto* script = Zur::ZurHelper::GetZurLogic<Corvane::Activities::IActivityRaceStatsLogicScript>();
    return script ? script->GetStatsService() : nullptr;
}

class HeadlessSpaceRaceRoad : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        SetNow(Start());
    }
    void TearDown() override { QxFramework::DateTimeUtils::ResetClockForTests(); }
    void StartAt(const std::string& folder) {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / folder / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
        // The player saved at the race's start level.
        ASSERT_TRUE(
            Corvane::ServerData::Actions::ActionCollection::TryDoAction("level_jump", {Logic::Object(20)}));
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
        Basic::EventBus::EventBus::Trigger("BackHome");
        road_.RunFrames(2);
    }
    // One level played on the board to its pass popup and home.
    void WinALevel() {
        ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
        ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
        road_.GoHomeAndWatchTheCoins();
    }
    engine::GameObject* Icon() const {
        auto* home = road_.Home();
        return home ? e2e::FindUnder(home->GetGameObject(), "SpaceRaceIcon") : nullptr;
    }
    // The shown text of the icon's part `name` (its look's label, its rank, its tip), empty when
    // that part does not show.
    std::string IconPart(const std::string& name) const {
        auto* icon = Icon();
        if (!icon) return {};
        for (auto* text : icon->GetComponentsInChildren<engine::ui::Text>(false))
            if (text->GetGameObject()->Name() == name && text->GetGameObject()->ActiveInHierarchy())
                return text->GetText();
        return {};
    }
    std::string ShownRank() const {
        auto race = Race();
        return race && race->GetCurrentPlayer() ? std::to_string(race->GetCurrentPlayer()->GetRank())
                                                : std::string();
    }
    // The home flow's collect sequence, as the home plays it on the way back from a level: the
    // icons' items fly in and their changes play; `ended` counts the flow's go-on. The star chests'
    // icon has no slot on this entrance and stays hidden, so stars it holds cannot fly.
    void StartTheCollectSequence(std::shared_ptr<int>& ended) {
        auto* chest = StarChestIcon();
        ASSERT_TRUE(chest);
        EXPECT_FALSE(chest->GetGameObject()->ActiveInHierarchy()) << "the star chests' icon is hidden";
        const auto* item =
            Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowActivityCollectAnimation");
        ASSERT_TRUE(item && item->canShow()) << "the icons have something to show";
        ended = std::make_shared<int>(0);
        item->action([ended] { ++*ended; });
    }
    // The sequence's end, once, within `seconds`.
    void WaitForTheSequencesEnd(const std::shared_ptr<int>& ended, double seconds) {
        ASSERT_TRUE(ended);
        ASSERT_TRUE(road_.RunUntil([ended] { return *ended > 0; }, seconds)) << "the sequence ended";
        road_.RunFrames(2);
        EXPECT_EQ(*ended, 1);
    }
    Corvane::Activity::Icons::ActivityCollectStarIconViewReporter* StarChestIcon() const {
        auto* home = road_.Home();
        auto* object = home ? e2e::FindUnder(home->GetGameObject(), "StarChestIcon") : nullptr;
        return object ? object->GetComponent<Corvane::Activity::Icons::ActivityCollectStarIconViewReporter>()
                      : nullptr;
    }
    // The shown popup of type P: the start popups open under the boot object, the others in the
    // popup manager's parent.
    template <class P>
    static P* Shown() {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        P* popup = parent ? parent->GetComponentInChildren<P>(false) : nullptr;
        if (popup) return popup;
        auto boot = Logic::Pb::IBoot::GetInstance();
        auto* host = boot ? boot->HostObject() : nullptr;
        return host ? host->GetComponentInChildren<P>(false) : nullptr;
    }
    // Waits for the popup of type P and presses its button.
    template <class P>
    void PressTheShownPopup() {
        P* popup = nullptr;
        ASSERT_TRUE(road_.RunUntil(
            [&popup] {
                popup = Shown<P>();
                return popup != nullptr;
            },
            5))
            << "the popup opened";
        road_.RunFor(0.6);
        shown_ = e2e::TextsUnder(popup->GetGameObject());
        shownView_ = popup->GetGameObject()->Name();
        const engine::Ref<engine::GameObject> pressed(popup->GetGameObject());
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(popup->GetGameObject(), "ActionButton")));
        // A start popup answers its button on the frames after the press; every press closes it.
        ASSERT_TRUE(road_.RunUntil([&pressed] { return !pressed || !pressed->ActiveInHierarchy(); }, 5))
            << "the pressed popup closed";
    }
    // The shown rank popup of either look and the tracks it was given.
    static engine::GameObject* RankShown(std::vector<ActivitySpaceRace::SpaceItem>* items = nullptr) {
        if (auto* view = Shown<ArtSpaceRace::Art::ArtSpaceRacePopup>()) {
            if (items) {
                const auto given = view->Items();
                const auto* list = given.As<std::vector<ActivitySpaceRace::SpaceItem>>();
                *items = list ? *list : std::vector<ActivitySpaceRace::SpaceItem>{};
            }
            return view->GetGameObject();
        }
        auto* popup = Shown<ArtShoppingRace::Art::ArtShoppingRacePopup>();
        if (popup && items) {
            const auto given = popup->Items();
            const auto* list = given.As<std::vector<ActivitySpaceRace::SpaceItem>>();
            *items = list ? *list : std::vector<ActivitySpaceRace::SpaceItem>{};
        }
        return popup ? popup->GetGameObject() : nullptr;
    }
    // The rank popup that follows a start, with the player at the start of the track; its close
    // button only closes it while the race runs.
    void CloseTheFollowingRankPopup() {
        engine::GameObject* rank = nullptr;
        std::vector<ActivitySpaceRace::SpaceItem> items;
        ASSERT_TRUE(road_.RunUntil(
            [&rank, &items] {
                rank = RankShown(&items);
                return rank && e2e::Shows(e2e::FindUnder(rank, "CloseButton"));
            },
            5))
            << "the rank popup follows the start";
        ASSERT_FALSE(items.empty());
        EXPECT_TRUE(items.front().IsSelf);
        EXPECT_EQ(items.front().AniEndCount, 0) << "the player at the start";
        const engine::Ref<engine::GameObject> ref(rank);
        // The box tells the first rank's reward in a bubble.
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(rank, "Box")));
        EXPECT_TRUE(Infrastructure::Bubble::BubbleManager::Instance().Controller().IsShowing())
            << "the box's bubble";
        EXPECT_EQ(Fatal("ShowBubble fail"), 0);
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(rank, "CloseButton")));
        ASSERT_TRUE(road_.RunUntil([&ref] { return !ref || !ref->ActiveInHierarchy(); }, 5)) << "closed";
    }
    // The shopping rank popup's first showing after the start, as it opens: each runner comes up
    // from below the screen to its track's start, the next one a show's interval later, and stands
    // there (everyone at 0).
    void WatchTheShoppingRunnersShow() {
        ArtShoppingRace::Art::ArtShoppingRacePopup* rank = nullptr;
        ASSERT_TRUE(road_.RunUntil(
            [&rank] {
                rank = Shown<ArtShoppingRace::Art::ArtShoppingRacePopup>();
                return rank != nullptr;
            },
            5));
        ASSERT_EQ(rank->itemsBindViewListData.size(), 1u);
        std::vector<ActivitySpaceRace::ArtShoppingRaceTrackAnim*> runners;
        for (const auto& ref : rank->itemsBindViewListData[0]->spaceViewList) {
            auto* track = dynamic_cast<ArtShoppingRace::Art::ArtShoppingRaceTrackPrefab*>(
                ActivitySpaceRace::RowOf(ref));
            ASSERT_TRUE(track && track->rocketAnim && track->rocketAnim->showAnim) << "a track with its show";
            runners.push_back(track->rocketAnim.Get());
        }
        ASSERT_GE(runners.size(), 2u);
        const float startY = runners[0]->GetIndexPosition(0, 3).y;
        std::vector<float> first, second;
        for (int frame = 0; frame < 45; ++frame) {
            first.push_back(runners[0]->RocketPosition().y);
            second.push_back(runners[1]->RocketPosition().y);
            road_.RunFrames(1);
        }
        EXPECT_LT(first.front(), startY - 100) << "the first runner starts below its track";
        EXPECT_TRUE(std::adjacent_find(first.begin(), first.end(),
                                       [](float a, float b) { return b < a - 0.01f; }) == first.end())
            << "and only rises";
        EXPECT_NEAR(first.back(), startY, 2) << "to its start, where a count of 0 stands";
        EXPECT_GT(first[3], first.front()) << "moving from the first frames";
        EXPECT_FLOAT_EQ(second[3], second.front()) << "the second runner waits its interval";
        EXPECT_NEAR(second.back(), runners[1]->GetIndexPosition(0, 3).y, 2);
        for (auto* runner : runners) {
            EXPECT_EQ(runner->startIndex, 0);
            EXPECT_EQ(runner->endIndex, 0);
            EXPECT_TRUE(runner->TrailOn()) << "a runner that does not move keeps its trail";
        }
    }
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }

    std::vector<corvane::testing::LoggedLine> lines_;
    // The texts of the popup last pressed or opened, as it showed, and its view's name; the flow
    // item's ends.
    std::string shown_, shownView_;
    std::shared_ptr<int> flowDone_ = std::make_shared<int>(0);
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessSpaceRaceRoad, StartWinClaimTheNextGradeALostLevelAndTheLoopsEnd) {
    ASSERT_NO_FATAL_FAILURE(StartAt("space_race"));
    EXPECT_EQ(Fatal("Activity is not Valid"), 0);
    auto race = Race();
    ASSERT_TRUE(race) << "the race opened from its packaged asset";
    ASSERT_EQ(race->GetState(), ActivityState::CanJoin) << "at the start level inside a loop";
    EXPECT_EQ(race->GetUiType(), "space_race");
    EXPECT_EQ(race->GetGrade(), 1);
    EXPECT_EQ(race->GetRequirement(), 3);
    EXPECT_EQ(race->GetAllPlayers().size(), 5u) << "the player and four bots of grade 1";

    // The entrance icon offers the start; its tap opens the start popup, whose button joins.
    ASSERT_TRUE(road_.RunUntil([this] { return e2e::Shows(Icon()); }, 5)) << "the race's entrance icon shows";
    EXPECT_EQ(IconPart("Label"), "RACE");
    EXPECT_EQ(IconPart("Rank"), "") << "no rank before the start";
    EXPECT_NE(IconPart("Timer"), "") << "the countdown to the loop's end";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Icon(), "Body")));
    ASSERT_NO_FATAL_FAILURE(PressTheShownPopup<ArtSpaceRace::Art::ArtSpaceRaceStartPopup>());
    EXPECT_EQ(shown_,
              "Space Race  I Space Race has started! Beat 3 grades before others to win "
              "amazing rewards! " +
                  TimeLeft(*race) + " Start X");
    EXPECT_EQ(shownView_, "SpaceRaceStartPopup");
    ASSERT_NO_FATAL_FAILURE(CloseTheFollowingRankPopup());
    ASSERT_TRUE(Stats());
    const auto stats = Stats()->GetRecord(11);
    ASSERT_TRUE(stats) << "the race statistics heard the start";
    EXPECT_EQ(stats->LtRaceCount(), 1);
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    road_.RunFor(1.1);
    EXPECT_EQ(IconPart("Rank"), ShownRank()) << "the joined race shows the player's rank";

    // The first win on the board; the level bot's finder does not win every later level, so the
    // next two come as the level screen's won-level event.
    ASSERT_NO_FATAL_FAILURE(WinALevel());
    EXPECT_EQ(race->GetSelfCupCount(), 1);
    EXPECT_EQ(ActivityZurHelper::GetSystem(11)->GetSelfCupCount(), 1) << "what the level screens read";
    for (int cups = 2; cups <= 3; ++cups) {
        Basic::EventBus::EventBus::Trigger("LevelFinish");
        EXPECT_EQ(race->GetSelfCupCount(), cups);
    }
    ASSERT_EQ(race->GetState(), ActivityState::Completed);
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 1);
    EXPECT_EQ(race->CurrentRankRewardText(), "100_100");

    // The flow's rank popup: the player's rocket rushes into its goal, which settles the race.
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
    {
        const auto* item =
            Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowSpaceRaceStatusPopup");
        ASSERT_TRUE(item) << "the flow knows the race";
        ASSERT_TRUE(item->canShow());
        flowDone_ = std::make_shared<int>(0);
        item->action([done = flowDone_] { ++*done; });
        std::vector<ActivitySpaceRace::SpaceItem> items;
        engine::GameObject* rank = nullptr;
        ASSERT_TRUE(road_.RunUntil(
            [&] {
                rank = RankShown(&items);
                return rank != nullptr;
            },
            5))
            << "the rank popup opened";
        EXPECT_EQ(rank->Name(), "SpaceRaceRankPopup");
        shown_ = e2e::TextsUnder(rank);
        ASSERT_FALSE(items.empty());
        const auto& self = items.front();
        EXPECT_TRUE(self.IsSelf);
        EXPECT_TRUE(self.IsFirstRank);
        EXPECT_EQ(self.Name, "You");
        EXPECT_EQ(self.AniEndCount, 3);
        EXPECT_EQ(self.MaxCount, 3);
        EXPECT_LT(self.AniStartCount, 3) << "the rocket moves";
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_EQ(items[i].AniStartCount, items[i].AniEndCount) << "the others stay";
    }
    EXPECT_NE(shown_.find("Congratulations! You finished 3 grades and won a reward!"), std::string::npos);
    EXPECT_NE(shown_.find(TimeLeft(*race)), std::string::npos) << "the countdown";
    // The reward popup shows the rank's coins and pays them at its tap.
    using Corvane::Home::Popup::Assets::AssetsPopupBase;
    AssetsPopupBase* reward = nullptr;
    ASSERT_TRUE(road_.RunUntil(
        [&reward] {
            auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
            reward = parent ? parent->GetComponentInChildren<AssetsPopupBase>() : nullptr;
            return reward && reward->CanClick;
        },
        5))
        << "the reward popup";
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins) << "not paid before the tap";
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(reward->GetGameObject(), "TapArea")));
    road_.RunFrames(2);
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 100);
    // The claimed race is in the player state in the same turn as its coins.
    const auto saved = ZurTile::TileService::Instance()->DurnelApi().LoadBytes("ZurKey_ActivityUserData_11");
    ASSERT_TRUE(saved);
    ActivitySpaceRace::SpaceRaceRecord stored;
    stored.ParseFrom(*saved);
    EXPECT_EQ(stored.GetGrade(), 2);
    EXPECT_EQ(race->GetGrade(), 2);
    EXPECT_EQ(race->GetRequirement(), 4);
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin) << "the next race";
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    EXPECT_FALSE(race->GrantAndClaimRankReward()) << "paid once";

    // The next race: its start popup follows the reward; Start joins; a win, then a lost level
    // takes the cups and the icon says so.
    EXPECT_EQ(*flowDone_, 0) << "the flow waits for the next race's start";
    ASSERT_NO_FATAL_FAILURE(PressTheShownPopup<ArtSpaceRace::Art::ArtSpaceRaceStartPopup>());
    EXPECT_EQ(shown_.substr(0, 14), "Space Race  II");
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    ASSERT_NO_FATAL_FAILURE(CloseTheFollowingRankPopup());
    EXPECT_EQ(*flowDone_, 1) << "the flow went on";
    Basic::EventBus::EventBus::Trigger("LevelFinish");
    EXPECT_EQ(race->GetSelfCupCount(), 1);
    // The won cup flies into the icon on the way home (the home flow's collect sequence, which
    // other icons' items may keep going longer); the icon shows where it put the player.
    // The star chests' hidden icon holds the stars of the level won on the board: the sequence
    // does not wait for them.
    ASSERT_TRUE(StarChestIcon() && StarChestIcon()->StarsPending());
    std::shared_ptr<int> ended;
    ASSERT_NO_FATAL_FAILURE(StartTheCollectSequence(ended));
    ASSERT_NO_FATAL_FAILURE(WaitForTheSequencesEnd(ended, 3));
    road_.RunFor(1);
    EXPECT_EQ(IconPart("Rank"), ShownRank()) << "the icon showed the cup";
    Basic::EventBus::EventBus::Trigger("LevelFail");
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    // No cup to fly in: the lost progress shows as the sequence's wait for it starts.
    ASSERT_NO_FATAL_FAILURE(StartTheCollectSequence(ended));
    road_.RunFrames(2);
    EXPECT_EQ(IconPart("Tip"), "You lost your progress") << "the icon's tip";
    ASSERT_NO_FATAL_FAILURE(WaitForTheSequencesEnd(ended, 4));
    road_.RunFor(0.2);
    EXPECT_EQ(IconPart("Tip"), "") << "the tip goes";

    // The loop's end expires the race with nobody at the requirement: the loop finishes and the
    // next week's loop, current already, is joinable at grade 1.
    const auto end = race->GetInfo().GetLoopInfo()->EndTime;
    SetNow(end.AddSeconds(1));
    road_.RunFor(1.5);
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin) << "the next loop";
    EXPECT_EQ(race->GetInfo().GetLoopInfo()->StartTime, end);
    EXPECT_EQ(race->GetGrade(), 1);
    EXPECT_EQ(race->RaceRecord()->LoadFinishInfo().size(), 1u) << "the week is recorded as finished";
    EXPECT_EQ(race->GetSelfCupCount(), 0);
    road_.Quit();
}

// The same race in the shopping look: its own icon, start popup and rank popup; the reward comes
// in the grade's box over the rank popup, which closes with the claim; then the next grade's
// shopping start popup.
TEST_F(HeadlessSpaceRaceRoad, TheShoppingLookFromItsIconToTheGradesBoxAndTheNextRace) {
    ASSERT_NO_FATAL_FAILURE(StartAt("shopping_race"));
    auto race = Race();
    ASSERT_TRUE(race);
    ASSERT_EQ(race->GetState(), ActivityState::CanJoin);
    // This week's loop began in the shopping look.
    race->RaceRecord()->RecordUiType("shopping_race");
    ASSERT_TRUE(race->IsShoppingRace());
    ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home"));
    ASSERT_TRUE(road_.RunUntil([this] { return e2e::Shows(Icon()); }, 5));
    road_.RunFor(1.1);
    EXPECT_EQ(IconPart("Label"), "SHOP") << "the icon's shopping look";
    // The start popup's close button only closes it; the icon opens it again.
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Icon(), "Body")));
    {
        using ArtShoppingRace::Art::ArtShoppingRaceStartPopup;
        ASSERT_TRUE(road_.RunUntil([] { return Shown<ArtShoppingRaceStartPopup>() != nullptr; }, 5));
        road_.RunFor(0.6);
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(
            e2e::FindUnder(Shown<ArtShoppingRaceStartPopup>()->GetGameObject(), "CloseButton")));
        ASSERT_TRUE(road_.RunUntil([] { return Shown<ArtShoppingRaceStartPopup>() == nullptr; }, 5))
            << "closed";
        EXPECT_EQ(race->GetState(), ActivityState::CanJoin) << "not joined";
    }
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Icon(), "Body")));
    ASSERT_NO_FATAL_FAILURE(PressTheShownPopup<ArtShoppingRace::Art::ArtShoppingRaceStartPopup>());
    EXPECT_EQ(shownView_, "ShoppingRaceStartPopup");
    EXPECT_EQ(shown_,
              "Shopping Race  I Shopping Race has started! Beat 3 grades before others to win "
              "amazing rewards! " +
                  TimeLeft(*race) + " Start X");
    ASSERT_EQ(race->GetState(), ActivityState::Active);
    ASSERT_NO_FATAL_FAILURE(WatchTheShoppingRunnersShow());
    ASSERT_NO_FATAL_FAILURE(CloseTheFollowingRankPopup());
    for (int cups = 1; cups <= 3; ++cups) Basic::EventBus::EventBus::Trigger("LevelFinish");
    ASSERT_EQ(race->GetState(), ActivityState::Completed);
    ASSERT_EQ(race->CurrentRankRewardText(), "100_100");

    const auto* item =
        Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowSpaceRaceStatusPopup");
    ASSERT_TRUE(item && item->canShow());
    auto completed = std::make_shared<int>(0);
    item->action([completed] { ++*completed; });
    ArtShoppingRace::Art::ArtShoppingRacePopup* rank = nullptr;
    ASSERT_TRUE(road_.RunUntil(
        [&rank] {
            rank = Shown<ArtShoppingRace::Art::ArtShoppingRacePopup>();
            return rank != nullptr;
        },
        5));
    EXPECT_EQ(rank->GetGameObject()->Name(), "ShoppingRaceRankPopup");
    ASSERT_EQ(rank->grade1SetActive.size(), 1u);
    ASSERT_TRUE(rank->grade1SetActive[0] && rank->grade2SetActive.at(0));
    EXPECT_TRUE(rank->grade1SetActive[0]->ActiveSelf()) << "the grade's marker";
    EXPECT_FALSE(rank->grade2SetActive[0]->ActiveSelf());
    EXPECT_FALSE(rank->IsFirstShowInRace()) << "it showed after the start";
    const engine::Ref<engine::GameObject> rankRef(rank->GetGameObject());
    // The player's runner rushes into its goal; the grade's box opens over the rank popup.
    using Corvane::Home::Popup::Assets::AssetsPopupBase;
    AssetsPopupBase* reward = nullptr;
    ASSERT_TRUE(road_.RunUntil(
        [&reward] {
            auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
            reward = parent ? parent->GetComponentInChildren<AssetsPopupBase>() : nullptr;
            return reward && reward->CanClick;
        },
        8))
        << "the box";
    ASSERT_TRUE(reward->Param);
    EXPECT_EQ(reward->Param->PopupType, Corvane::Home::Popup::Assets::AssetsPopupType::RewardBox);
    EXPECT_EQ(reward->Param->FlyType, Corvane::Home::Popup::Assets::BoxFlyType::WaterRaceBox3)
        << "grade 1's box";
    EXPECT_TRUE(rankRef) << "the rank popup stays under the box";
    EXPECT_EQ(*completed, 0);
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
    // The first tap opens the box, the next collects what came out of it.
    for (int tap = 0; tap < 4 && e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin) == coins; ++tap) {
        EXPECT_EQ(race->GetGrade(), 1) << "not claimed before the collect";
        ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(reward->GetGameObject(), "TapArea")));
        road_.RunFor(0.8);
    }
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 100);
    EXPECT_EQ(race->GetGrade(), 2);
    ASSERT_TRUE(road_.RunUntil([&rankRef] { return !rankRef || !rankRef->ActiveInHierarchy(); }, 5))
        << "the claim closed the rank popup";

    // The next grade's shopping start popup; the flow goes on once it is done with.
    ASSERT_NO_FATAL_FAILURE(PressTheShownPopup<ArtShoppingRace::Art::ArtShoppingRaceStartPopup>());
    EXPECT_EQ(shownView_, "ShoppingRaceStartPopup");
    EXPECT_EQ(shown_.substr(0, 17), "Shopping Race  II");
    EXPECT_EQ(race->GetState(), ActivityState::Active);
    EXPECT_EQ(*completed, 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheFollowingRankPopup());
    EXPECT_EQ(*completed, 1) << "the flow went on";
    EXPECT_EQ(Fatal("config_client_asset_show"), 0) << "the boxes' pictures are packaged";

    // A won cup flies into the shopping icon; a lost level takes it, and the icon tips it.
    Basic::EventBus::EventBus::Trigger("LevelFinish");
    std::shared_ptr<int> ended;
    ASSERT_NO_FATAL_FAILURE(StartTheCollectSequence(ended));
    ASSERT_NO_FATAL_FAILURE(WaitForTheSequencesEnd(ended, 3));
    road_.RunFor(1);
    EXPECT_EQ(IconPart("Rank"), ShownRank());
    Basic::EventBus::EventBus::Trigger("LevelFail");
    ASSERT_NO_FATAL_FAILURE(StartTheCollectSequence(ended));
    road_.RunFrames(2);
    EXPECT_EQ(IconPart("Tip"), "You lost your progress") << "the shopping look's tip";
    EXPECT_EQ(IconPart("Label"), "SHOP");
    ASSERT_NO_FATAL_FAILURE(WaitForTheSequencesEnd(ended, 4));
    road_.RunFor(0.2);
    // The loop's end expires the race; the next week's loop began in the packaged look, which the
    // icon takes on at once.
    const auto end = race->GetInfo().GetLoopInfo()->EndTime;
    SetNow(end.AddSeconds(1));
    road_.RunFor(1.5);
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin) << "the next loop";
    EXPECT_EQ(race->GetGrade(), 1);
    EXPECT_FALSE(race->IsShoppingRace());
    EXPECT_EQ(IconPart("Label"), "RACE") << "the icon's look follows the loop's";
    road_.Quit();
}

}  // namespace
