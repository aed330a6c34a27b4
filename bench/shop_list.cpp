// Building the shop's list: the shipped client shop table with a pick script that answers at once,
// and 30 groups whose pick script does not answer within its 0.1 s wait (each group's lookup then
// waits the whole 0.1 s and falls back to the table's first product).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/component/router.h"
#include "core/logic/value.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "shop/iap_manager.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "state/config/csv_table_source.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"

namespace {

namespace fs = std::filesystem;

// Times GetCellMetas, which builds the shop's cells, once over the shipped tables and once over 30
// made-up groups. A group's product is found through the installed PickingShop, which sends the
// group to the "iap_pick_rules" route and turns the id it gets back into a Product priced from the
// server table. Fixture sets up the tables, the route and the shop, and its flag decides whether
// the route answers at once or never. These are process-wide, so a Fixture must outlive the
// creator's calls, and two must not overlap.
fs::path ContentTables() {
    // The variable counts only if its folder really contains config_tables; otherwise it is
    // ignored and the path below is used.
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR"))
        if (fs::exists(fs::path(dir) / "config_tables")) return fs::path(dir) / "config_tables";
    // Two steps up from this source file, as the compiler was given its path:
    // "bench/shop_list.cpp" leads to "content/config_tables", which then depends on the working
    // directory.
    return fs::path(__FILE__).parent_path().parent_path() / "content" / "config_tables";
}

// Holds fixed values and a constant price label, so formatting a price adds nothing to the
// measured time.
class Product final : public Corvane::Shop::PurchaseProduct {
public:
    Product(std::string id, std::string group, float price)
        : id_(std::move(id)), group_(std::move(group)), price_(price) {}
    std::string ProductId() const override { return id_; }
    std::string GroupId() const override { return group_; }
    std::int32_t TagId() const override { return 0; }
    std::string GetLocalizedPrice() const override { return "$"; }
    float GetPrice() const override { return price_; }

private:
    std::string id_, group_;
    float price_;
};

// Each group through the game's pick road, the product from the server purchase table.
class PickingShop final : public Corvane::Shop::IAPManager {
public:
    // Empty for every id, so no store product is available and prices can come only from the
    // purchase product below.
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        // The second argument is the longest wait for the pick script, in seconds.
        const std::string id =
            Corvane::ServerData::Requests::Request::GetProductIdFromGroupIdAsync(groupId, 0.1f);
        if (id.empty()) return nullptr;
        // An id without a row still gives a product, at price 0; only an empty id gives null.
        auto row = Corvane::Config::ServerConfig::GetRawMeta<Corvane::Config::ConfigServerIapRawMeta>(id);
        return std::make_shared<Product>(id, groupId, row ? row->BuyPrice : 0.0f);
    }
};

// Both parameters are taken by value, so the coroutine owns them even if it runs after the
// caller's data is gone. Group "coins" is answered with "coins_1", and a missing groupId with
// "_1".
engine::Routine AnswerAtOnce(Logic::Object data, RouterCore::ResultCallback onResult) {
    const std::string group = Logic::Value::StringValue(Logic::Value::Get(data, "groupId")).value_or("");
    onResult(Logic::Object(group + "_1"), nullptr);
    co_return;
}

// Never touches a callback, so the lookup can end only by its time limit.
engine::Routine NeverAnswers() {
    for (;;) co_yield engine::NextFrame;
}

struct Fixture {
    explicit Fixture(bool slow) {
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(ContentTables());
        RouterCore::Router::ResetRootForTests();
        // The root is emptied just before, so this handler is the only one on it. The flag is
        // captured by value because the handler outlives the constructor.
        RouterCore::Router::Root().Use(
            core::Regex("iap_pick_rules"),
            [slow](std::shared_ptr<RouterCore::IRouterContext>, const std::string&, const Logic::Object& data,
                   RouterCore::ResultCallback onResult) {
                return slow ? NeverAnswers() : AnswerAtOnce(data, std::move(onResult));
            });
        Corvane::Shop::IAPManager::SetInstance(std::make_shared<PickingShop>());
    }
    // This body runs before the members are destroyed, so coroutines still waiting on a script are
    // dropped while the engine exists.
    ~Fixture() {
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        RouterCore::Router::ResetRootForTests();
        RuvelCoroutine::ResetForTests();
    }
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

void BM_ShopListShippedTables(benchmark::State& state) {
    Fixture fixture(false);
    Corvane::IAP::Shop::Data::IAPShopMetasCreator creator;
    std::size_t cells = 0;
    for (auto _ : state) cells = creator.GetCellMetas(false).size();
    // Shows that the timed list was not empty.
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_ShopListShippedTables)->Unit(benchmark::kMicrosecond);

void BM_ShopList30SlowGroups(benchmark::State& state) {
    Fixture fixture(true);
    // Each table opens with three heading lines: names, types and dashes. The rows added below
    // must follow the column order of the names.
    std::string client =
        "GroupId,Priority,UiType,TagType,CountdownType,Title,RecommendType\nstring,int,int,int,int,int,enum\n"
        "-,-,-,-,-,-,-\n";
    std::string shop =
        "GroupId,Switch,StartLevel,LtCount,StartTime,Duration,DurationCount,ResetCD,IapUiType,"
        "ProductIdPickRules\n"
        "string,bool,int,int,string,int,int,int,string,string\n-,-,-,-,-,-,-,-,-,-\n";
    std::string iap =
        "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\nstring,string,int,string,float,int\n-,-,-,-,-,-"
        "\n";
    // For i = 4 the group is "slow_4" with priority 4, its single product is "slow_4_1", and the
    // price is 5.
    for (int i = 0; i < 30; ++i) {
        const std::string g = "slow_" + std::to_string(i);
        client += g + "," + std::to_string(i) + ",1,0,0,2,Normal\n";
        shop += g + ",T,1,0,20240101,0,0,0,shop_coin_general_new," + g + "_1\n";
        iap += g + "_1," + g + ",1,100_100," + std::to_string(1 + i) + ",0\n";
    }
    // Set after the fixture has loaded the shipped tables, so these texts replace them. The three
    // belong together, as they share the group and product ids.
    fixture.tables->SetTableText("config_client_shop_u0_0", client);
    fixture.tables->SetTableText("config_server_shop", shop);
    fixture.tables->SetTableText("config_server_iap", iap);
    Corvane::IAP::Shop::Data::IAPShopMetasCreator creator;
    std::size_t cells = 0;
    for (auto _ : state) cells = creator.GetCellMetas(false).size();
    state.counters["cells"] = static_cast<double>(cells);
}
// Thirty waits of 0.1 s make about 3 s a pass, hence two passes only, measured in wall time.
BENCHMARK(BM_ShopList30SlowGroups)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
