/*
 * Turns the purchase and shop tables into product and limit-rule lists, and decides from them and
 * the player state whether a group may be sold. Both lists live in one singleton and fill at the
 * first request, so lookups share the same objects. A sale check finds the group's limit rule,
 * then tests its switch, the player's level, the lifetime count and last the time window.
 * Purchases are stored by product id, so group totals look up each stored product to learn its
 * group.
 */
#include "state/rules/durnel_product.h"

#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "core/pattern/singleton.h"
#include "state/config/server_config.h"
#include "state/rules/durnel_product_iap_helper.h"
#include "state/rules/reward_helper.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Requests::ProductRelated {

namespace {

using Basic::Log::LogManager;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;
namespace LogModules = Basic::Log::Interface::LogModules;

// The two lists of the controller; a singleton so that tests start with none.
class ProductLists : public QxLib::Basic::Pattern::Singleton<ProductLists> {
public:
    // Kept apart from the list, because an empty product list can also be the finished result of a
    // build.
    bool ProductsBuilt = false;
    std::vector<std::shared_ptr<const DurnelProduct>> Products;
    // Shared and mutable, unlike the products: a refresh of the time switches acts on these
    // objects, so callers holding an earlier copy of the list see it too.
    std::vector<std::shared_ptr<DurnelProductLimitConfig>> LimitConfigs;
};

void LogMissingProduct(std::string_view productId) {
    LogManager::LogFatal("IAP-Error: productId " + std::string(productId) + " not found", nullptr,
                         LogModules::Durnel, FatalLevel::P1);
}

// Without a player state the level counts as 1, so a group whose start level is 1 or less still
// passes the level rule.
std::int32_t CurrentLevel() {
    const Attributes::RootAttr* root = Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

void BuildProducts(ProductLists& lists) {
    // Set before the rows are read: when the table is missing, the list stays empty and later
    // calls do not try again.
    lists.ProductsBuilt = true;
    auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerIapRawMeta>();
    if (!rows) return;
    for (const auto& row : *rows) {
        auto product = std::make_shared<DurnelProduct>();
        product->ProductId = row->ProductId;
        product->GroupId = row->GroupId;
        // The table's number is cast as it stands. A number other than GiveReward's skips the
        // branch below and leaves the product without a reward.
        product->Type = static_cast<DurnelProduct::IapType>(row->IapType);
        if (product->Type == DurnelProduct::IapType::GiveReward) {
            // A reward text that does not read sells nothing: never the parser's fallback coins.
            std::string why;
            product->Reward2 = Helper::RewardHelper::TryParseReward(row->AssetListStr, &why);
            // The failure is logged and the product still joins the list with an empty reward, so
            // past purchases of it can be matched to their group.
            if (!product->Reward2)
                LogManager::LogFatal("IAP-Error: productId " + row->ProductId + " bad reward text [" +
                                         row->AssetListStr + "]: " + why,
                                     nullptr, LogModules::Durnel, FatalLevel::P1);
        }
        product->BuyPrice = row->BuyPrice;
        product->TagId = row->TagID;
        lists.Products.push_back(std::move(product));
    }
}

}  // namespace

std::shared_ptr<DurnelProductLimitConfig> DurnelProductLimitConfig::FromServerConfig(
    const Config::ConfigServerShopRawMeta& row) {
    // The window comes first because the configuration has no default constructor and takes the
    // finished window by move.
    ProductRelated::TimeSwitch window(row.GroupId, row.StartTime, row.Duration, row.DurationCount,
                                      row.ResetCd);
    auto config = std::make_shared<DurnelProductLimitConfig>(std::move(window));
    config->GroupId = row.GroupId;
    config->GroupSwitch = row.Switch;
    config->StartLevel = row.StartLevel;
    config->LtLimitCount = row.LtCount;
    return config;
}

std::vector<std::shared_ptr<const DurnelProduct>> DurnelProductController::GetAllDurnelProducts() {
    auto& lists = ProductLists::Instance();
    if (!lists.ProductsBuilt) BuildProducts(lists);
    return lists.Products;
}

std::shared_ptr<const DurnelProduct> DurnelProductController::FindDurnelProduct(std::string_view productId) {
    auto& lists = ProductLists::Instance();
    if (!lists.ProductsBuilt) BuildProducts(lists);
    for (const auto& product : lists.Products)
        if (product->ProductId == productId) return product;
    return nullptr;
}

// A group without a rule arrives as null, which LimitConfigAvailable answers with false.
bool DurnelProductController::CanBuyProduct(std::string_view groupId) {
    return LimitConfigAvailable(FindGroupIdLimitConfig(groupId).get());
}

std::vector<std::shared_ptr<DurnelProductLimitConfig>>
DurnelProductController::GetDurnelProductLimitConfigs() {
    auto& lists = ProductLists::Instance();
    // Emptiness serves as the "not built" mark here, so with a missing or empty table the next
    // call reads it again. Once filled, the list is kept.
    if (lists.LimitConfigs.empty()) {
        if (auto rows = Config::ServerConfig::GetRawMetas<Config::ConfigServerShopRawMeta>())
            for (const auto& row : *rows)
                lists.LimitConfigs.push_back(DurnelProductLimitConfig::FromServerConfig(*row));
    }
    return lists.LimitConfigs;
}

void DurnelProductController::RefreshAllGroupLimitTimeSwitch() {
    for (const auto& config : GetDurnelProductLimitConfigs()) config->TimeSwitch.TryRefreshSwitch();
}

std::vector<std::string> DurnelProductController::GetGroupBuyTimes(std::string_view groupId) {
    std::vector<std::string> times;
    const Attributes::RootAttr* root = Durnel::RootAttr();
    if (groupId.empty() || !root) return times;
    for (const auto& entry : root->iap().products_buy_times()) {
        const std::string productId =
            Helper::IAPHelper::GetProductIdFromProductsBuyTimesSavedKey(entry.key());
        // Keys without the purchase-time prefix are passed over silently, while a well-formed key
        // of an unknown product is logged below.
        if (productId.empty()) continue;
        auto product = FindDurnelProduct(productId);
        if (!product) {
            LogMissingProduct(productId);
            continue;
        }
        if (product->GroupId != groupId) continue;
        times.insert(times.end(), entry.value().begin(), entry.value().end());
    }
    return times;
}

std::string DurnelProductController::GetGroupIdShowUIType(std::string_view groupId) {
    return Helper::IAPHelper::GetGroupIDShowUIType(groupId);
}

std::shared_ptr<DurnelProductLimitConfig> DurnelProductController::FindGroupIdLimitConfig(
    std::string_view groupId) {
    for (const auto& config : GetDurnelProductLimitConfigs())
        if (config->GroupId == groupId) return config;
    return nullptr;
}

bool DurnelProductController::LimitConfigAvailable(const DurnelProductLimitConfig* config) {
    if (!config || !config->GroupSwitch) return false;
    if (CurrentLevel() < config->StartLevel) return false;
    // A limit of 0 or less means no lifetime limit. With a limit of 3, counts of 0 to 2 pass and a
    // count of 3 refuses the sale.
    if (config->LtLimitCount > 0 && GetGroupBuyCount(config->GroupId) >= config->LtLimitCount) return false;
    return config->TimeSwitch.CanBuy();
}

// Sums in 64 bits over the purchase counts. The product is looked up before the groups are
// compared, so an unknown product is logged whichever group was asked for.
std::int64_t DurnelProductController::GetGroupBuyCount(std::string_view groupId) {
    const Attributes::RootAttr* root = Durnel::RootAttr();
    if (!root) return 0;
    std::int64_t count = 0;
    for (const auto& [productId, times] : root->iap().products_count()) {
        auto product = FindDurnelProduct(productId);
        if (!product) {
            LogMissingProduct(productId);
            continue;
        }
        if (product->GroupId == groupId) count += times;
    }
    return count;
}

}  // namespace Corvane::ServerData::Requests::ProductRelated
