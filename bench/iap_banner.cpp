// Building an offer banner as a host popup does: the offers of "no_more_space" (each group's
// product through the pick road, answered at once), the banner view and its page cells loaded
// synchronously from the shipped catalog; for the shipped banner rows and for 20 rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/component/router.h"
#include "core/logic/value.h"
#include "core/platform/coroutine_util.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "home/currency/currency_components.h"
#include "launch/framework/assets/snap_addressable.h"
#include "level/popups/out_of_space_elements.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/shop_view/shop_view_components.h"
#include "state/config/csv_table_source.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/scroll/scroll_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

namespace fs = std::filesystem;

fs::path ContentTables() {
    if (const char* dir = std::getenv("CORVANE_CONTENT_DIR"))
        if (fs::exists(fs::path(dir) / "config_tables")) return fs::path(dir) / "config_tables";
    return fs::path(__FILE__).parent_path().parent_path() / "content" / "config_tables";
}

// A product with a fixed price and tag, carrying just the id that was picked and the group it was
// picked for.
class Product final : public Corvane::Shop::PurchaseProduct {
public:
    Product(std::string id, std::string group) : id_(std::move(id)), group_(std::move(group)) {}
    std::string ProductId() const override { return id_; }
    std::string GroupId() const override { return group_; }
    std::int32_t TagId() const override { return 0; }
    std::string GetLocalizedPrice() const override { return "$2.99"; }

private:
    std::string id_, group_;
};

// Sends the group lookup through the router, so the request code is part of the measured time, and
// has no store details to give for a product id.
class PickingShop final : public Corvane::Shop::IAPManager {
public:
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        const std::string id =
            Corvane::ServerData::Requests::Request::GetProductIdFromGroupIdAsync(groupId, 0.1f);
        // An empty id means nothing was picked, and the caller gets null in place of a product.
        return id.empty() ? nullptr : std::make_shared<Product>(id, groupId);
    }
};

// Replies in its first step, without yielding a frame. The arguments are taken by value because a
// coroutine can outlive the call that made it.
engine::Routine AnswerAtOnce(Logic::Object data, RouterCore::ResultCallback onResult) {
    const std::string group = Logic::Value::StringValue(Logic::Value::Get(data, "groupId")).value_or("");
    // The product id is the group with "_1" added: "banner_pack_s" gives "banner_pack_s_1". A
    // request without a group still gets a non-empty "_1".
    onResult(Logic::Object(group + "_1"), nullptr);
    co_return;
}

// Puts the shop's global services in place for one benchmark. The engine is a member, so it exists
// before the constructor body creates objects and is still there while the destructor body clears
// the services.
struct Fixture {
    Fixture() {
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(ContentTables());
        // Handlers live in a global router, so it is emptied before the pick handler is added.
        RouterCore::Router::ResetRootForTests();
        RouterCore::Router::Root().Use(
            core::Regex("iap_pick_rules"),
            [](std::shared_ptr<RouterCore::IRouterContext>, const std::string&, const Logic::Object& data,
               RouterCore::ResultCallback onResult) { return AnswerAtOnce(data, std::move(onResult)); });
        Corvane::Shop::IAPManager::SetInstance(std::make_shared<PickingShop>());
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        auto& inner = Infrastructure::Durnel::DurnelInner::Instance();
        // The hierarchy set up just above comes first, since the new root is made from its root
        // type.
        inner.SetRootAttr(
            Infrastructure::Durnel::DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType()),
            Corvane::ServerData::Durnel::RootAttrType());
        // Component types are registered before the asset catalog is initialised and before a view
        // is loaded.
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ArtCurrency::View::RegisterCurrencyComponents();
        Corvane::UI::RegisterScrollComponents();
        Corvane::GamePlayer::Popup::OutOfSpace::RegisterOutOfSpaceElementComponents();
        Corvane::IAP::Shop::RegisterShopViewComponents();
        Corvane::IAP::IAPBanner::Ui::InstallIAPBanner();
        bool ready = false;
        // The callback ignores the exception it is given and sets ready in either case, so a
        // failed start ends the wait too.
        QxFramework::CoroutineUtil::StartCoroutine(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&ready](std::exception_ptr) { ready = true; }));
        engine.RunUntil([&ready] { return ready; }, 600);
        parent = engine::GameObject::Create("BannerParent");
    }
    // Clears the global instances and routes so that the next benchmark's fixture starts without
    // them.
    ~Fixture() {
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        RouterCore::Router::ResetRootForTests();
        RuvelCoroutine::ResetForTests();
    }
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    engine::GameObject* parent = nullptr;
};

// Expects a finished fixture with its tables in their final state. Release and the frame after it
// are inside the loop, so the time covers a banner's whole life and banners do not pile up under
// the parent.
void Build(benchmark::State& state, Fixture& fixture) {
    std::size_t pages = 0;
    for (auto _ : state) {
        auto* view = Corvane::Shop::StoreIAPHelper::ShowIAPBanner("", "no_more_space", 510, fixture.parent,
                                                                  false, [] {});
        if (!view) {
            state.SkipWithError("no banner");
            return;
        }
        // The cast is unchecked, so it relies on the fixture having installed this view type. The
        // count is overwritten each time and ends as that of the last banner.
        pages = static_cast<Corvane::IAP::IAPBanner::Ui::IAPBannerView*>(view)->Metas().size();
        static_cast<Corvane::IAP::IAPBanner::Ui::IAPBannerView*>(view)->ReleaseThenDestroy();
        fixture.engine.RunFrames(1);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_BannerShippedRows(benchmark::State& state) {
    Fixture fixture;
    Build(state, fixture);
}
BENCHMARK(BM_BannerShippedRows)->Unit(benchmark::kMillisecond);

void BM_Banner20Rows(benchmark::State& state) {
    Fixture fixture;
    // The table text opens with three rows of 16 columns: names, types and a row of dashes. Data
    // rows must keep the same order and count.
    std::string rows =
        "Id,GroupId,Chance,Rule,BannerId,TitleId,ButtonId,DescriptionId,TagType,UiType,Priority,"
        "CountdownType,"
        "Interval,StartLevel,Switch,TagId\n"
        "string,string,string,string,int,string,string,string,int,int,int,int,int,int,int,string\n"
        "-,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-\n";
    const char* groups[] = {"banner_pack_s", "banner_pack_m", "banner_red_s"};
    // Groups repeat in turn and the banner id is the row number, so row 4 is "r4" with
    // "banner_pack_m" and banner 4. The closing comma leaves TagId, the sixteenth column, empty.
    for (int i = 0; i < 20; ++i)
        rows += "r" + std::to_string(i) + "," + groups[i % 3] + ",no_more_space,coin<100000," +
                std::to_string(i) + ",153001,0,153002,1,102,1,0,0,0,1,\n";
    // Has to follow the fixture, whose folder load fills the tables, and come before the first
    // banner is built.
    fixture.tables->SetTableText("config_client_iap_banner", rows);
    Build(state, fixture);
}
BENCHMARK(BM_Banner20Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
