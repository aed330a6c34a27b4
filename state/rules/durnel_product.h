#pragma once
// The shop's products as the server tables define them, and the rules that decide whether a
// product group may be sold now.
//
//   auto product = DurnelProductController::FindDurnelProduct("gem_1");   // null when undefined
//   if (DurnelProductController::CanBuyProduct(product->GroupId)) ...
//   DurnelProductController::RefreshAllGroupLimitTimeSwitch();              // after a purchase
//
// Products come from "config_server_iap", group rules from "config_server_shop"; both lists are
// built once, at their first use, and kept. A group may be sold when its switch is on, the
// player has reached its start level, its lifetime limit is not used up and its time window is
// open with purchases left (TimeSwitch). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/platform/date_time_utils.h"
#include "state/config/server_tables.h"
#include "state/rules/reward2.h"
#include "state/rules/time_switch.h"

namespace Corvane::ServerData::Requests::ProductRelated {

// One purchasable product.
class DurnelProduct {
public:
    enum class IapType : std::int32_t { Undefined = 0, GiveReward = 1, UnlockFunction = 2 };

    std::string ProductId;
    std::string GroupId;
    IapType Type = IapType::Undefined;
    // What the purchase grants; GiveReward products only.
    std::optional<Model::Reward2> Reward2;
    float BuyPrice = 0;
    std::int32_t TagId = 0;
};

// A past purchase as the shop sees it.
struct DurnelProductRecord {
    std::string ProductId;
    float BuyPrice = 0;
    // The time of the purchase; the default date-time when its stored text does not read.
    QxFramework::DateTime DateTime;
    std::string GroupId;
};

// The sale rules of one product group.
class DurnelProductLimitConfig {
public:
    std::string GroupId;
    bool GroupSwitch = false;
    std::int32_t StartLevel = 0;
    std::int32_t LtLimitCount = 0;
    ProductRelated::TimeSwitch TimeSwitch;

    explicit DurnelProductLimitConfig(ProductRelated::TimeSwitch timeSwitch)
        : TimeSwitch(std::move(timeSwitch)) {}

    static std::shared_ptr<DurnelProductLimitConfig> FromServerConfig(
        const Config::ConfigServerShopRawMeta& row);
};

class DurnelProductController {
public:
    DurnelProductController() = delete;

    // Every "config_server_iap" row as a product, in table order.
    static std::vector<std::shared_ptr<const DurnelProduct>> GetAllDurnelProducts();
    // The first product of that id; null when there is none.
    static std::shared_ptr<const DurnelProduct> FindDurnelProduct(std::string_view productId);
    // Whether the group may be sold now; false for a group without a shop row.
    static bool CanBuyProduct(std::string_view groupId);
    // One configuration per "config_server_shop" row, in table order; built when empty.
    static std::vector<std::shared_ptr<DurnelProductLimitConfig>> GetDurnelProductLimitConfigs();
    static void RefreshAllGroupLimitTimeSwitch();
    // The purchase time texts of the group's products; empty for an empty group id.
    static std::vector<std::string> GetGroupBuyTimes(std::string_view groupId);
    static std::string GetGroupIdShowUIType(std::string_view groupId);

private:
    static std::shared_ptr<DurnelProductLimitConfig> FindGroupIdLimitConfig(std::string_view groupId);
    static bool LimitConfigAvailable(const DurnelProductLimitConfig* config);
    // The lifetime purchases of the group's products.
    static std::int64_t GetGroupBuyCount(std::string_view groupId);
};

}  // namespace Corvane::ServerData::Requests::ProductRelated
