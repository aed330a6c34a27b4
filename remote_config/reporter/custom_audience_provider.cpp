/*
 * Builds the audience list from three places: the preference copies kept by
 * PersistInfoSaveManager, the ad layer's and app's own counters, and the record of the first
 * purchase. The list is built anew on each call, so it is as fresh as those sources.
 */
#include "remote_config/reporter/custom_audience_provider.h"

#include "ads/tile_ad_util.h"
#include "core/platform/qx_f_app_info.h"
#include "remote_config/reporter/persist_info.h"
#include "shop/iap_manager.h"

namespace Corvane::KeyLog {

std::vector<std::pair<std::string, Logic::Object>> CustomAudienceProvider::GetCustomAudience() {
    using Read = PersistInfoReadHelper;
    // Read once and sent under two keys, so "user_level_index" and "level" agree. It is 0 when no
    // copy has been saved.
    const std::int32_t level = Read::GetInt(PersistInfo::UserLevelIndexInt);
    std::vector<std::pair<std::string, Logic::Object>> audience = {
        {"user_group_tag", Logic::Object(Read::GetString(PersistInfo::UserGroupTagString))},
        {"user_level_index", Logic::Object(level)},
        {"level", Logic::Object(level)},
        {"user_iap_count", Logic::Object(Read::GetInt(PersistInfo::UserIapCountInt))},
        {"user_iap_ltv", Logic::Object(Read::GetFloat(PersistInfo::UserIapLtvFloat))},
        {"user_reward_count", Logic::Object(Ads::TileAdUtil::GetUserAdRewardCount())},
        {"user_reward_ltv", Logic::Object(Ads::TileAdUtil::GetUserAdTypeRevenue())},
        {"user_lt", Logic::Object(QxFramework::QxFAppInfo::GetLoginDaysAbsolute())},
    };
    const auto& purchases = Shop::IAPManager::Instance();
    // The three first-purchase keys go in together or not at all, so a player without a saved
    // first purchase is not shown as having bought at level 0.
    if (purchases.IsSavedFirstBuyProduct()) {
        audience.emplace_back("first_iap_level", Logic::Object(purchases.GetLevelWhenFirstBuyProduct()));
        audience.emplace_back("first_iap_lt", Logic::Object(purchases.GetLoginDaysWhenFirstBuyProduct()));
        audience.emplace_back("first_iap_value", Logic::Object(purchases.GetPriceWhenFirstBuyProduct()));
    }
    return audience;
}

}  // namespace Corvane::KeyLog
