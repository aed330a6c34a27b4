// The life actions: the recovery clock, refills, additions and unlimited lives. Lives come back
// one per recovery interval while the stock is below the maximum.
#include <algorithm>
#include <cstdint>
#include <string>

#include "state/config/server_config.h"
#include "state/rules/actions_steps.h"
#include "state/rules/game_actions.h"
#include "state/store/life_values.h"
#include "state/store/user_asset.h"

namespace Corvane::ServerData::Actions {

namespace {

using Attributes::LifeState;

// Hands out the live node, so a reference kept by a caller shows later changes to lives and times;
// code that needs the earlier stock copies it first.
Attributes::life& Life() {
    return *Steps::Root().mutable_life();
}

void SetLifeState(LifeState state) {
    Steps::SetIntLeaf(Life(), "state", static_cast<std::int32_t>(state));
}

// Times are stored as int32 and never negative.
void SetLifeTime(std::string_view attr, std::int64_t seconds) {
    if (seconds < 0)
        throw ActionRefusedException(std::string(attr) + " would be negative: " + std::to_string(seconds));
    Steps::SetIntLeaf(Life(), attr, seconds);
}

// _add_life_and_update_timestamp: whole intervals since the clock started become lives; the
// seconds beyond the last whole interval stay on the clock.
void AddLifeAndUpdateTimestamp(std::int64_t max, std::int64_t interval) {
    // With an interval of 1800, a maximum of 5, a stock of 2 and 4000 seconds elapsed, 2 lives are
    // gained, the clock start moves on by 3600, and both waiting times become 1400, since only one
    // life is still missing.
    auto& life = Life();
    const std::int64_t stock = life.current_life();
    const std::int64_t elapsed = Steps::Now() - life.recover_start_timestamp();
    // A system clock that stands still or was set back changes nothing here.
    if (elapsed <= 0) return;
    const std::int64_t gained = interval > 0 ? elapsed / interval : 0;
    const std::int64_t newStock = std::min(stock + gained, max);
    Steps::SetLives(newStock, "_add_life_and_update_timestamp");
    // Capped by the room there was before SetLives, which is why stock is a copy. From 4 of 5 with
    // 9000 seconds elapsed and an interval of 1800, 5 intervals have passed but the clock start
    // moves by one, 1800.
    const std::int64_t added = std::min(gained, max - stock);
    SetLifeTime("recover_start_timestamp", life.recover_start_timestamp() + added * interval);
    if (interval <= 0) {
        // No interval: no life ever comes back, so there is nothing to wait for.
        SetLifeTime("next_autorefill_waiting_second", 0);
        SetLifeTime("fullfill_waiting_second", 0);
    } else if (newStock < max) {
        // Below the maximum, gained is the uncapped quotient, so this lies between 1 and interval.
        // The full wait adds one whole interval for each further missing life.
        const std::int64_t next = interval + gained * interval - elapsed;
        SetLifeTime("next_autorefill_waiting_second", next);
        SetLifeTime("fullfill_waiting_second", next + (max - newStock - 1) * interval);
    } else {
        SetLifeTime("next_autorefill_waiting_second", interval);
        SetLifeTime("fullfill_waiting_second", 0);
    }
}

// _update_life_state
void UpdateLifeState(std::int32_t max) {
    // An unlimited period is ended by super_life_end, not by the size of the stock.
    if (Life().state() == static_cast<std::int32_t>(LifeState::Unlimited)) return;
    SetLifeState(Life().current_life() != max ? LifeState::NotFull : LifeState::Full);
}

}  // namespace

void ActionCollection::RegisterLifeActions() {
    Steps::RegisterAction(*this, "super_life_end", &ActionCollection::super_life_end);
    Steps::RegisterAction(*this, "life_refill", &ActionCollection::life_refill);
    Steps::RegisterAction(*this, "life_start_recover", &ActionCollection::life_start_recover);
    Steps::RegisterAction(*this, "life_sync", &ActionCollection::life_sync);
    Steps::RegisterAction(*this, "life_refill_without_cost", &ActionCollection::life_refill_without_cost);
    Steps::RegisterAction(*this, "life_add_without_cost", &ActionCollection::life_add_without_cost,
                          {Logic::Object("")});
    Steps::RegisterAction(*this, "iap_banner_buy_life", &ActionCollection::iap_banner_buy_life);
    Steps::RegisterAction(*this, "reward_ad_buy_life", &ActionCollection::reward_ad_buy_life);
    Steps::RegisterAction(*this, "use_asset", &ActionCollection::use_asset);
}

void ActionCollection::life_start_recover() {
    // life_sync takes a nonzero start as a running clock and 0 as none.
    SetLifeTime("recover_start_timestamp", Steps::Now());
    SetLifeTime("next_autorefill_waiting_second", Steps::RecoverSeconds());
    SetLifeState(LifeState::NotFull);
}

void ActionCollection::life_sync() {
    auto& life = Life();
    const std::int32_t max = Steps::MaxLife();
    // Without a running clock the missing lives could not come back with time, so the stock is
    // filled at once.
    if (life.current_life() != max && life.recover_start_timestamp() == 0) {
        Steps::SetLives(max, "life_sync");
        SetLifeTime("fullfill_waiting_second", 0);
        return;
    }
    if (life.current_life() > max) {
        // The maximum was lowered.
        Steps::SetLives(max, "life_sync");
        SetLifeTime("recover_start_timestamp", 0);
        SetLifeTime("next_autorefill_waiting_second", 0);
        SetLifeTime("fullfill_waiting_second", 0);
    }
    // Reads the stock again through the live reference, so one just lowered to the maximum also
    // stops here, before any clock arithmetic.
    if (life.current_life() == max) {
        SetLifeTime("fullfill_waiting_second", 0);
        return;
    }
    // From here on the stock is below the maximum. The state is refreshed after lives are added
    // because it is judged by the new stock.
    if (life.recover_start_timestamp() != 0) {
        AddLifeAndUpdateTimestamp(max, Steps::RecoverSeconds());
        UpdateLifeState(max);
    }
}

void ActionCollection::life_refill() {
    const std::int32_t stock = Life().current_life();
    const std::int32_t max = Steps::MaxLife();
    if (stock == max) return;
    const std::int32_t price = LifeValues::RefillCoinCount();
    // Paid before the lives are set, so a refused payment leaves the stock alone. The later report
    // uses the stock copied earlier: filling 2 of 5 reports 3.
    Steps::Spend(AssetEnum::coin, price, "life_refill");
    Steps::SetLives(max, "life_refill");
    Steps::ReportUse(AssetEnum::coin, price, "life");
    Steps::ReportGet(AssetEnum::life, std::int64_t{max} - stock, "life");
}

void ActionCollection::life_refill_without_cost() {
    const std::int32_t max = Steps::MaxLife();
    if (Life().current_life() != max) Steps::SetLives(max, "life_refill_without_cost");
}

void ActionCollection::life_add_without_cost(std::int32_t life, std::string reason) {
    const std::int64_t stock = Life().current_life();
    const std::int64_t max = Steps::MaxLife();
    if (stock >= max) return;
    // Limited to the free room: 3 lives offered at 4 of 5 add and report 1.
    const std::int64_t add = std::min<std::int64_t>(life, max - stock);
    Steps::ChangeAssetByCount(AssetEnum::life, add, reason);
    Steps::ReportGet(AssetEnum::life, add, reason);
}

void ActionCollection::iap_banner_buy_life() {
    const std::int32_t stock = Life().current_life();
    const std::int32_t max = Steps::MaxLife();
    if (stock == max) return;
    Steps::SetLives(max, "iap_banner_buy_life");
    Steps::ReportGet(AssetEnum::life, std::int64_t{max} - stock, "banner_no_life");
}

void ActionCollection::reward_ad_buy_life() {
    // At a full stock the ad is neither rewarded nor counted.
    if (Life().current_life() == Steps::MaxLife()) return;
    const std::int32_t lives = Config::ServerConfig::GameIntValue("reward_buy_life_num", 3);
    Steps::ChangeAssetByCount(AssetEnum::life, lives, "reward_ad_buy_life");
    AddRewardAdBuyTimes(AssetEnum::life);
    Steps::ReportGet(AssetEnum::life, lives, "reward_buy_life");
}

// A call before the end time changes nothing, so it can be repeated until the period is over. The
// state then becomes Full because use_asset fills the stock at the start and level_fail takes no
// life while the state is Unlimited.
void ActionCollection::super_life_end() {
    // Only a running unlimited period ends; any other state is the recovery clock's.
    if (Life().state() != static_cast<std::int32_t>(LifeState::Unlimited)) return;
    if (Steps::Now() >= Life().unlimited_end_timestamp()) SetLifeState(LifeState::Full);
}

void ActionCollection::use_asset(std::int32_t assetId, std::int32_t value) {
    if (assetId != ToInt(AssetEnum::unlimited_life)) return;
    const std::int32_t max = Steps::MaxLife();
    if (Life().current_life() != max) Steps::SetLives(max, "_start_unlimited_life");
    const std::int64_t now = Steps::Now();
    // Extends a period that is still running, and counts from now when the old end has passed.
    // With 600 seconds left, 30 minutes give 2400; minus 15 minutes would give -300 and is
    // refused.
    const std::int64_t left =
        std::max<std::int64_t>(std::int64_t{Life().unlimited_end_timestamp()} - now, 0) +
        std::int64_t{value} * KSecondInMinute;
    if (left < 0)
        throw ActionRefusedException("unlimited lives: less time left than " + std::to_string(-value) +
                                     " minutes");
    SetLifeState(LifeState::Unlimited);
    SetLifeTime("unlimited_end_timestamp", now + left);
}

}  // namespace Corvane::ServerData::Actions
