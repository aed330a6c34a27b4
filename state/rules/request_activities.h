#pragma once
// What the requests facade asks of the activities (and, through their team hook, of teams). The
// activity manager installs itself here; until then no activity runs, none limits a purchase and
// the player has no team name.
//
//   IActivityQueries::SetInstance(std::make_shared<MyActivityManager>());
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/delegate.h"
#include "core/logic/object.h"
#include "state/rules/activity_loop_info.h"
#include "state/rules/rules_activities.h"

namespace Corvane::ServerData::Requests::ActivityRelated {

// The reason an activity's observers are told of a change (the activities name their own blocks
// of values).
enum class ActivityUpdateSource : std::int32_t {
    Unknown = 0,
    BackToHome = 1,
    LevelPass = 2,
    BuyProduct = 3,
    LevelFail = 4,
    TryAgain = 5,
    LevelBegin = 6,
    DuzeVezuStateChange = 200,
    DuzeVezuClaimReward = 201,
    DuzeVezuLevelPass = 202,
    DuzeVezuBuyProduct = 203,
    DuzeVezuDebugCommand = 204,
    FlowerFestivalStateChange = 300,
    FlowerFestivalClaimReward = 301,
    FlowerFestivalOpenPopup = 302,
    FlowerFestivalBackToHome = 303,
    FlowerFestivalLevelPass = 304,
    GoldenCupStateChange = 400,
    GoldenCupClaimReward = 401,
    GoldenCupOpenPopup = 402,
    GoldenCupLevelPass = 403,
    GoldenCupBackToHome = 404,
    BountyTreasureStateChange = 500,
    BountyTreasureClaimReward = 501,
    BountyTreasureLevelPass = 502,
    BountyTreasureDebugCommand = 503,
    WaterRaceStateChange = 600,
    WaterRaceInit = 601,
    WaterRaceOpenPopup = 602,
    WaterRaceSystemState = 603,
    WaterRaceLevelPass = 604,
    WaterRaceBackToHome = 605,
    BalloonRiseStateChange = 700,
    BalloonRiseClaimReward = 701,
    BalloonRiseLevelPass = 702,
    BalloonRiseLevelFail = 703,
    WeeklyContestStateChange = 800,
    WeeklyContestClaimReward = 801,
    WeeklyContestOpenPopup = 802,
    WeeklyContestLevelPass = 803,
    WeeklyContestBackToHome = 804,
    RemoveAdBuyProduct = 1000,
    SpaceRaceStateChange = 1000,
    SpaceRaceClaimReward = 1001,
    SpaceRaceOpenPopup = 1002,
    SpaceRaceBackToHome = 1003,
    SpaceRaceLevelPass = 1004,
    NoviceIceBreakingStart = 2000,
    NoviceIceBreakingTimerEnd = 2001,
    NoviceIceBreakingBuyProduct = 2002,
    UserSurveyTaskChanged = 3000,
    WeekendDealStateChange = 4000,
    WeekendDealStart = 4001,
    WeekendDealBuyProduct = 4002,
    TreasureFeverStateChange = 5000,
    TreasureFeverClaimReward = 5001,
    PiggyBankLevelPass = 6000,
    PiggyBankBuyProduct = 6001,
    GoldenTreasureStateChange = 7000,
    GoldenTreasureClaimReward = 7001,
    GoldenTreasureLevelPass = 7002,
    GoldenTreasureDebugCommand = 7003,
    MagicBeansStateChange = 9000,
    MagicBeansClaimReward = 9001,
    MagicBeansLevelPass = 9002,
    MagicBeansLevelFail = 9003,
    MagicBeansDebugCommand = 9004,
};

using ActivityUpdateCallback = core::Delegate<void(ActivityUpdateSource)>;

// The common base of the activities' infos and systems, so the facade can hand them out by type.
class ActivityObject {
public:
    virtual ~ActivityObject() = default;
};

// The host's tuning of an activity's simulated opponents.
class IActivityPvpBotDDA {
public:
    virtual ~IActivityPvpBotDDA() = default;
    // (count, target factor, speed factor).
    virtual std::tuple<std::int32_t, float, float> GetDynamicParam(ActivityType activityType) = 0;
};

// Settings per activity given at launch (such as "botModel").
using ActivityConfig = std::map<ActivityType, std::map<std::string, Logic::Object>>;

class IActivityQueries {
public:
    virtual ~IActivityQueries() = default;

    // Builds every activity anew, then lets each recompute its state.
    virtual void LaunchActivitySystems(std::shared_ptr<IActivityPvpBotDDA> /*pvpBotDDA*/,
                                       ActivityConfig /*config*/) {}
    // The registered info or system of the type; null when there is none.
    virtual std::shared_ptr<ActivityObject> FindInfo(ActivityType) { return nullptr; }
    virtual std::shared_ptr<ActivityObject> FindSystem(ActivityType) { return nullptr; }
    // The current 28-day cycle.
    virtual std::optional<Data::LoopInfo> GetBiWeeklyWeekInfo() { return std::nullopt; }
    // At the manager, on every info and on every system, in that order.
    virtual void AddActivityAllUpdateCallback(const ActivityUpdateCallback& /*callback*/) {}
    virtual void RemoveActivityAllUpdateCallback(const ActivityUpdateCallback& /*callback*/) {}
    // The configured activities in the order of their rows.
    virtual std::vector<ActivityType> GetAllActivityTypes() { return {}; }

    // An activity's condition for selling a product.
    virtual void RegisterActivityCanBuyCheck(const std::string& /*productId*/,
                                             std::function<bool()> /*check*/) {}
    // Whether the activities let the product be bought now.
    virtual bool CanBuy(const std::string& /*productId*/) { return true; }
    // The player's name in the team user service; empty when there is none.
    virtual std::string GetSelfName() { return {}; }

    static IActivityQueries& Instance();
    // Null puts the silent one back.
    static void SetInstance(std::shared_ptr<IActivityQueries> queries);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated
