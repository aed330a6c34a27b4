/*
 * Supplies the settings of two purchase events in two different ways. The endless riches config
 * gathers its product ids in the constructor, then answers from that list and from the row its
 * CachedActivityConfig base holds. The piggy bank config keeps no state of its own: its answers
 * come from the activity and entrance rows, the server game values or the shop's product group,
 * looked up again on each call. Where a row or product is missing, optional answers are empty and
 * plain ones such as the icon priority fall back to a fixed value.
 */
#include "modules/configs/offer_configs.h"

#include "shop/iap_manager.h"
#include "state/config/server_config.h"

namespace Corvane::AppBootstrap {

TileZurActivityEndlessRichesInterfaceConfig::TileZurActivityEndlessRichesInterfaceConfig()
    : CachedActivityConfig(KActivityType, Zur::ActivityIconLocation::Top) {
    // Ids are kept in table order without removing duplicates, so a product listed in two rows of
    // the group appears twice. With no matching row the list stays empty.
    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerIapRawMeta>())
        if (row->GroupId == IapGroupId) productIds_.push_back(row->ProductId);
}

std::optional<std::string> TileZurActivityEndlessRichesInterfaceConfig::UiType() const {
    if (!_rawMeta) return std::nullopt;
    return _rawMeta->UiType;
}

bool TileZurActivityPiggyBankInterfaceConfig::LoopSwitch() const {
    return Config::ServerConfig::GameBoolValue("piggy_bank_count_always", false);
}

bool TileZurActivityPiggyBankInterfaceConfig::Enabled() const {
    return IsOpen(ActivityRow(KActivityType).get());
}

Zur::ActivityIconLocation TileZurActivityPiggyBankInterfaceConfig::IconLocation() const {
    return IconLocationOf(EntranceRow(KActivityType).get()).value_or(Zur::ActivityIconLocation::Right);
}

std::int32_t TileZurActivityPiggyBankInterfaceConfig::IconPriority() const {
    auto entrance = EntranceRow(KActivityType);
    return entrance ? entrance->Priority : 7;
}

std::optional<std::string> TileZurActivityPiggyBankInterfaceConfig::UiType() const {
    // The row is held in a local so that the null test and the read of UiType see the same row.
    auto activity = ActivityRow(KActivityType);
    if (!activity) return std::nullopt;
    return activity->UiType;
}

std::vector<std::int32_t> TileZurActivityPiggyBankInterfaceConfig::OpenCounts() const {
    return Config::ServerConfig::GameIntArrayValue("piggy_bank_open_count_more_times");
}

std::vector<std::int32_t> TileZurActivityPiggyBankInterfaceConfig::FullCounts() const {
    return Config::ServerConfig::GameIntArrayValue("piggy_bank_full_count_more_times");
}

std::vector<std::int32_t> TileZurActivityPiggyBankInterfaceConfig::LevelCountCollects() const {
    return Config::ServerConfig::GameIntArrayValue("piggy_bank_level_get_count");
}

// The earlier framework's piggy bank record (`piggy_bank_record`) keeps neither a coin count nor
// a state in the player's tree, so there is nothing to carry over: 0.
std::int32_t TileZurActivityPiggyBankInterfaceConfig::OldNowCoinCount() const {
    return 0;
}

std::int32_t TileZurActivityPiggyBankInterfaceConfig::OldBuyCount() const {
    return 0;
}

std::optional<std::string> TileZurActivityPiggyBankInterfaceConfig::ProductId() const {
    // ProductId, TagId and Price each look the product up separately, so a caller that needs all
    // three to describe one product relies on the group's product staying the same between the
    // calls.
    auto product = Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(KIapGroupId);
    if (!product) return std::nullopt;
    return product->ProductId();
}

std::int32_t TileZurActivityPiggyBankInterfaceConfig::TagId() const {
    auto product = Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(KIapGroupId);
    return product ? product->TagId() : 0;
}

std::optional<std::string> TileZurActivityPiggyBankInterfaceConfig::Price() const {
    auto product = Shop::IAPManager::Instance().GetPurchaseProductFromGroupId(KIapGroupId);
    if (!product) return std::nullopt;
    return product->GetLocalizedPrice();
}

}  // namespace Corvane::AppBootstrap
