/*
 * Answers the difficulty module's questions by passing each one to its source: client config,
 * level manager, winning streak, requests, assets or the activity system. A remote value is read
 * by key together with a fallback. UserGroup also steers the two tables: DdaParams and
 * DdaThresholds compare it with the group stored beside their rows and rebuild when it differs.
 */
#include "level/difficulty/module/zur_dda_config.h"

#include <algorithm>

#include "activities/activity_zur_helper.h"
#include "level/pregame/winning_streak_manager.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "state/store/user_asset.h"

namespace ZurLevelDda::Config {
namespace {

constexpr std::int32_t kLavaQuestActivityId = 13;

using Corvane::Config::ClientConfig;
using Corvane::Home::Level::LevelManager;
using Corvane::ServerData::Actions::UserGroupEnum;

}  // namespace

bool ZurDdaConfig::DdaSwitch() const {
    return ClientConfig::GameBoolValue("level_dda_switch", false);
}

// Works together with DdaSwitch: levels of type 1 and 2 take the new selection when both are on.
bool ZurDdaConfig::DdaSwitchHard() const {
    return ClientConfig::GameBoolValue("level_dda_switch_hard", false);
}

bool ZurDdaConfig::DdaSwitchNormal() const {
    return ClientConfig::GameBoolValue("level_dda_switch_normal", false);
}

std::int32_t ZurDdaConfig::LastNLevelCost() const {
    return ClientConfig::GameIntValue("level_dda_cost_last_n", 0);
}

// 0 takes the matching row's DDAParam itself; 1 adds its DdaParamDelta to the previous base, so 4
// with -2 gives 2.
std::int32_t ZurDdaConfig::DdaStrategyNormal() const {
    return ClientConfig::GameIntValue("level_dda_strategy_normal", 0);
}

std::int32_t ZurDdaConfig::DdaStrategyHard() const {
    return ClientConfig::GameIntValue("level_dda_strategy_hard", 0);
}

// Base variant when no row matches or the level has no threshold row. Bases count from 1 and
// indexes from 0, so 5 becomes index 4.
std::int32_t ZurDdaConfig::DefaultDupPara() const {
    return ClientConfig::GameIntValue("level_dda_default_dup_para", 5);
}

std::int32_t ZurDdaConfig::IapProtectDuration() const {
    return ClientConfig::GameIntValue("level_dda_iap_protect_druation", 30);
}

// Counted from the purchase level itself: bought at level 10, a value of 10 protects levels 10 to
// 19.
std::int32_t ZurDdaConfig::IapProtectLevel() const {
    return ClientConfig::GameIntValue("level_dda_iap_protect_level", 10);
}

float ZurDdaConfig::IapProtectWeight() const {
    return ClientConfig::GameFloatValue("level_dda_iap_protect_weight", 1);
}

float ZurDdaConfig::DoubleBuffWeight() const {
    return ClientConfig::GameFloatValue("level_dda_double_buff_weight", 1);
}

float ZurDdaConfig::DoublePropWeight() const {
    return ClientConfig::GameFloatValue("level_dda_double_prop_weight", 1);
}

float ZurDdaConfig::SpaceBuffWeight() const {
    return ClientConfig::GameFloatValue("level_dda_space_buffer_weight", 1);
}

float ZurDdaConfig::LifeBuffWeight() const {
    return ClientConfig::GameFloatValue("level_dda_life_buffer_weight", 1);
}

// Weights split by "|" and picked by ViziReruvProgress counted from 0: progress 1 in "0.5|1|2"
// gives 1.
std::string ZurDdaConfig::ViziReruvWeight() const {
    return ClientConfig::GameStringValue("level_dda_vizireruv_weight", "");
}

std::vector<ZurLevelDdaInterface::LevelDdaParam> ZurDdaConfig::DdaParams() {
    const std::string group = UserGroup();
    // userGroup holds nothing until the first read, so no group equals it and the table gets
    // built. The group is compared and not the rows, so a table that came out empty is kept too.
    if (params_.userGroup == group) return params_.rows;
    std::vector<ZurLevelDdaInterface::LevelDdaParam> rows;
    // Row order is kept, as the first matching row wins the lookup.
    for (const auto& row : *ClientConfig::GetRawMetas<Corvane::Config::ConfigClientLevelDdaParamRawMeta>())
        rows.push_back({row->ID, row->LevelType, row->IapStatus, row->CurrentAsset, row->LastLevelCost,
                        row->WinningStreak, row->Buffer, row->DDAParam, row->DdaParamDelta});
    params_ = {group, std::move(rows)};
    return params_.rows;
}

std::vector<ZurLevelDdaInterface::LevelDdaThreshold> ZurDdaConfig::DdaThresholds() {
    const std::string group = UserGroup();
    if (thresholds_.userGroup == group) return thresholds_.rows;
    std::vector<ZurLevelDdaInterface::LevelDdaThreshold> rows;
    for (const auto& row :
         *ClientConfig::GetRawMetas<Corvane::Config::ConfigClientLevelDdaThresholdRawMeta>())
        rows.push_back({row->ID, row->StartLevel, row->CurrentAsset, row->LastLevelCost, row->WinningStreak,
                        row->Buffer});
    // The row in force is the last one started: with starts 1, 50 and 100, level 75 takes the 50
    // row. The stable sort leaves rows with equal StartLevel in table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.StartLevel < b.StartLevel; });
    thresholds_ = {group, std::move(rows)};
    return thresholds_.rows;
}

std::int32_t ZurDdaConfig::CurrentLevelIndex() const {
    return LevelManager::Instance().GetCurrentLevelIndex();
}

std::int32_t ZurDdaConfig::CurrentLevelIndexFromZero() const {
    return LevelManager::Instance().GetCurrentLevelIndexFromZero();
}

std::int32_t ZurDdaConfig::PlayCount() const {
    return LevelManager::Instance().GetPlayCount();
}

std::int32_t ZurDdaConfig::WinningStreak() const {
    return Corvane::Home::PreGame::Data::WinningStreakManager::Instance().GetLevelWinningStreak();
}

// The purchase records come with the shop's; until then a player who never bought anything.

ZurLevelDdaInterface::DateTime ZurDdaConfig::LatestIapPurchaseTime() const {
    return ZurLevelDdaInterface::DateTime::min();
}

std::int32_t ZurDdaConfig::LatestIapPurchaseLevel() const {
    return ZurLevelDdaInterface::ZurLevelDdaInterfaceConfigValues::NoPurchaseLevel;
}

// The group the configuration tables read their variants by: the player's "usergroup.tag".
std::string ZurDdaConfig::UserGroup() const {
    switch (ClientConfig::Instance().GetCurGroupEnum()) {
        case UserGroupEnum::u1_0:
            return "u1_0";
        case UserGroupEnum::u2_0:
            return "u2_0";
        case UserGroupEnum::u0_2:
            return "u0_2";
        default:
            // Also taken by any enum value without a case above. A new group needs its own case,
            // or it would share this name and with it the rows already kept.
            return "u0_0";
    }
}

float ZurDdaConfig::AllAssetWorth() const {
    return Corvane::ServerData::Requests::Request::GetAllAssetWorth();
}

std::pair<std::int32_t, std::int32_t> ZurDdaConfig::AllLevelCost() const {
    return Corvane::ServerData::Requests::Request::GetAllLevelCost();
}

std::map<std::int32_t, std::int32_t> ZurDdaConfig::LevelCostInfo() const {
    return Corvane::ServerData::Requests::Request::GetLevelCostInfo();
}

// The seen steps of a running lava race; -1 outside a race.
std::int32_t ZurDdaConfig::ViziReruvProgress() const {
    auto system = Corvane::Activities::ActivityZurHelper::GetSystem(kLavaQuestActivityId);
    // The null check has to come first, as the other two calls go through the pointer. -1 picks no
    // weight, so the race then adds 0 to the buff weight.
    if (!system || !system->CanShowRetainIcon() || !system->HasDetailData()) return -1;
    return system->GetCurrentProgress().first;
}

bool ZurDdaConfig::IsBuffActive(std::int32_t asset) {
    const auto id = static_cast<Corvane::ServerData::Actions::AssetEnum>(asset);
    // Unlimited time counts even at a count of 0.
    return Corvane::ServerData::UserAsset::GetAssetCount(id) >= 1 ||
           Corvane::ServerData::UserAsset::GetUnlimitedAssetRemainingTime(id) > 0;
}

}  // namespace ZurLevelDda::Config
