// The ranking events in the whole game on their shipped rows, under a fixed clock: a player at
// level 25 returns home while the cup and the festival loops run, wins a level by taps (both
// join, the cup counts and ranks among its bots, the festival counts its flowers), claims the
// cup's join reward with its grant, loses a level by filling the bar, and after three days away
// finds the cup over with its place's reward to claim and the next loop open. While the festival
// can be joined, each triple of its flower tiles flies a flower from the tray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/contests/flower_festival/flower_festival_system.h"
#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/contests/treasure/treasure_system.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "board/core/i_bag_service.h"
#include "board/core/i_tile_service.h"
#include "board/game/level_statistics.h"
#include "board/game/tile_tap_rules.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "home/currency/art_currency_view.h"
#include "launch/game/tests/e2e_road.h"
#include "play/bars/bag_collect_events.h"
#include "play/bars/bag_controller.h"
#include "play/bars/bag_view.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"

namespace {

namespace fs = std::filesystem;
namespace Activity = Corvane::ServerData::Requests::ActivityRelated;
using Activity::ActivityType;
using Activity::Enums::ActivityState;
using Activity::Enums::TaskRewardState;
using Activity::Enums::TaskState;
using Activity::Systems::FlowerFestival::FlowerFestivalSystem;
using Activity::Systems::GoldenCup::GoldenCupSystem;
using Activity::Systems::Treasure::TreasureSystem;
using Corvane::ServerData::Requests::Request;
using QxFramework::DateTime;
namespace Dori = Corvane::GamePlayer::Data::IServices::Dori;

// True means the action was accepted, not that it changed anything: the second claim of the join
// reward returns true and pays nothing. Tests therefore check the state or the coins after the
// call as well.
bool DoAction(const std::string& action, const Logic::List& args = {}) {
    return Corvane::ServerData::Actions::ActionCollection::TryDoAction(action, args);
}

// A type without an info reads as NotEnable, the same as one that is switched off, so an
// expectation of NotEnable does not tell the two apart.
ActivityState StateOf(ActivityType type) {
    auto info = Request::GetInfo<Activity::System::Interface::IInfo>(type);
    return info ? info->GetState() : ActivityState::NotEnable;
}

std::int32_t Coins() {
    return e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
}

// The clock stands at the given time until the next call; running frames or seconds on the road
// does not bring a loop nearer to its end.
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// Members are built before the constructor body runs, so the engine and road exist before the data
// path and clock are set; that works because the tests start the game later, with StartToHome.
// road_ refers to engine_ and is declared after it, so it is destroyed first. The destructor body
// resets the clock before either of them goes.
class RankingRoad : public ::testing::Test {
protected:
    RankingRoad() {
        // A folder of each test's own: ctest runs the roads side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path data =
            fs::path(CORVANE_E2E_ARTIFACTS) / "ranking_road" / (test ? test->name() : "road") / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        // Tuesday, day 2 of a cycle: the cup's and the festival's first loops run to Thursday.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        // The zero offset above makes the local day the UTC day, so the weekdays that bound the
        // loops do not depend on the machine's time zone.
        SetNow(DateTime(2026, 2, 24, 10));
    }
    ~RankingRoad() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    // Taps open tiles of kinds the bar holds fewest of, never a third of one, until the bar is
    // full; then gives up through each popup's close button, as a player would, to home.
    void LoseTheLevel() {
        // Forty is only a guard against a level that never fills the bar. The usual way out is the
        // break below, when the part is no longer ongoing or an offer with a close button is up.
        for (int taps = 0; taps < 40; ++taps) {
            auto* game = e2e::CurrentGame::Find();
            ASSERT_TRUE(game) << "the level went away";
            if (game->GetPartStatus() != e2e::PartStatus::OnGoing || road_.ShownOfferClose()) break;
            const auto& locator = game->GetDataLocatorForAutoTest();
            auto open = locator.LocateService<Dori::ITileDataService>()->GetHighlightTiles();
            // A highlighted tile may still be useless to a click: it can be null, refuse the tap
            // or have no view. The null test comes first because the other two use the tile, and
            // the view test is what lets the position below be read without another check.
            std::erase_if(open, [](const Corvane::Data::TileDataPtr& tile) {
                return !tile ||
                       !Corvane::GamePlayer::Data::Handlers::Helper::TileTapRules::CanAnswerTap(*tile) ||
                       !e2e::GamePlayerViewHelper::GetTileView(tile);
            });
            ASSERT_FALSE(open.empty()) << "nothing to tap";
            std::map<std::int32_t, int> held;
            for (const auto& tile : locator.LocateService<Dori::IBagDataService>()->GetBagTiles())
                if (tile) ++held[tile->TileId()];
            // held[...] adds a missing kind with count 0, so kinds not in the bar win. With two of
            // kind 5 and one of kind 7 held, and 5, 7 and 9 open, the counts compared are 2, 1 and
            // 0 and the tile of kind 9 is tapped. On equal counts the first open tile is taken.
            const auto pick = std::min_element(
                open.begin(), open.end(),
                [&held](const auto& a, const auto& b) { return held[a->TileId()] < held[b->TileId()]; });
            const auto at =
                ArtCore::WorldSpace::Position(e2e::GamePlayerViewHelper::GetTileView(*pick)->GetTransform());
            ASSERT_NO_FATAL_FAILURE(road_.Click({at.x, at.y}));
            // The next turn reads the bar and the open tiles afresh, so the running replays must
            // settle first. A tap that ends the level may take the play view away, which ends the
            // wait too.
            road_.RunUntil([this] { return !road_.PlayView() || road_.PlayView()->RunningReplays() == 0; },
                           5);
        }
        // One round closes at most one popup, as closing one may bring up the next. Home counts as
        // reached only when it has started and the play view is gone.
        for (int tries = 0; tries < 8; ++tries) {
            if (road_.Home() && road_.Home()->Started() && !road_.PlayView()) return;
            road_.RunUntil(
                [this] {
                    return road_.ShownOfferClose() != nullptr || (road_.Home() && road_.Home()->Started());
                },
                5);
            // Null here means that the wait ended on home or ran out of time; the round then just
            // runs on for a second and the next one looks again.
            if (auto* close = road_.ShownOfferClose()) {
                ASSERT_NO_FATAL_FAILURE(road_.ClickOn(close));
            }
            road_.RunFor(1);
        }
        // Reached only when none of the eight rounds returned.
        ASSERT_TRUE(road_.Home() && road_.Home()->Started()) << "never home after the loss";
    }

    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(RankingRoad, TheCupAndTheFestivalJoinCountRankAndPayAfterTheirLoops) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    // The jump comes before the return home, and the event states are read only after both, as the
    // player has to be at level 25 when they are asserted.
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(25)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::CanJoin);
    ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::CanJoin);
    EXPECT_EQ(StateOf(ActivityType::WeeklyContest), ActivityState::NotEnable) << "no team screens yet";
    auto cup = Request::GetSystem<GoldenCupSystem>(ActivityType::GoldenCup);
    auto flowers = Request::GetSystem<FlowerFestivalSystem>(ActivityType::FlowerFestival);
    ASSERT_TRUE(cup && flowers);
    // As the event's screens read it.
    auto shown = Request::GetSystem<Activity::Systems::GoldenCup::IGoldenCupSystem>(ActivityType::GoldenCup);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->GetAllPlayers().size(), 5u) << "the player and the cup's four bots";

    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    // The pointer belongs to the level being played, so it is fetched again after the second level
    // is entered.
    auto* game = e2e::CurrentGame::Find();
    ASSERT_TRUE(game && game->LevelStatistics());
    EXPECT_GT(game->LevelStatistics()->GoldenTileTotal, 0) << "the treasure's golden tiles are in the level";
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.GoHomeAndWatchTheCoins();
    ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Active) << "the won level joined";
    ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Active);
    // Kept as the baseline for the lost level, which must leave the points at exactly this number.
    const std::int32_t cups = cup->UserPoints();
    EXPECT_GE(cups, 1) << "the joining level counts";
    EXPECT_GE(cup->GetRankTask().GetCurrentRank(), 0);
    // The rank is a zero-based place in the player list: at rank 0 the current player must be
    // element 0, at rank 2 element 2. The check above covers a negative rank, which the cast would
    // turn into a huge index.
    EXPECT_EQ(cup->GetCurrentPlayer(),
              cup->GetAllPlayers()[static_cast<std::size_t>(cup->GetRankTask().GetCurrentRank())]);
    EXPECT_GT(flowers->UserPoints(), 0) << "the level's flower tiles";
    EXPECT_EQ(flowers->GetJoinTask().GetTaskState(), TaskState::Completed);
    // Both icons stand in the home entrance: the cup in the right column, the festival in the left.
    using Corvane::Activity::Entrance::Ui::ActivityEntranceLocation;
    using Corvane::Activity::Entrance::Ui::BaseActivityIconView;
    ASSERT_TRUE(road_.Home());
    for (const auto& [name, column] : {std::pair{"GoldenCupIcon", ActivityEntranceLocation::Right},
                                       std::pair{"FlowerFestivalIcon", ActivityEntranceLocation::Left}}) {
        BaseActivityIconView* icon = nullptr;
        // The search takes in inactive objects, so an icon that was never made fails the first
        // assertion below and one that is only hidden fails the second.
        for (auto* t : road_.Home()->GetGameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name)
                icon = t->GetGameObject()->GetComponent<BaseActivityIconView>();
        ASSERT_TRUE(icon) << name;
        EXPECT_TRUE(icon->iconActive && icon->GetGameObject()->ActiveInHierarchy()) << name << " is shown";
        EXPECT_EQ(icon->activityEntranceLocation, column) << name;
    }

    // The join reward as the reward popup pays it: the grant, then the claim; once.
    auto* join = cup->GetJoinTask().GetJoinReward();
    ASSERT_TRUE(join);
    ASSERT_EQ(join->GetTaskRewardState(), TaskRewardState::Available);
    // gain_assets takes the reward as text. It adds the coins, while claim_reward only changes the
    // reward's state, which is why the two are called one after the other.
    const std::string joinText =
        Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(join->GetTaskReward());
    std::int32_t before = Coins();
    ASSERT_TRUE(DoAction("gain_assets",
                         {Logic::Object(joinText), Logic::Object(std::string("activity_golden_cup"))}));
    // The second argument picks the reward: 0 marks the join reward here, and 1 is used for the
    // rank reward after the loop has ended.
    ASSERT_TRUE(DoAction("claim_reward", {Logic::Object(4), Logic::Object(0), Logic::Object(0)}));
    EXPECT_EQ(join->GetTaskRewardState(), TaskRewardState::Claimed);
    EXPECT_EQ(Coins() - before, 100);
    // Only the claim is repeated, not the grant, so the difference from the same starting count
    // must stay at 100.
    ASSERT_TRUE(DoAction("claim_reward", {Logic::Object(4), Logic::Object(0), Logic::Object(0)}));
    EXPECT_EQ(Coins() - before, 100) << "a second claim pays nothing";

    // A lost level: the bar filled with odd tiles, given up.
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    game = e2e::CurrentGame::Find();
    ASSERT_TRUE(game && game->LevelStatistics());
    auto treasure = Request::GetSystem<TreasureSystem>(ActivityType::GoldenTreasure);
    ASSERT_TRUE(treasure);
    // An equality, so it fails both ways: golden tiles while the treasure cannot replace tiles,
    // and none while it can.
    EXPECT_EQ(game->LevelStatistics()->GoldenTileTotal > 0, treasure->CanReplaceTiles())
        << "golden tiles on the treasure's interval while its track is open";
    ASSERT_NO_FATAL_FAILURE(LoseTheLevel());
    EXPECT_EQ(cup->UserPoints(), cups) << "a lost level adds no cups";
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Active);

    // Three days away: the cup's loop ended on Thursday, the festival's hour long before.
    SetNow(DateTime(2026, 2, 27, 10));
    // Moving the clock does not process the expiry by itself; the return home and two seconds of
    // running give the game the chance to do it before the states are read.
    ASSERT_TRUE(DoAction("back_to_home"));
    road_.RunFor(2);
    ASSERT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::Expired);
    EXPECT_EQ(cup->GetRankTask().GetTaskState(), TaskState::Completed);
    // The jump set 25, the won level made it 26 and the lost one added nothing.
    EXPECT_EQ(cup->GetLevelAtEndActivity(), 26) << "the level when the expiry was processed";
    // The join reward was claimed before, so the one left is the reward for the place.
    EXPECT_EQ(cup->GetUnclaimedRewardCount(), 1);
    EXPECT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::Expired);

    auto& rank = cup->GetRankTask().GetCurrentRankRewards();
    ASSERT_EQ(rank.GetTaskRewardState(), TaskRewardState::Available);
    // The text has to be taken before the claim below, because that claim closes the loop and the
    // cup starts over.
    const std::string rankText =
        Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(rank.GetTaskReward());
    before = Coins();
    // The place depends on the bots, so the test fixes neither the place nor the amount. A place
    // without a reward row gets no grant, but it is still claimed, since the claim is what lets
    // the next loop open. Read before the claim for the same reason as the text.
    const bool paid = cup->GetRankTask().HasRewardRow();
    if (paid) {
        ASSERT_TRUE(DoAction("gain_assets",
                             {Logic::Object(rankText), Logic::Object(std::string("activity_golden_cup"))}));
    }
    ASSERT_TRUE(DoAction("claim_reward", {Logic::Object(4), Logic::Object(1), Logic::Object(0)}));
    EXPECT_EQ(StateOf(ActivityType::GoldenCup), ActivityState::CanJoin)
        << "the loop is over, the next one opens";
    EXPECT_EQ(cup->UserPoints(), 0) << "the next loop starts afresh";
    if (paid) {
        EXPECT_GT(Coins(), before);
    }
    road_.Quit();
}

TEST_F(RankingRoad, WhileTheFestivalCanBeJoinedEachTripleOfItsFlowersFliesAFlowerFromTheTray) {
    using Corvane::GamePlayer::View::Bag::IBagCollectEvents;
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    ASSERT_TRUE(DoAction("level_jump", {Logic::Object(25)}));
    ASSERT_TRUE(DoAction("back_to_home"));
    ASSERT_EQ(StateOf(ActivityType::FlowerFestival), ActivityState::CanJoin);
    auto flowers = Request::GetSystem<FlowerFestivalSystem>(ActivityType::FlowerFestival);
    ASSERT_TRUE(flowers);
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayPastTheOffersAndEnterTheLevel());
    ASSERT_TRUE(road_.PlayView() && road_.PlayView()->bagController);
    auto* tray = road_.PlayView()->bagController->GetCurrentBagView();
    ASSERT_TRUE(tray);

    // Every collect animation the tray makes, once each, with the currency it shows.
    std::vector<engine::Ref<engine::GameObject>> seen;
    // Runs parallel to seen: entry i is the currency of the animation at seen[i], so both are
    // added to together.
    std::vector<std::int32_t> currencies;
    // Has to be polled while the animations fly, as they are gone afterwards. One that is still a
    // child of the tray at the next poll is found in seen and not counted twice.
    auto watch = [&] {
        auto* root = tray->GetGameObject();
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            auto* child = root->Child(i);
            if (child->Name().find("BagCellCollect") == std::string::npos) continue;
            if (std::any_of(seen.begin(), seen.end(), [child](const auto& r) { return r.Get() == child; }))
                continue;
            seen.emplace_back(child);
            auto* currency = child->GetComponentInChildren<ArtCurrency::View::ArtCurrencyView>(true);
            // A copy without a currency view is recorded as -1 instead of being skipped, so it
            // breaks the final comparison.
            currencies.push_back(currency ? currency->CurrencyType() : -1);
        }
    };
    // Gives an empty map once the level is gone, which the count below reads as a tray with
    // nothing left in it.
    auto trayIds = [] {
        std::map<std::int32_t, int> ids;
        if (auto* game = e2e::CurrentGame::Find())
            for (const auto& tile :
                 game->GetDataLocatorForAutoTest().LocateService<Dori::IBagDataService>()->GetBagTiles())
                if (tile) ++ids[tile->TileId()];
        return ids;
    };

    int flowerTriples = 0, otherTriples = 0;
    // Three hundred only bounds the loop; it normally ends when the part is no longer ongoing.
    for (int taps = 0; taps < 300; ++taps) {
        auto* game = e2e::CurrentGame::Find();
        ASSERT_TRUE(game) << "the level went away";
        if (game->GetPartStatus() != e2e::PartStatus::OnGoing) break;
        Corvane::LevelBot::LevelBotTileFinder finder(game->GetDataLocatorForAutoTest());
        auto tile = finder.TryFindTile();
        ASSERT_TRUE(tile) << "the finder has nothing to tap";
        auto* view = e2e::GamePlayerViewHelper::GetTileView(tile);
        ASSERT_TRUE(view);
        auto before = trayIds();
        // Adds the tapped tile to the tray as it was before the click, so the map holds what the
        // tray would have without any match.
        ++before[tile->TileId()];
        const auto at = ArtCore::WorldSpace::Position(view->GetTransform());
        ASSERT_NO_FATAL_FAILURE(road_.Click({at.x, at.y}));
        // Catches a copy made by the click itself; the wait below then looks again each time its
        // condition is asked.
        watch();
        road_.RunUntil(
            [&] {
                watch();
                return !road_.PlayView() || road_.PlayView()->RunningReplays() == 0;
            },
            5);
        const auto after = trayIds();
        for (const auto& [id, count] : before) {
            // A matched triple is what is missing from the tray. With two of kind 5 and one of
            // kind 8 held, a tap on a 5 makes 3 and 1; if only the 8 remains, kind 5 gives (3 - 0)
            // / 3 = 1 and kind 8 gives 0. A tap without a match leaves the counts equal and adds
            // 0.
            const auto left = after.count(id) ? after.at(id) : 0;
            (flowers->IsCollectTileId(id) ? flowerTriples : otherTriples) += (count - left) / 3;
        }
    }
    // Without a flower triple the comparison below would hold for two empty lists and prove
    // nothing; the other triples are needed to show that they fly no flower.
    ASSERT_GT(flowerTriples, 0) << "the level holds the festival's flowers";
    ASSERT_GT(otherTriples, 0);
    EXPECT_EQ(currencies, std::vector<std::int32_t>(static_cast<std::size_t>(flowerTriples),
                                                    IBagCollectEvents::FlowerFestivalCurrency))
        << "one flower for each triple of flowers, none for the other tiles";
    road_.RunFor(2);
    // A Ref tests false once its object is destroyed, so holding the copies in seen does not keep
    // them alive and shows whether they went.
    for (const auto& copy : seen) EXPECT_FALSE(copy) << "each flower goes at the end of its flight";
    road_.Quit();
}

}  // namespace
