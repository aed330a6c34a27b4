// The level actions: entering, winning, losing and reviving a level, and the per-level counters.
#include <stdexcept>
#include <string>

#include "state/config/server_config.h"
#include "state/rules/actions_steps.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/asset_helper.h"

namespace Corvane::ServerData::Actions {

namespace {

using Attributes::LevelState;
using Attributes::LifeState;
using Requests::ActivityRelated::IActivityUpdates;
using Requests::ActivityRelated::LevelBeginModel;
using Requests::ActivityRelated::LevelPassUpdateModel;

IActivityUpdates& Activities() {
    return IActivityUpdates::Instance();
}

// The enum is cast because the state leaf holds an int32, and SetIntLeaf makes it a tracked write.
void SetLevelState(LevelState state) {
    Steps::SetIntLeaf(*Steps::Root().mutable_level(), "state", static_cast<std::int32_t>(state));
}

}  // namespace

// Registration through Steps::RegisterAction gives each method a report scope, so the reports it
// queues go out only when it returns normally. The default for level_pass_with_coin lets a caller
// leave the model out, which is why that method accepts a null object.
void ActionCollection::RegisterLevelActions() {
    Steps::RegisterAction(*this, "increase_tile_strong_guide", &ActionCollection::increase_tile_strong_guide);
    Steps::RegisterAction(*this, "increase_prop_strong_guide", &ActionCollection::increase_prop_strong_guide);
    Steps::RegisterAction(*this, "level_enter", &ActionCollection::level_enter);
    Steps::RegisterAction(*this, "level_jump", &ActionCollection::level_jump);
    Steps::RegisterAction(*this, "level_pass_with_coin", &ActionCollection::level_pass_with_coin,
                          {Logic::Object()});
    Steps::RegisterAction(*this, "level_fail", &ActionCollection::level_fail);
    Steps::RegisterAction(*this, "level_recover", &ActionCollection::level_recover);
    Steps::RegisterAction(*this, "level_pass_premium_reward", &ActionCollection::level_pass_premium_reward);
    Steps::RegisterAction(*this, "reward_ad_try_again_extra_space",
                          &ActionCollection::reward_ad_try_again_extra_space);
}

void ActionCollection::increase_tile_strong_guide() {
    auto& guide = *Steps::Root().mutable_guide();
    // The count is widened to 64 bits before the addition, so at 2147483647 SetIntLeaf refuses the
    // step instead of the sum overflowing.
    Steps::SetIntLeaf(guide, "tile_strong_count", std::int64_t{guide.tile_strong_count()} + 1);
}

void ActionCollection::increase_prop_strong_guide() {
    auto& guide = *Steps::Root().mutable_guide();
    Steps::SetIntLeaf(guide, "prop_strong_count", std::int64_t{guide.prop_strong_count()} + 1);
}

void ActionCollection::level_enter() {
    SetLevelState(LevelState::Playing);
    Activities().UpdateByLevelBegin(LevelBeginModel{});
}

void ActionCollection::level_jump(std::int32_t jumpToLevel) {
    Steps::SetIntLeaf(*Steps::Root().mutable_level(), "current_level", jumpToLevel);
    SetLevelState(LevelState::NotPlayYet);
}

// The model's type is checked before the first write, so a wrong model throws with no leaf
// changed. The raw pointer is borrowed from the by-value parameter and must not be kept past this
// call.
void ActionCollection::level_pass_with_coin(Logic::Object model) {
    const LevelPassUpdateModel* pass = nullptr;
    if (!model.IsNull()) {
        pass = model.As<LevelPassUpdateModel>();
        if (!pass)
            throw std::invalid_argument("level_pass_with_coin: the model is not a LevelPassUpdateModel");
    }
    auto& level = *Steps::Root().mutable_level();
    const std::int32_t streakFrom = Config::ServerConfig::GameIntValue("win_on_first_try_unlocklevel", 0);
    const std::int32_t maxStreak = Config::ServerConfig::GameIntValue("max_continue_win_count", 3);
    // Tests the level just passed, before it is advanced. With a threshold of 10, passing level 9
    // adds nothing and passing level 10 does; with a maximum of 3 the streak goes 1, 2, 3 and
    // stays there.
    if (level.current_level() >= streakFrom && level.continue_win_count() < maxStreak)
        Steps::SetIntLeaf(level, "continue_win_count", std::int64_t{level.continue_win_count()} + 1);
    Steps::SetIntLeaf(level, "current_level", std::int64_t{level.current_level()} + 1);
    SetLevelState(LevelState::NotPlayYet);
    // The activity calls come after the level leaves are written, so a read of the root from there
    // finds the next level. Without a model only the pass update is left out.
    Activities().TryJoinActivities();
    if (pass) Activities().UpdateByLevelPass(*pass);
    Activities().TryUpdateInfo();
}

// Clears the streak whatever the life state. With a maximum of 5, falling from 5 to 4 lives starts
// the clock, while 4 to 3 leaves the running clock alone, as a restart would throw away the time
// already waited.
void ActionCollection::level_fail() {
    auto& root = Steps::Root();
    Steps::SetIntLeaf(*root.mutable_level(), "continue_win_count", 0);
    // Taken once, before a life is spent, so the charge, the triggered action and the report agree
    // on the kind of life used.
    const bool unlimited = root.life().state() == static_cast<std::int32_t>(LifeState::Unlimited);
    AssetEnum spent = AssetEnum::unlimited_life;
    if (!unlimited) {
        spent = AssetEnum::life;
        // The loss happened either way: without a life left there is nothing to take.
        if (root.life().current_life() > 0) Steps::ChangeAssetByCount(AssetEnum::life, -1, "level_fail");
    }
    trigger_action_(unlimited ? "use_life_when_unlimited" : "use_life");
    SetPerLevelLifeCostTimes();
    Steps::ReportUse(spent, 1, "level_fail");
    SetLevelState(LevelState::LevelFailed);
    // Just left a full stock: the recovery clock starts.
    if (root.life().current_life() == Steps::MaxLife() - 1) life_start_recover();
    Activities().UpdateByLevelFail(nullptr);
}

void ActionCollection::level_recover(AssetEnum assetEnum) {
    switch (assetEnum) {
        case AssetEnum::bag_spring:
        case AssetEnum::bag_spring_1:
        case AssetEnum::bag_spring_2:
        case AssetEnum::bag_spring_3:
        case AssetEnum::bag_spring_4: {
            const std::int32_t price = Requests::Request::GetRecoverPrice(assetEnum);
            // Throws on a negative price or too few coins, so the booster below is not granted
            // unpaid.
            Steps::Spend(AssetEnum::coin, price, "_gain_level_recover_prop");
            Steps::ReportUse(AssetEnum::coin, price, "recover");
            break;
        }
        case AssetEnum::bag_spring_ad:
            AddRewardAdBuyTimes(AssetEnum::bag_spring_ad);
            break;
        default:
            break;  // bought beforehand (bag_spring_iap) or free
    }
    // Looked up for every case, including the default. A null result throws, and the report scope
    // then drops a coin report queued above.
    auto booster = Helper::AssetHelper::GetAsset(assetEnum, 1);
    if (!booster)
        throw std::invalid_argument("level_recover: no asset row for " + std::to_string(ToInt(assetEnum)));
    Steps::AddAsset(*booster, "_do_level_recover");
    Steps::ReportGet(assetEnum, 1, "prop");
    // Counted last, so a refused grant is not recorded as a revive.
    SetPerLevelRevive();
}

void ActionCollection::level_pass_premium_reward() {
    AddRewardAdBuyTimes(AssetEnum::coin);
}

void ActionCollection::reward_ad_try_again_extra_space() {
    AddRewardAdBuyTimes(AssetEnum::extra_space);
}

}  // namespace Corvane::ServerData::Actions
