/*
 * Collects the fields shared by the log events into a fresh dictionary on each call.
 * EsCommonFields first sets the game's own values, then merges the ad layer's and the team's
 * dictionaries, and last lets each ICommonField append its entry. The list of timed assets is
 * fixed when BuffHoldTime is built, while the times left, counts and player values are read again
 * on each call.
 */
#include "remote_config/reporter/corvane_es_common_fields.h"

#include <algorithm>
#include <map>
#include <utility>

#include "ads/tile_ad_util.h"
#include "level/session/level_manager.h"
#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/analytics/firebase_initializer.h"
#include "remote_config/reporter/persist_info.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "state/store/user_asset.h"

namespace Corvane::KeyLog {
namespace {

using ServerData::UserAsset;
using ServerData::Actions::AssetEnum;

constexpr std::int32_t kCoin = 100;
// The order here is the order of the entries in the "user_coreplay_items" text.
constexpr std::int32_t kCorePlayItems[] = {508, 502, 506, 503};  // extra_space, undo, propeller, magneto

}  // namespace

namespace CommonFields {

// Keeps the ids of the assets that run by time, in table order. Without a table the list stays
// empty, and so does the reported text.
BuffHoldTime::BuffHoldTime() {
    if (auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerAssetRawMeta>())
        for (const auto& row : *rows)
            if (row && row->Type == Config::AssetType::ByTime) _buffIds.push_back(row->AssetId);
    // The text for no running buff is built once: ids 810 and 801 give "810_0|801_0".
    for (std::int32_t id : _buffIds) {
        if (!_emptyBuffHoldTimeStr.empty()) _emptyBuffHoldTimeStr += '|';
        _emptyBuffHoldTimeStr += std::to_string(id);
        _emptyBuffHoldTimeStr += "_0";
    }
}

void BuffHoldTime::Append(Logic::Dictionary& dictionary) {
    dictionary.Set("buff_hold_time", BuffHoldTimeStr());
}

// Joins id and time left for each timed asset, also for those not running. With 35 left on 801 and
// nothing on 810 the result is "810_0|801_35".
std::string BuffHoldTime::BuffHoldTimeStr() {
    bool anyRunning = false;
    _sb.clear();
    for (std::int32_t id : _buffIds) {
        // A negative remaining time is reported as 0.
        const std::int32_t left =
            std::max(0, UserAsset::GetUnlimitedAssetRemainingTime(static_cast<AssetEnum>(id)));
        if (left >= 1) anyRunning = true;
        if (!_sb.empty()) _sb += '|';
        _sb += std::to_string(id);
        _sb += '_';
        _sb += std::to_string(left);
    }
    return anyRunning ? _sb : _emptyBuffHoldTimeStr;
}

ActivityPve::ActivityPve(Source source) : _source(std::move(source)) {}

void ActivityPve::Append(Logic::Dictionary& dictionary) {
    std::string text = TaskProgressStr();
    if (!text.empty()) dictionary.Set("activity_pve_task_progress", std::move(text));
}

// Activity 7, task 2, requirement 10 and progress 4 give "7_2_10_4". An empty text means no task,
// and Append then leaves the key out.
std::string ActivityPve::TaskProgressStr() {
    // Calling an empty std::function would throw, so a source that was not plugged in counts as no
    // task.
    const std::optional<PveTaskProgress> task = _source ? _source() : std::nullopt;
    if (!task) return {};
    _sb.clear();
    for (std::int32_t part : {task->activityId, task->taskIndex, task->requirement, task->progress}) {
        if (!_sb.empty()) _sb += '_';
        _sb += std::to_string(part);
    }
    return _sb;
}

}  // namespace CommonFields

CorvaneEsCommonFields::CorvaneEsCommonFields(GameFieldSources sources)
    : _teamFields(std::move(sources.teamFields)) {
    _commonFields.push_back(std::make_unique<CommonFields::ActivityPve>(std::move(sources.activityPve)));
    _commonFields.push_back(std::make_unique<CommonFields::BuffHoldTime>());
}

std::string CorvaneEsCommonFields::CorePlayItems() {
    std::string text;
    for (std::int32_t id : kCorePlayItems) {
        if (!text.empty()) text += '|';
        text += std::to_string(id);
        text += '_';
        text += std::to_string(UserAsset::GetAssetCount(static_cast<AssetEnum>(id)));
    }
    return text;
}

Logic::Dictionary CorvaneEsCommonFields::EsCommonFields() {
    Logic::Dictionary fields;
    // May be null; the purchase value and the lives then go out as 0.
    const auto* root = ServerData::Durnel::RootAttr();
    auto& levels = Home::Level::LevelManager::Instance();
    fields.Set("user_level_index", levels.GetCurrentLevelIndex());
    fields.Set("user_iap_ltv", root ? root->iap().iap_ltv() : 0.0f);
    fields.Set("user_coin", UserAsset::GetAssetCount(static_cast<AssetEnum>(kCoin)));
    // -1 stands for unlimited lives, so it cannot be mistaken for a player who has run out, who
    // gets 0.
    std::int32_t life = 0;
    if (root)
        life = root->life().state() == static_cast<std::int32_t>(ServerData::Attributes::LifeState::Unlimited)
                   ? -1
                   : root->life().current_life();
    fields.Set("user_life", life);
    fields.Set("user_iap_count", ServerData::Requests::Request::GetHistoryUserIapCount());
    fields.Set("user_avg_cost", levels.GetUserAvgCost());
    fields.Set("user_group_tag", UserGroupName());
    fields.Set("appsflyer_id", QxLib::appsflyer::AppsFlyerInfo::flyerId());
    fields.Set("app_instance_id", Infrastructure::FirebaseRelated::FirebaseInitializer::GetAppInstanceID());
    fields.Set("user_coreplay_items", CorePlayItems());
    // The ad layer's and the team's fields come as new keys: the game's own above stay.
    const auto addNew = [&fields](const Logic::Dictionary& more) {
        // The first writer of a key wins. The ad layer is merged before the team, so on a shared
        // key the ad layer's value stays.
        for (const auto& entry : more)
            if (!fields.ContainsKey(entry.key)) fields.Set(entry.key, entry.value);
    };
    addNew(Ads::TileAdUtil::GetEsCommonParams());
    if (_teamFields) addNew(_teamFields());
    // These fields write through Set directly, without the check for an existing key.
    for (const auto& field : _commonFields) field->Append(fields);
    return fields;
}

}  // namespace Corvane::KeyLog
