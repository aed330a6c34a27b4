// The golden cup and the flower festival from the home screen on the packaged tables, views and
// home scene, the clock fixed: the icon's join tip, the join by a won level, the flow's
// join-reward popup that pays once, the ranking popup's field, the result item after the end at
// 3 levels and not at 2, the claim's sound by place and the icon after the claim; the festival's
// counts by three, its one badge, its result left to the icon and its list measured while Expired.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "activities/contests/contest_activities.h"
#include "activities/contests/flower_festival/flower_festival_system.h"
#include "activities/contests/flower_festival/screens/flower_festival_screens.h"
#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/contests/golden_cup/screens/ranking_icon_view.h"
#include "activities/contests/golden_cup/screens/ranking_popup.h"
#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/widgets/world_space.h"

namespace {

namespace Rel = Corvane::ServerData::Requests::ActivityRelated;
namespace Cup = Corvane::Activity::Systems::GoldenCup;
namespace Screens = Corvane::Activity::Systems::Contests;
using Corvane::ServerData::Requests::Request;
using QxFramework::DateTime;
using Rel::ActivityType;
using Rel::Enums::ActivityState;
using Rel::Enums::TaskRewardState;

// Plays two timed contests on a headless home screen and checks their state, popups, sounds and
// coins after each step. The fixture fixes the clock and the level, puts a recording service
// behind the screens, then registers and launches both contests. A test wins a level, goes back
// home, moves the clock and reads what changed; flow items are run by hand instead of waiting for
// their turn. This list collects the sound keys from the sink. It is static and outlives a test,
// so the constructor empties it and the tests clear it between steps.
std::vector<std::string>& Sounds() {
    static std::vector<std::string> sounds;
    return sounds;
}

// The reward popup as the screens hand it over, and the tips they show.
class CupServices final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        // The callbacks of this service run at once, inside the call, so a screen waiting for an
        // animation or a popup goes on without extra frames. The reward popup's finish is the
        // exception: it waits for Claim().
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string& text, float) override { tips.push_back(text); }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t,
                              std::function<void()> cb) override {
        if (cb) cb();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)> onClose) override {
        if (onClose) onClose(false);
    }
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()> onClose) override {
        if (onClose) onClose();
    }
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loadFinished) override {
        // boxes and finishes grow together, one entry each per popup, so the last entries of both
        // belong to the same popup.
        boxes.push_back(data);
        finishes.push_back(std::move(finishCb));
        if (loadFinished) loadFinished();
    }
    // The player claims in the last reward popup: its click, then its finish.
    void Claim() {
        // A failed ASSERT only leaves this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(boxes.empty());
        // Both are copied out before they run: a callback that pushes another popup would grow the
        // vectors and could move the entry being used. The entry also stays in the list, which
        // lets a test click the same popup twice.
        auto data = boxes.back();
        auto finish = finishes.back();
        if (data.OnClick) data.OnClick();
        if (finish) finish();
    }
    std::vector<Corvane::Home::AssetPopupData> boxes;
    std::vector<std::function<void()>> finishes;
    std::vector<std::string> tips;
};

// The home screen's next-level requests and the source each came from.
struct NextLevelListener {
    // The bus hands over the base type. A parameter of another type fails the cast and is ignored;
    // the source is kept as a plain number for comparing.
    void On(Basic::EventBus::EventParam* param) {
        if (auto* from = dynamic_cast<
                Basic::EventBus::GenericEventParam<Corvane::Home::PreGame::Ui::PreGamePopupSource>*>(param))
            sources.push_back(static_cast<int>(from->P1));
    }
    std::vector<int> sources;
};

// Bases are built in the order listed, so the headless screen is ready before the harness is
// constructed on ownEngine.
class GoldenCupSceneTest : public ::testing::Test,
                           protected homescene::HeadlessScreen,
                           public homescene::HomeSceneHarness {
protected:
    // The order matters: the boot state is reset and started first, then the clock, level,
    // services, sounds and screens are set, and the activity systems are launched last, so that
    // they start on the fixed time and the registered contests.
    GoldenCupSceneTest() : HomeSceneHarness(ownEngine) {
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Tuesday 2026-02-24 10:00: the cup's first loop runs to Thursday 00:00.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
        // With a local offset of zero the given time is both local and UTC. From here the cup has
        // 38 hours left: 14 on Tuesday and 24 on Wednesday.
        SetNow(DateTime(2026, 2, 24, 10));
        SetLevel(25);
        UseGameActions();
        // The recorder writes into logged, from which Fatal() builds the text of a failure
        // message.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // The test keeps the same shared object, so it can read what the screens asked for.
        Corvane::Home::IHomeServices::SetInstance(cupServices);
        Sounds().clear();
        // The lambda captures nothing and writes to the static list, so it holds no pointer to
        // this test.
        Screens::RankingSounds::SetSinkForTests([](const std::string& key) { Sounds().push_back(key); });
        Cup::RegisterGoldenCupScreens();
        Corvane::Activity::Systems::FlowerFestival::RegisterFlowerFestivalScreens();
        Corvane::Activities::Contests::RegisterContestActivities();
        Rel::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Rel::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
    }
    // Sink, flows, table rows, clock and boot state are process-wide, so they are taken back here
    // for the next test.
    ~GoldenCupSceneTest() override {
        Screens::RankingSounds::SetSinkForTests(nullptr);
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        for (int row : {2, 3, 5, 6, 11, 12, 13}) Rel::Config::ActivityTable::Unregister(row);
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
    }
    // Only moves the clock. The tests follow it with BackHome() and some frames before they expect
    // a contest's state to have changed.
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    // Writes the stored level directly, without a level-pass action, so no win is reported to the
    // contests.
    static void SetLevel(std::int32_t level) {
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(level);
    }
    // A contest without info reads as NotEnable, which turns a missing contest into a readable
    // mismatch instead of a null dereference.
    static ActivityState State() {
        auto info = Request::GetInfo<Rel::System::Interface::IInfo>(ActivityType::GoldenCup);
        return info ? info->GetState() : ActivityState::NotEnable;
    }
    static std::shared_ptr<Rel::Systems::GoldenCup::GoldenCupSystem> System() {
        return Request::GetSystem<Rel::Systems::GoldenCup::GoldenCupSystem>(ActivityType::GoldenCup);
    }
    // Null when no flow item has this name, so callers assert it before use.
    static const Corvane::FlowChance::FlowChanceManager::FlowItem* Item(const char* name) {
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem(name);
    }
    // Null for an empty stack and for a top popup of another type, so one ASSERT_TRUE covers both.
    static Cup::GoldenCupPopup* Popup() {
        const auto stack = Corvane::Home::Popup::PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<Cup::GoldenCupPopup*>(stack.back());
    }
    static std::size_t Open() { return Corvane::Home::Popup::PopupManager::Instance().Stack().size(); }
    static std::int32_t Coins() {
        return Corvane::ServerData::UserAsset::GetAssetCount(Corvane::ServerData::Actions::AssetEnum::coin);
    }
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        // Hidden objects are searched too, and the first match wins. Null means no such name under
        // the root.
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Accepts null and reports it as a fatal failure, so the result of Child() can be passed
    // straight in. The 0.3 seconds give the press and any popup it opens or closes time to finish.
    void PressOn(engine::GameObject* object) {
        ASSERT_TRUE(object);
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        press({at.x, at.y});
        RunFor(0.3);
    }
    Cup::GoldenCupIconView* Icon() {
        auto* icon = Find("GoldenCupIcon");
        return icon ? icon->GetComponent<Cup::GoldenCupIconView>() : nullptr;
    }
    void TapIcon() {
        auto* icon = Find("GoldenCupIcon");
        ASSERT_TRUE(icon);
        // The press goes to the icon's Body child and not to the root object.
        ASSERT_NO_FATAL_FAILURE(PressOn(Child(icon, "Body")));
    }
    // Catalogue and popup views are set up before the home screen opens on them.
    void Start() {
        UseCatalog();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
    }
    // Reports one won level to the contests. The home screen is brought up to date separately, by
    // BackHome().
    static void Win() {
        Rel::LevelPassUpdateModel model;
        model.LevelType = 1;
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction(
            "level_pass_with_coin", {Logic::Object::Make<Rel::LevelPassUpdateModel>(model)}));
    }
    void BackHome() {
        ASSERT_TRUE(Corvane::ServerData::Actions::ActionCollection::TryDoAction("back_to_home", {}));
        RunFor(0.5);
    }
    // Joins the fatal log lines for use in failure messages; empty when there were none.
    std::string Fatal() const {
        std::string log;
        for (const auto& line : logged)
            if (line.fatal) log += line.msg + "\n";
        return log;
    }
    // Joins by a won level and takes the join reward from the flow.
    void JoinAndTakeTheJoinReward() {
        ASSERT_NO_FATAL_FAILURE(Win());
        ASSERT_NO_FATAL_FAILURE(BackHome());
        // The win alone moves the contest from CanJoin to Active, before any reward is taken.
        ASSERT_EQ(State(), ActivityState::Active);
        auto* intro = Item("ShowGoldenCupIntro");
        ASSERT_TRUE(intro);
        ASSERT_TRUE(intro->canShow());
        int done = 0;
        // The item's action is called directly. done stays at 0 until Claim() runs the popup's
        // finish.
        intro->action([&done] { ++done; });
        ASSERT_EQ(cupServices->boxes.size(), 1u);
        EXPECT_EQ(cupServices->boxes.back().TitleId, 151004);
        EXPECT_EQ(cupServices->boxes.back().TipId, 151005);
        // The sound comes with the popup and is already there before the claim.
        EXPECT_EQ(Sounds(), std::vector<std::string>{"common_begin_reward_life"});
        // Read after the win, so coins paid for the level itself are not counted as join reward.
        const auto coins = Coins();
        ASSERT_NO_FATAL_FAILURE(cupServices->Claim());
        const auto paid = Coins() - coins;
        EXPECT_GT(paid, 0) << Fatal();
        EXPECT_EQ(done, 1);
        // A second click of the same popup pays nothing.
        cupServices->boxes.back().OnClick();
        EXPECT_EQ(Coins() - coins, paid);
        EXPECT_EQ(System()->GetJoinTask().GetJoinReward()->GetTaskRewardState(), TaskRewardState::Claimed);
        EXPECT_FALSE(intro->canShow());
        // Emptied so that the later checks of one box or one sound count from zero.
        cupServices->boxes.clear();
        cupServices->finishes.clear();
        Sounds().clear();
    }
    // From the end of the loop; the level at the end is kept.
    void EndTheLoop() {
        // Five seconds past the end of the loop at Thursday 00:00.
        SetNow(DateTime(2026, 2, 26, 0, 0, 5));
        ASSERT_NO_FATAL_FAILURE(BackHome());
        // Further frames for the contest to notice the end. It then stays Expired while its result
        // is waiting.
        RunFor(1.5);
        ASSERT_EQ(State(), ActivityState::Expired) << Fatal();
    }

    // Members are initialised before the constructor's body runs, so the services and the log list
    // exist when the body hands them out.
    std::shared_ptr<CupServices> cupServices = std::make_shared<CupServices>();
    std::vector<corvane::testing::LoggedLine> logged;
};

TEST_F(GoldenCupSceneTest, TheIconTipsTheJoinTheFlowPaysItOnceAndThePopupListsTheField) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The fixture's level and time allow joining, but nothing joins without a win.
    ASSERT_EQ(State(), ActivityState::CanJoin);
    RunFor(0.5);
    auto* icon = Icon();
    // The icon is kept for the whole test: its place text is read after the popup has closed.
    ASSERT_TRUE(icon && icon->IconEnabled());
    EXPECT_EQ(icon->activityEntranceLocation,
              Corvane::Activity::Entrance::Ui::ActivityEntranceLocation::Right)
        << "placed by the packaged entrance row";
    ASSERT_TRUE(icon->exclamationLeft);
    EXPECT_TRUE(icon->exclamationLeft->ActiveSelf()) << "the mark points to the screen's middle";
    ASSERT_NO_FATAL_FAILURE(TapIcon());
    ASSERT_EQ(cupServices->tips.size(), 1u);
    EXPECT_EQ(cupServices->tips[0],
              "Win levels to earn cups and compete with other players for amazing rewards!");
    // The same tap that gives a tip here opens the ranking popup once the player has joined.
    EXPECT_EQ(Open(), 0u) << "no popup before the join";

    ASSERT_NO_FATAL_FAILURE(JoinAndTakeTheJoinReward());
    ASSERT_NO_FATAL_FAILURE(TapIcon());
    auto* popup = Popup();
    ASSERT_TRUE(popup) << Fatal();
    ASSERT_TRUE(popup->scrollView);
    const auto& players = System()->GetAllPlayers();
    const auto& cells = popup->scrollView->Cells();
    ASSERT_EQ(cells.size(), players.size() + 2) << "a spacer above and below the field";
    // The rank counts from zero: rank 0 is place 1.
    const std::int32_t place = System()->GetRankTask().GetCurrentRank() + 1;
    // Skips the spacer at each end. With 10 players there are 12 cells, and the loop runs from 1
    // to 10.
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        auto* meta = cells[i]->CellMeta();
        ASSERT_TRUE(meta);
        EXPECT_EQ(meta->ShowIndex, static_cast<std::int32_t>(i));
        // The spacer shifts the rows by one, so cell 1 shows players[0].
        EXPECT_EQ(meta->CupPlayer, players[i - 1]) << "the system's order, best first";
        if (i > 1) {
            auto* above = cells[i - 1]->CellMeta();
            EXPECT_GE(above->CupPlayer->GetCupCount(), meta->CupPlayer->GetCupCount());
            // Fails if the player stands right below a bot with the same count: with 5 cups each,
            // the player has to come first.
            EXPECT_FALSE(meta->CupPlayer->IsCurrentUser() &&
                         above->CupPlayer->GetCupCount() == meta->CupPlayer->GetCupCount())
                << "the player is above every bot he ties with";
        }
        auto* index = cells[i]->indexView.Get();
        ASSERT_TRUE(index && index->indexText);
        // Places 1 to 3 each show their own picture and no number; from place 4 only the number is
        // shown.
        EXPECT_EQ(index->firstImage->ActiveSelf(), i == 1);
        EXPECT_EQ(index->secondImage->ActiveSelf(), i == 2);
        EXPECT_EQ(index->thirdImage->ActiveSelf(), i == 3);
        EXPECT_EQ(index->indexText->GetGameObject()->ActiveSelf(), i >= 4);
        EXPECT_EQ(cells[i]->countText->GetText(), std::to_string(meta->CupPlayer->GetCupCount()));
        EXPECT_EQ(cells[i]->cellType, meta->CupPlayer->IsCurrentUser() ? 1 : 0);
        // Zero means the row has no item to show, and the check is passed over.
        if (const std::int32_t item = Screens::FirstItemAssetId(meta->TaskReward)) {
            ASSERT_TRUE(cells[i]->artCurrencyView) << "the box shows its first item";
            EXPECT_EQ(cells[i]->artCurrencyView->CurrencyType(), item) << "row " << i;
        }
    }
    ASSERT_TRUE(popup->SelfCellMeta());
    // The player's own pinned row has to agree with the place worked out from the rank.
    EXPECT_EQ(popup->SelfCellMeta()->ShowIndex, place);
    EXPECT_EQ(popup->curPlayerRankText->GetText(), "#" + std::to_string(place));
    EXPECT_TRUE(popup->closeBtn->ActiveSelf()) << "nothing to claim while the cup runs";
    EXPECT_TRUE(popup->activityInprogressBg->ActiveSelf());
    EXPECT_FALSE(popup->activityFinishedButton->ActiveSelf());
    // The first place's reward box: a tap right after a drag is ignored, the next plays the box's sound.
    ASSERT_TRUE(cells[1]->CellMeta()->TaskReward) << "place 1 has a reward row";
    EXPECT_NE(Screens::FirstItemAssetId(cells[1]->CellMeta()->TaskReward), 0) << "with an item to show";
    auto* box = cells[1]->boxButton->GetGameObject();
    // The drag flag is static, so it can be set by hand. The first tap uses it up and stays
    // silent, and the second one counts.
    Corvane::UI::UiScrollView::SetIsDrag(true);
    ASSERT_NO_FATAL_FAILURE(PressOn(box));
    EXPECT_TRUE(Sounds().empty()) << "the tap ended a drag";
    EXPECT_FALSE(Corvane::UI::UiScrollView::IsDrag());
    ASSERT_NO_FATAL_FAILURE(PressOn(box));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"golden_cup_common_treasure_tips\t"});
    // Cleared so that closing the popup and the play button can be checked for silence.
    Sounds().clear();
    ASSERT_NO_FATAL_FAILURE(PressOn(Child(popup->GetGameObject(), "CloseButton")));
    EXPECT_EQ(Open(), 0u);
    // The icon shows the bare number, where the popup puts "#" before it.
    EXPECT_EQ(icon->rankText->GetText(), std::to_string(place));
    EXPECT_TRUE(Sounds().empty());

    // While the cup runs the main button only leads to the next level, from the cup.
    openPlayScene = false;
    NextLevelListener next;
    Basic::EventBus::EventBus::AddListener(Corvane::Home::HomeViewShowNextLevelEvent,
                                           {&next, &NextLevelListener::On});
    ASSERT_NO_FATAL_FAILURE(TapIcon());
    ASSERT_TRUE(Popup());
    ASSERT_NO_FATAL_FAILURE(PressOn(Child(Popup()->GetGameObject(), "PlayButton")));
    Basic::EventBus::EventBus::RemoveListener(Corvane::Home::HomeViewShowNextLevelEvent,
                                              {&next, &NextLevelListener::On});
    EXPECT_EQ(Open(), 0u);
    // One press gives exactly one request, with the cup as its source.
    EXPECT_EQ(next.sources, std::vector<int>{4}) << "activity_golden_cup";
    EXPECT_TRUE(Sounds().empty()) << "nothing claimed";
    EXPECT_EQ(State(), ActivityState::Active);
    // The packaged audio table holds every key the screens play, the box's with its tab.
    const auto audio = Corvane::Launch::CommonManagerLaunchModule::GetAudioConfig();
    for (const char* key : {Screens::JoinRewardSound, Screens::SpecialClaimSound, Screens::CommonClaimSound,
                            Screens::BoxTipsSound})
        EXPECT_EQ(audio.count(key), 1u) << key;
}

// Claims by place: far ahead of the bots, with the one cup of a single win, or at exactly the
// third and the fourth place, where the claim's sound changes.
struct ClaimCase {
    const char* name;
    // Added on top of the one win that joins the cup; 0 adds nothing.
    std::int32_t extraCups;
    // Picks the expected sound in every case, and also the expected range of places when no exact
    // place is given.
    bool topThree;
    std::int32_t place = 0;  // 0: wherever the cups put the player
};

// Runs the whole cup once per row on a fresh fixture.
class GoldenCupClaimTest : public GoldenCupSceneTest, public ::testing::WithParamInterface<ClaimCase> {
protected:
    // A second before the end, level with the bot at `place`: a tie puts the player first.
    void AimAt(std::int32_t place) {
        // The place has to be 2 or more, as the bot above it is read too. The bots are read only
        // after the clock has moved and home has come back, so the aim uses their cups at that
        // late hour.
        SetNow(DateTime(2026, 2, 25, 23, 59, 59));
        ASSERT_NO_FATAL_FAILURE(BackHome());
        std::vector<std::int32_t> bots;
        for (const auto& player : System()->GetAllPlayers())
            if (!player->IsCurrentUser()) bots.push_back(player->GetCupCount());
        // Sorting through reverse iterators puts the highest count first.
        std::sort(bots.rbegin(), bots.rend());
        ASSERT_GE(bots.size(), static_cast<std::size_t>(place));
        // With bots at 9, 7, 5 and 4 and place 3, the aim is 5 cups. The bot above has 7, so two
        // stay ahead, and the tie with the third puts the player at place 3.
        const std::int32_t cups = bots[static_cast<std::size_t>(place - 1)];
        ASSERT_GT(bots[static_cast<std::size_t>(place - 2)], cups) << "the bot above stays ahead";
        // AddItemNumber adds to the count, so only the difference is given: with 1 cup and an aim
        // of 5 it is 4. Zero is fine; below zero the aim cannot be reached.
        const std::int32_t more = cups - System()->GetCollectedItemCount();
        ASSERT_GE(more, 0) << "the bots have passed the one win";
        System()->AddItemNumber(more);
    }
};

TEST_P(GoldenCupClaimTest, AfterTheEndTheResultWaitsThreeLevelsAndTheClaimPaysOnceWithThePlacesSound) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(JoinAndTakeTheJoinReward());
    if (GetParam().extraCups) System()->AddItemNumber(GetParam().extraCups);
    if (GetParam().place) {
        ASSERT_NO_FATAL_FAILURE(AimAt(GetParam().place));
    }
    ASSERT_NO_FATAL_FAILURE(EndTheLoop());
    // Read after the end, so this is the final place that decides reward and sound.
    const std::int32_t place = System()->GetRankTask().GetCurrentRank() + 1;
    if (GetParam().place) {
        ASSERT_EQ(place, GetParam().place);
    } else if (GetParam().topThree) {
        ASSERT_LT(place, 4);
    } else {
        ASSERT_GE(place, 4) << "a single win stays behind the leaders";
    }
    // Kept as a reference to the system's own reward, which has to be waiting before the result
    // may show.
    auto& reward = System()->GetRankTask().GetCurrentRankRewards();
    ASSERT_EQ(reward.GetTaskRewardState(), TaskRewardState::Available);

    auto* result = Item("ShowGoldenCupResult");
    ASSERT_TRUE(result);
    // The wait is counted from the level stored at the end. If that was 25, level 27 shows nothing
    // and level 28 shows the result.
    const std::int32_t end = System()->GetLevelAtEndActivity();
    SetLevel(end + 2);
    EXPECT_FALSE(result->canShow()) << "two levels past the end";
    SetLevel(end + 3);
    ASSERT_TRUE(result->canShow()) << "three levels past the end";
    int done = 0;
    // Opens the popup as the flow would; done rises only when that popup has closed.
    result->action([&done] { ++done; });
    RunFor(0.3);
    auto* popup = Popup();
    ASSERT_TRUE(popup) << Fatal();
    EXPECT_FALSE(popup->closeBtn->ActiveSelf()) << "a waiting reward is claimed, not closed";
    EXPECT_TRUE(popup->activityFinishedButton->ActiveSelf());
    // A place may have an empty reward. The button then says Continue and no reward popup follows.
    const bool real = !reward.GetTaskReward().Content.empty();
    EXPECT_EQ(popup->claimBtnText->GetText(), real ? "Claim" : "Continue");

    // Taken before the press. The coins come only with the claim in the reward popup that follows.
    const auto coins = Coins();
    ASSERT_NO_FATAL_FAILURE(PressOn(Child(popup->GetGameObject(), "ClaimButton")));
    EXPECT_EQ(Open(), 0u);
    EXPECT_EQ(done, 1) << "the flow goes on once the popup has closed";
    // One sound for the press, chosen by place: the special one for places 1 to 3, the common one
    // from 4 on.
    EXPECT_EQ(Sounds(), std::vector<std::string>{GetParam().topThree ? "golden_cup_special_reward_claim"
                                                                     : "golden_cup_common_reward_claim"});
    if (real) {
        // The join's box was cleared earlier, so this one is the place's reward.
        ASSERT_EQ(cupServices->boxes.size(), 1u);
        ASSERT_NO_FATAL_FAILURE(cupServices->Claim());
        EXPECT_GT(Coins(), coins) << Fatal();
        const auto paid = Coins();
        cupServices->boxes.back().OnClick();
        EXPECT_EQ(Coins(), paid) << "a second click pays nothing";
    }
    // Gives the contest time to leave the Expired state after the claim.
    RunFor(1);
    EXPECT_FALSE(result->canShow()) << "nothing left to show";
    auto* icon = Icon();
    ASSERT_TRUE(icon);
    EXPECT_NE(State(), ActivityState::Expired) << "the claimed cup is over";
    EXPECT_TRUE(icon->rankText && !icon->rankText->GetGameObject()->ActiveSelf())
        << "no place shown once the reward is taken";
}

// The last two rows sit on either side of the change of sound. The names become part of the test
// names, so they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Places, GoldenCupClaimTest,
                         ::testing::Values(ClaimCase{"FarAhead", 100000, true}, ClaimCase{"OneWin", 0, false},
                                           ClaimCase{"ExactlyThird", 0, true, 3},
                                           ClaimCase{"ExactlyFourth", 0, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace Flower = Corvane::Activity::Systems::FlowerFestival;

// Reuses the cup's fixture, whose constructor already registers and launches the festival too.
// Only the lookups by contest differ.
class FlowerFestivalSceneTest : public GoldenCupSceneTest {
protected:
    static ActivityState FlowerState() {
        auto info = Request::GetInfo<Rel::System::Interface::IInfo>(ActivityType::FlowerFestival);
        return info ? info->GetState() : ActivityState::NotEnable;
    }
    static std::shared_ptr<Rel::Systems::FlowerFestival::FlowerFestivalSystem> Flowers() {
        return Request::GetSystem<Rel::Systems::FlowerFestival::FlowerFestivalSystem>(
            ActivityType::FlowerFestival);
    }
    // Null when the top popup is not the festival's, even if the cup's is open.
    static Flower::FlowerFestivalPopup* FlowerPopup() {
        const auto stack = Corvane::Home::Popup::PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<Flower::FlowerFestivalPopup*>(stack.back());
    }
    void TapFlowerIcon() {
        auto* icon = Find("FlowerFestivalIcon");
        ASSERT_TRUE(icon);
        ASSERT_NO_FATAL_FAILURE(PressOn(Child(icon, "Body")));
    }
};

TEST_F(FlowerFestivalSceneTest, CountsByThreeOneBadgeAndTheResultLeftToTheIcon) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(FlowerState(), ActivityState::CanJoin);
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(TapFlowerIcon());
    ASSERT_EQ(cupServices->tips.size(), 1u);
    EXPECT_EQ(cupServices->tips[0], "Win a level to earn unlimited lives and join Vizuzu Davodede!");

    // One win joins the festival as it does the cup.
    ASSERT_NO_FATAL_FAILURE(Win());
    ASSERT_NO_FATAL_FAILURE(BackHome());
    ASSERT_EQ(FlowerState(), ActivityState::Active);
    auto* intro = Item("ShowFlowerFestivalIntro");
    ASSERT_TRUE(intro);
    if (intro->canShow()) {
        intro->action([] {});
        ASSERT_FALSE(cupServices->boxes.empty());
        EXPECT_EQ(cupServices->boxes.back().TitleId, 151304);
        ASSERT_NO_FATAL_FAILURE(cupServices->Claim());
        EXPECT_FALSE(intro->canShow()) << "the join reward is taken once";
    }
    // Adds the difference to reach exactly 7 flowers: with 1 already collected, 6 are added.
    Flowers()->AddItemNumber(7 - Flowers()->UserPoints());
    ASSERT_NO_FATAL_FAILURE(TapFlowerIcon());
    auto* popup = FlowerPopup();
    ASSERT_TRUE(popup) << Fatal();
    EXPECT_FALSE(popup->curPlayerCellView) << "no pinned row";
    const auto& cells = popup->scrollView->Cells();
    // At least two players between the two spacers.
    ASSERT_GT(cells.size(), 3u);
    // Shows that the player's own row was met, since the check for 9 runs only on that row.
    bool self = false;
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        auto* meta = cells[i]->CellMeta();
        ASSERT_TRUE(meta);
        const auto count = meta->CupPlayer->GetCupCount();
        // Rounds up to the next multiple of three. 7 / 3 is 2 in whole numbers, times 3 is 6, plus
        // 3 is 9; 6 stays 6 and 0 stays 0.
        const auto shown = count % 3 == 0 ? count : count / 3 * 3 + 3;
        EXPECT_EQ(cells[i]->countText->GetText(), std::to_string(shown)) << "row " << i;
        if (meta->CupPlayer->IsCurrentUser()) {
            self = true;
            EXPECT_EQ(cells[i]->countText->GetText(), "9") << "7 flowers show as 9";
        }
        auto* index = cells[i]->indexView.Get();
        EXPECT_EQ(index->firstImage->ActiveSelf(), i == 1);
        // Only the first place has a picture here, so numbers start at 2, where the cup starts
        // them at 4.
        EXPECT_EQ(index->indexText->GetGameObject()->ActiveSelf(), i >= 2) << "place 2 shows its number";
    }
    EXPECT_TRUE(self);
    // Closed so that the tap after the end opens a new popup, which lays itself out in the Expired
    // state.
    ASSERT_NO_FATAL_FAILURE(PressOn(Child(popup->GetGameObject(), "CloseButton")));

    // The player's own hour ends; the popup opened then measures its list from the lower point.
    SetNow(DateTime(2026, 2, 24, 11, 5));
    // The clock now stands 65 minutes after the join at 10:00, while the cup's own loop still runs
    // until Thursday.
    ASSERT_NO_FATAL_FAILURE(BackHome());
    RunFor(1.5);
    ASSERT_EQ(FlowerState(), ActivityState::Expired) << Fatal();
    auto* result = Item("ShowFlowerFestivalResult");
    ASSERT_TRUE(result);
    // Ten levels past the end is far beyond the three the cup waits for, so the level is not what
    // keeps the result back.
    SetLevel(Flowers()->GetLevelAtEndActivity() + 10);
    EXPECT_FALSE(result->canShow()) << "with the switch off the result never comes by itself";
    ASSERT_NO_FATAL_FAILURE(TapFlowerIcon());
    // The earlier pointer belonged to the closed popup, so it is replaced before use.
    popup = FlowerPopup();
    ASSERT_TRUE(popup) << Fatal();
    ASSERT_TRUE(popup->topPointTransform && popup->bottomLayout && popup->maskTransform);
    // Pixels per layout unit along x. Subtracting the origin's screen point removes any offset of
    // the layout.
    const float unit = Infrastructure::Layout::LayoutControl::LayoutToScreen({1, 0, 0}).x -
                       Infrastructure::Layout::LayoutControl::LayoutToScreen({0, 0, 0}).x;
    // The gap between the two points, turned from pixels into layout units. With 850 pixels and
    // 100 to a unit it is 8.5.
    const float d = (ArtCore::WorldSpace::Position(popup->topPointTransform->GetTransform()).y -
                     ArtCore::WorldSpace::Position(popup->bottomLayout->GetTransform()).y) /
                    unit;
    EXPECT_GT(d, 0);
    // A gap of 8.5 gives an expected scale of (8.5 + 1) * 100 = 950, within half a unit.
    EXPECT_NEAR(popup->maskTransform->GetTransform()->localScale.y, (d + 1) * 100, 0.5)
        << "d + 1 while Expired";
}

}  // namespace
