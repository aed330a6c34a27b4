/*
 * Sets up a shop that tests control through plain fields and table texts. Tables installs a table
 * source, a value interceptor and a fake shop as the global ones, and removes the latter two when
 * it is destroyed. SetRows turns short row descriptions into the client and server tables and adds
 * a matching product per row, so code that reads the tables and then asks the shop for a group
 * finds both. A Tables object must exist before the code under test runs, and creating one resets
 * the singletons.
 */
#pragma once
// A shop over fake products: the client and server shop tables as texts, the products of each
// group, the player's dearest purchase and the client values the list reads.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/pattern/singleton_registry.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "state/config/game_value.h"
#include "state/config/server_config.h"

namespace ShopFixture {

// The id, group and price are fixed at construction, while the public fields may be changed at any
// time. The getters read them on each call, so a change is seen by code that already holds the
// product.
class Product final : public Corvane::Shop::PurchaseProduct {
public:
    Product(std::string id, std::string group, float price)
        : id_(std::move(id)), group_(std::move(group)), price_(price) {}
    std::string ProductId() const override { return id_; }
    std::string GroupId() const override { return group_; }
    std::int32_t TagId() const override { return tagId; }
    // std::to_string writes six decimals, so a price of 2.99 reads "$ 2.990000". Tests should
    // compare with this method's result rather than a hand-written price.
    std::string GetLocalizedPrice() const override { return "$ " + std::to_string(price_); }
    bool CanBuy() const override { return canBuy; }
    float GetPrice() const override { return price_; }
    const std::optional<Corvane::ServerData::Model::Reward2>& GetReward() const override { return reward; }
    Corvane::ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum GetTimerState() const override {
        return timerState;
    }
    // Ignores the time passed in. The remaining time does not run down by itself; a test moves it
    // by setting `remain`.
    double GetTimerRemainTime(const QxFramework::DateTime&) const override { return remain; }

    std::int32_t tagId = 0;
    Corvane::ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum timerState =
        Corvane::ServerData::Requests::ProductRelated::TimeSwitch::TimerStateEnum::None;
    double remain = 0;
    bool canBuy = true;
    std::optional<Corvane::ServerData::Model::Reward2> reward;

private:
    std::string id_, group_;
    float price_;
};

class Shop final : public Corvane::Shop::IAPManager {
public:
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    // Counts the request before looking the group up, so `asked` also has entries for unknown
    // groups, which return null.
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        ++asked[groupId];
        auto found = products.find(groupId);
        return found == products.end() ? nullptr : found->second;
    }
    float MostExpensivePriceInPurchasedProduct() const override { return purchased; }

    std::map<std::string, std::shared_ptr<Product>> products;
    std::map<std::string, int> asked;
    float purchased = 0;
};

// Answers config lookups from a map that is read on each call, so a test can add values after the
// interceptor is registered. A key that is not in the map gives nullopt.
class Values : public Corvane::Config::IGameConfigInterceptor {
public:
    std::int32_t GetPriority() override { return 0; }
    std::optional<Corvane::Config::GameValue> GetConfigValue(std::string_view key) override {
        // The map is keyed by std::string and its default comparison takes no string_view, hence
        // the copy.
        auto found = values.find(std::string(key));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    std::map<std::string, Corvane::Config::GameValue> values;
};

// Ties the global shop setup to a scope; two of these alive at once would replace each other's
// shop.
struct Tables {
    Tables() {
        // The reset comes first, because done later it could wipe out what the next lines install.
        // The default member values, such as `shop`, already exist when this body runs.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        source = Corvane::Config::CsvTableSource::Install();
        Corvane::Config::ClientConfig::RegisterGameConfigInterceptor(values);
        Corvane::Shop::IAPManager::SetInstance(shop);
    }
    ~Tables() {
        // Unregisters the same object that the constructor registered, so `values` must not be
        // pointed at another one in between.
        Corvane::Config::ClientConfig::UnRegisterGameConfigInterceptor(values);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
    }
    // Rows of "GroupId,Priority,TagType,CountdownType,RecommendType,UiType,price".
    struct Row {
        std::string group;
        int priority;
        std::string recommend;
        float price;
        // The defaults let a test give just the first four fields and get a row without a tag or a
        // countdown.
        std::string uiType = "shop_coin_general_new";
        int tagType = 0;
        int countdown = 0;
    };
    // Replaces both table texts as a whole, so rows from an earlier call are gone. Products are
    // only added or replaced: a group missing from the new rows keeps its product in the map.
    void SetRows(const std::vector<Row>& rows) {
        std::string client =
            "GroupId,Priority,UiType,TagType,CountdownType,Title,RecommendType\n"
            "string,int,int,int,int,int,enum\n-,-,-,-,-,-,-\n";
        std::string server =
            "GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,IapUiType,"
            "ProductIdPickRules\nstring,bool,int,int,string,int,int,int,string,string\n-,-,-,-,-,-,-,-,-,-\n";
        for (const auto& row : rows) {
            // The order of the values must match the header above. The client's UiType column is a
            // fixed 1; the row's uiType goes into the server's IapUiType column instead. A row
            // {"g", 1, "Normal", 1.0f} becomes "g,1,1,0,0,2,Normal".
            client += row.group + "," + std::to_string(row.priority) + ",1," + std::to_string(row.tagType) +
                      "," + std::to_string(row.countdown) + ",2," + row.recommend + "\n";
            server += row.group + ",T,1,0,20240101,0,0,0," + row.uiType + "," + row.group + "_p\n";
            // The product id matches the "_p" id written to the server table just above; the two
            // have to change together.
            shop->products[row.group] = std::make_shared<Product>(row.group + "_p", row.group, row.price);
        }
        source->SetTableText("config_client_shop_u0_0", client);
        source->SetTableText("config_server_shop", server);
    }

    // Null until the constructor body installs the source, unlike the two members below, which are
    // created in place.
    std::shared_ptr<Corvane::Config::CsvTableSource> source;
    std::shared_ptr<Values> values = std::make_shared<Values>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
};

}  // namespace ShopFixture
