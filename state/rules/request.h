#pragma once
// The read side of the player state: values of the tree and the server tables, the revive price,
// the worth of the player's assets, the key-value records of the feature modules and the
// product questions of the shop.
//
//   std::int32_t price = Request::GetRecoverPrice(AssetEnum::bag_spring_1);
//   Request::SetBytes("zur.piggy_bank", bytes);          // marked for the next save, not observed
//   std::string id = Request::GetProductIdFromGroupIdAsync("gem_pack", 0.1f);
//
// Tracked changes go through named actions; the only writes here are the key-value records,
// the run-time free-revive flag and the one-time conversion of old purchase data. Reads before
// the store has started answer their defaults; writes then throw std::logic_error. Main thread
// only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/config/server_config.h"
#include "state/config/server_tables.h"
#include "state/config/user_group.h"
#include "state/rules/durnel_product.h"
#include "state/rules/request_activities.h"
#include "state/store/asset_enum.h"

namespace Corvane::ServerData::Requests {

class Request {
public:
    Request() = delete;

    // The route of the strategy script that picks a group's product.
    static constexpr const char* KIapPickRulesRoute = "pm://pm.iap.strategy/iap_pick_rules.lua";

    // --- activities ---
    // Builds the activities anew (every earlier observer is dropped), then each recomputes.
    static void LaunchActivitySystems(std::shared_ptr<ActivityRelated::IActivityPvpBotDDA> pvpBotDDA,
                                      ActivityRelated::ActivityConfig config);
    // The activity's info or system as T; null when the type has none, and also (logged) when
    // the registered one is not a T.
    template <class T>
    static std::shared_ptr<T> GetInfo(ActivityRelated::ActivityType type) {
        return As<T>(ActivityRelated::IActivityQueries::Instance().FindInfo(type), type, "info");
    }
    template <class T>
    static std::shared_ptr<T> GetSystem(ActivityRelated::ActivityType type) {
        return As<T>(ActivityRelated::IActivityQueries::Instance().FindSystem(type), type, "system");
    }
    static std::optional<ActivityRelated::Data::LoopInfo> GetBiWeeklyWeekInfo();
    static void AddActivityAllUpdateCallback(const ActivityRelated::ActivityUpdateCallback& callback);
    static void RemoveActivityAllUpdateCallback(const ActivityRelated::ActivityUpdateCallback& callback);
    static std::vector<ActivityRelated::ActivityType> GetAllActivityTypes();
    static void RegisterActivityCanBuyCheck(const std::string& productId, std::function<bool()> check);
    // The player's team name, or "You" when there is none.
    static std::string GetPvpActivitySelfDefaultName();

    // --- player state and values ---
    // Today's rewarded-ad count of the asset.
    static std::int32_t GetRewardAdBuyTimes(Actions::AssetEnum assetEnum);
    // Owned counts (and minutes left of timed assets) weighed by the asset table's DDAAssetValue.
    static float GetAllAssetWorth();
    static Config::RawMetaList<Config::ConfigServerUserGroupRawMeta> GetUserGroupRawMetas();
    static Actions::UserGroupEnum GetUserGroupEnum();
    static std::int32_t GetMaxLife();
    static std::int32_t GetLifeRecoverMinute();
    static std::int32_t GetLifeRefillCoinCount();
    static bool GetMusicInitStatus();
    static bool GetSoundInitStatus();
    static bool GetVibrationInitStatus();
    static std::int32_t GetContinuesWinStartLevel();
    // (total cost of all levels, total / current level truncated); (0, 0) without costs.
    static std::pair<std::int32_t, std::int32_t> GetAllLevelCost();
    static std::map<std::int32_t, std::int32_t> GetLevelCostInfo();
    // The coin price of a revive paid with the given bag-spring booster.
    static std::int32_t GetRecoverPrice(Actions::AssetEnum assetEnum);
    // The run-time free-revive flag (not saved).
    static void SetFreeRecover(bool isFree);
    static bool IsFreeRecover();

    // --- key-value records: untracked, unobserved, marked for the next save ---
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetBytes(const std::string& key, const std::string& bytes);
    static std::optional<std::string> GetBytes(const std::string& key);

    // --- products ---
    static std::vector<std::shared_ptr<const ProductRelated::DurnelProduct>> GetAllDurnelProducts();
    static std::vector<std::shared_ptr<ProductRelated::DurnelProductLimitConfig>> GetAllProductLimitConfigs();
    static void RefreshAllLimitConfigTimeSwitch();
    // The group may be sold now and the activities allow the product.
    static bool CanBuyPurchaseProduct(std::string_view groupId, const std::string& productId);
    // (coin price, reward text) of a coin product; (0, "") when there is none (logged).
    static std::pair<std::int32_t, std::string> GetCoinProductInfo(std::string_view propCoinProductId);
    // The product to sell for a group: the strategy script's pick when it answers within
    // `timeout` seconds (0.1 when negative) with a product of that group, else the group's first
    // sellable row; empty when the group has none.
    static std::string GetProductIdFromGroupIdAsync(const std::string& groupId, float timeout);
    // Every purchase in order; old purchase data is converted once first.
    static std::vector<ProductRelated::DurnelProductRecord> GetPurchasedProductRecords();
    // All purchases ever made.
    static std::int64_t GetHistoryUserIapCount();

private:
    template <class T>
    static std::shared_ptr<T> As(const std::shared_ptr<ActivityRelated::ActivityObject>& object,
                                 ActivityRelated::ActivityType type, const char* what) {
        if (!object) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) LogWrongActivityObject(type, what);
        return typed;
    }
    static void LogWrongActivityObject(ActivityRelated::ActivityType type, const char* what);
};

}  // namespace Corvane::ServerData::Requests
