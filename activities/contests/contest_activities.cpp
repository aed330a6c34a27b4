/*
 * Puts the contest, cup and treasure events into the activity manager's table and connects them to
 * the board, the play screen and the end of a level. A table row holds an event type and three
 * factories, for its info, its saved record and its system, so registering builds none of these
 * objects. Install fills the rows first, then registers the flows and the module singletons, and
 * last sets the hooks. The hooks look their event up when they are called, so they can be set
 * before an event exists and must cope with finding none.
 */
#include "activities/contests/contest_activities.h"

#include <memory>
#include <optional>
#include <utility>

#include "activities/activity_zur_helper.h"
#include "activities/contests/balloon_rise/balloon_rise_reward_flow.h"
#include "activities/contests/balloon_rise/balloon_rise_strip.h"
#include "activities/contests/balloon_rise/balloon_rise_system.h"
#include "activities/contests/contest_bag_collect_events.h"
#include "activities/contests/contest_top_bar_events.h"
#include "activities/contests/flower_festival/flower_festival_system.h"
#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/contests/star_chest/collect_star_flow.h"
#include "activities/contests/star_chest/collect_star_system.h"
#include "activities/contests/treasure/treasure_interface_apps.h"
#include "activities/contests/treasure/treasure_system.h"
#include "activities/contests/treasure_fever/treasure_fever_system.h"
#include "activities/contests/weekly_contest/weekly_contest_system.h"
#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "board/data/level_golden_tile_helper.h"
#include "level/session/level_session_links.h"
#include "state/rules/request.h"

namespace Corvane::Activities::Contests {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;
namespace Pb = ServerData::Attributes;
using Rules::Helper::PersistHelper;

// Rows of the manager's table, in its order of the event types.
constexpr int kGoldenCupRow = 2;
constexpr int kFlowerFestivalRow = 3;
constexpr int kWeeklyContestRow = 13;
constexpr int kBountyTreasureRow = 5;
constexpr int kBalloonRiseRow = 12;
constexpr int kTreasureFeverRow = 11;
// The seven row numbers (2, 3, 5, 6, 11, 12, 13) must stay distinct: registering a row replaces
// what it held, so two events with the same number would leave just the later one in the table.
constexpr int kGoldenTreasureRow = 6;

// Builds the row of an event whose info and system can be made without arguments and whose record
// is a default activity record of the given kind. Both factories create a new object on each call,
// and nothing here keeps it. An event that breaks one of these conditions needs its row written
// out, as the cup and the treasure fever do below.
template <class Info, class System>
void RegisterRow(int row, Rules::ActivityType type, Pb::default_activity_record::KindCase kind) {
    Rules::Config::Activity activity;
    activity.Type = type;
    activity.Info = [] { return std::make_shared<Info>(); };
    // The kind is captured by value because the table runs this factory long after RegisterRow has
    // returned.
    activity.Record = [kind] {
        return std::optional(PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity, kind));
    };
    activity.System = [] { return std::make_shared<System>(); };
    Rules::Config::ActivityTable::Register(row, std::move(activity));
}

}  // namespace

void RegisterContestActivities() {
    // The cup has no info class of its own. DefaultInfo needs the event type as a constructor
    // argument, which RegisterRow's argument-free make_shared cannot pass, so this row is written
    // out.
    Rules::Config::Activity cup;
    cup.Type = Rules::ActivityType::GoldenCup;
    cup.Info = [] { return std::make_shared<Rules::System::DefaultInfo>(Rules::ActivityType::GoldenCup); };
    cup.Record = [] {
        return std::optional(PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity,
                                                      Pb::default_activity_record::kGoldenCup));
    };
    cup.System = [] { return std::make_shared<Rules::Systems::GoldenCup::GoldenCupSystem>(); };
    Rules::Config::ActivityTable::Register(kGoldenCupRow, std::move(cup));
    RegisterRow<Rules::Systems::FlowerFestival::FlowerFestivalInfo,
                Rules::Systems::FlowerFestival::FlowerFestivalSystem>(
        kFlowerFestivalRow, Rules::ActivityType::FlowerFestival,
        Pb::default_activity_record::kFlowerFestival);
    RegisterRow<Rules::Systems::WeeklyContest::WeeklyContestInfo,
                Rules::Systems::WeeklyContest::WeeklyContestSystem>(
        kWeeklyContestRow, Rules::ActivityType::WeeklyContest, Pb::default_activity_record::kWeeklyContest);
    RegisterRow<Rules::Systems::BountyTreasure::BountyTreasureInfo,
                Rules::Systems::BountyTreasure::BountyTreasureSystem>(
        kBountyTreasureRow, Rules::ActivityType::BountyTreasure,
        Pb::default_activity_record::kBountryTreasure);
    RegisterRow<Rules::Systems::GoldenTreasure::GoldenTreasureInfo,
                Rules::Systems::GoldenTreasure::GoldenTreasureSystem>(
        kGoldenTreasureRow, Rules::ActivityType::GoldenTreasure,
        Pb::default_activity_record::kGoldenTreasure);
    RegisterRow<Rules::Systems::BalloonRise::BalloonRiseInfo, Rules::Systems::BalloonRise::BalloonRiseSystem>(
        kBalloonRiseRow, Rules::ActivityType::BalloonRise, Pb::default_activity_record::kBalloonRise);
    // This row is written out because of its record: the treasure fever has its own kind directly
    // in activity_record, so NewRecord gets that one kind and no inner default_activity_record
    // kind.
    Rules::Config::Activity fever;
    fever.Type = Rules::ActivityType::TreasureFever;
    fever.Info = [] { return std::make_shared<Rules::Systems::TreasureFever::TreasureFeverInfo>(); };
    fever.Record = [] {
        return std::optional(PersistHelper::NewRecord(Pb::activity_record::kTreasureFever));
    };
    fever.System = [] { return std::make_shared<Rules::Systems::TreasureFever::TreasureFeverSystem>(); };
    Rules::Config::ActivityTable::Register(kTreasureFeverRow, std::move(fever));
}

void Install() {
    RegisterContestActivities();
    Activity::Systems::CollectStar::CollectStarFlow::Register();
    Activity::BalloonRise::BalloonRiseStrip::Install();
    Activity::Systems::BalloonRise::BalloonRiseRewardPopupFlow::Register();
    // The plug-ins find the treasures' packages by their module names.
    ZurActivityGoldenTreasureInterface::App::Instance();
    ZurActivityBountyTreasureInterface::App::Instance();
    ::Corvane::Data::LevelGoldenTileHelper::SetGoldenTileIdsSource([] {
        // The lookup runs each time the ids are asked for, so the answer follows the event as it
        // comes and goes. Without an info or its meta the list is empty, which means no golden
        // tiles.
        auto info = ServerData::Requests::Request::GetInfo<Rules::System::Interface::IInfo>(
            Rules::ActivityType::GoldenTreasure);
        auto meta = info ? info->GetMeta() : nullptr;
        return meta ? meta->CollectTileIds : std::vector<std::int32_t>{};
    });
    GamePlayer::View::CorePlay::Top::ITopBarEvents::SetInstance(std::make_shared<ContestTopBarEvents>());
    GamePlayer::View::Bag::IBagCollectEvents::SetInstance(std::make_shared<ContestBagCollectEvents>());
    ActivityCollectStar::RegisterCollectStar();
    // LevelWon is a single slot: this assignment replaces any callback set on the current links
    // before it.
    Home::Level::LevelSessionLinks::Current().LevelWon = [](std::int32_t level, std::int32_t timeLeft,
                                                            std::int32_t duration, std::int32_t stars) {
        // The cast gives null both when the star chests have no system and when the system does
        // not implement ICollectStar. The won level is then dropped, not kept for later.
        auto chests = std::dynamic_pointer_cast<ActivityCollectStar::ICollectStar>(
            ActivityZurHelper::GetSystemBase(ActivityCollectStar::CollectStarConst::CollectStarActivityId));
        // All four values are 32-bit integers, so a changed order would still compile and feed
        // wrong data. Keep it as level, time left, duration, stars.
        if (chests) chests->SyncCollectStarData({level, timeLeft, duration, stars});
    };
}

}  // namespace Corvane::Activities::Contests
