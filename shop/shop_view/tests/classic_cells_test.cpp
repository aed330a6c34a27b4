// The classic cells as the shipped shop popup and tab page make them from their sample cells: which UI type
// each draws, a pack's tag, coins and reward layouts, the purchase-window countdown and its tick, the
// weekend-timer cell, and a tap.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "activities/entrance/activity_entrance_components.h"
#include "activities/entrance/activity_timer_view.h"
#include "core/log/log_manager.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/art_currency_view.h"
#include "home/currency/currency_components.h"
#include "launch/language/language_manager.h"
#include "shop/iap_helper.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_classic_cells.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "shop/shop_view/shop_view_components.h"
#include "shop_fixture.h"
#include "state/config/client_tables.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

using ArtCurrency::View::ArtCurrencyView;
using Corvane::IAP::Shop::Cell::IAPBaseCell;
using Corvane::IAP::Shop::Cell::IAPCellMeta;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Model::Asset2;
using Corvane::ServerData::Requests::ProductRelated::TimeSwitch;

// The id is cast straight to the enum, so a test can name an asset by its plain number.
Asset2 Item(std::int32_t id, std::int32_t value) {
    Asset2 item;
    item.AssetId = static_cast<AssetEnum>(id);
    item.Value = value;
    return item;
}

// Finds the first object with this name in traversal order; later objects of the same name are not
// reached. Inactive objects are searched too, which the tests need in order to check that
// something is hidden. Returns null when no name matches, and most callers use the result
// directly.
engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
    for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->GetGameObject()->Name() == name) return t->GetGameObject();
    return nullptr;
}

// Tolerates a null root, a missing object and a missing text component. Each gives the marker
// text, so the comparison in the test fails with a readable value instead of a null access.
std::string TextOf(engine::GameObject* root, const std::string& name) {
    auto* go = root ? Child(root, name) : nullptr;
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}

// Every purchase stays open until the test answers it.
class Buying final : public Corvane::Shop::IIAPHelper {
public:
    void ShowIAPShop(const std::string&, const std::string&, const Corvane::Shop::IAPShopParam&,
                     std::function<void()>) override {}
    // Records the product and keeps just the failure callback. The other two callbacks are
    // dropped, so the one way a test can end a purchase is to call `fail`.
    void BuyProduct(const std::string& productId, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                    std::function<void()> failCallback, std::function<void()>) override {
        bought.push_back(productId);
        // A later purchase replaces the callback of the one before it.
        fail = std::move(failCallback);
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
    std::vector<std::string> bought;
    // Empty until the first purchase, so a test has to check it before calling it.
    std::function<void()> fail;
};

// Collects fatal messages as "message|level" and ignores info messages, the tag and the exception.
// The vector belongs to the test, because the logger itself is handed over to the log manager; it
// must outlive the logger.
class Fatals final : public Basic::Log::Interface::ILogger {
    using ModuleTag = Basic::Log::Interface::ModuleTag;

public:
    explicit Fatals(std::vector<std::string>* seen) : seen_(seen) {}
    void LogInfo(std::string_view) override {}
    void LogFatal(std::string_view msg, ModuleTag, const std::exception_ptr&,
                  std::string_view level) override {
        seen_->push_back(std::string(msg) + "|" + std::string(level));
    }

private:
    std::vector<std::string>* seen_;
};

// Builds real cells from the shipped view files while the shop data comes from the fake tables.
// The usual order is Meta, then changes to `product`, then Made, because Made is what fills the
// cell from the product.
class ClassicCellsTest : public engine::testing::EngineTest {
protected:
    ClassicCellsTest() {
        // `tables` is a member, so its constructor has already reset the singletons and installed
        // the table source. The shipped tables go into that same source, and SetRows later sets
        // the two shop tables on it.
        tables.source->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        // The texts are looked up through the config tables when the provider is called, which is
        // why tables loaded by the line above can supply them.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        // View files name their components by a type string, so the component types have to be
        // registered before a cell is instantiated from a file.
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ArtCurrency::View::RegisterCurrencyComponents();
        Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
        Corvane::IAP::Shop::RegisterShopViewComponents();
        Corvane::Shop::IIAPHelper::SetInstance(helper);
        holder = engine::GameObject::Create("holder");
    }
    // The body runs before the members are destroyed, so the shared helper is cleared while
    // `helper` still exists.
    ~ClassicCellsTest() override { Corvane::Shop::IIAPHelper::SetInstance(nullptr); }

    // One row of `uiType` whose product's reward is `items`.
    std::shared_ptr<IAPCellMeta> Meta(const std::string& uiType, std::vector<Asset2> items, int tagType = 0,
                                      int countdown = 0) {
        // Rewrites the shop tables to this single row and replaces the product of "group", so a
        // product taken from an earlier call no longer belongs to the current shop.
        tables.SetRows({{"group", 1, "Normal", 2.99f, uiType, tagType, countdown}});
        Corvane::ServerData::Model::Reward2 reward;
        reward.Content = std::move(items);
        // Kept in the fixture so that a test can still set the timer or the tag id after the meta
        // is made; the model is given this same product.
        product = tables.shop->products["group"];
        product->reward = reward;
        // front() is the one row written above. The id "group_p" follows the fixture's rule of
        // adding "_p" to the group.
        Corvane::IAP::Shop::Data::IAPShopProductModel model{
            "group_p", product, Corvane::IAP::Shop::Data::IAPShopMetasCreator::GetShopRawMetas().front()};
        return std::make_shared<IAPCellMeta>(model);
    }
    // The cell the list of a shipped shop view makes for the meta's cell type, filled with it.
    IAPBaseCell* Made(const std::shared_ptr<IAPCellMeta>& meta, const std::string& host = "IapShop") {
        // Parses the shipped view, finds the sample whose type equals the meta's cell type, and
        // instantiates just that prefab before filling it. Returns null if the view has no shop
        // component, no sample matches or the prefab has no cell component, so callers assert on
        // the result.
        std::ifstream file(engine::AppPaths::ContentPath() / "Catalog" /
                           ("Packages/art.addressable.image/Assets/Prefab/IAP/" + host + ".view"));
        const nlohmann::json asset = nlohmann::json::parse(file);
        const nlohmann::json* samples = nullptr;
        // A std::function is used because the search calls itself. It walks the whole tree and
        // does not stop at a match, so the last shop view found supplies the samples. The pointer
        // refers into `asset` and is valid only as long as that lives.
        std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
            // The key is tested first because indexing a const json object requires the key to
            // exist.
            if (node.contains("components"))
                for (const auto& c : node["components"])
                    if (c.value("type", "") == "IAPShopView") samples = &c["fields"]["sampleCells"];
            if (node.contains("children"))
                for (const auto& child : node["children"]) find(child);
        };
        find(asset["root"]);
        if (!samples) return nullptr;
        for (const auto& sample : *samples) {
            if (sample["type"] != meta->CellType()) continue;
            // The sample's prefab is a bare node, so it is wrapped with a format and a root to
            // make a view asset of its own.
            const nlohmann::json one = {{"format", 1}, {"root", sample["prefab"]}};
            // Points to the newest cell from here on. Earlier cells stay under the holder, and
            // lookups by name must start at cellRoot so as not to find them.
            cellRoot = engine::view::ViewAsset::Parse(one.dump(), host)->Instantiate(holder);
            auto* cell = cellRoot->GetComponent<IAPBaseCell>();
            if (!cell) return nullptr;
            engine.RunFrames(1);
            cell->InitUi(meta);
            return cell;
        }
        return nullptr;
    }
    // Includes hidden views, so the size is the number of slots in the asset rather than the
    // number shown. The named object must exist in the current cell.
    std::vector<ArtCurrencyView*> Currencies(const std::string& under) const {
        std::vector<ArtCurrencyView*> views;
        for (auto* view : Child(cellRoot, under)->GetComponentsInChildren<ArtCurrencyView>(true))
            views.push_back(view);
        return views;
    }

    ShopFixture::Tables tables;
    std::shared_ptr<Buying> helper = std::make_shared<Buying>();
    std::shared_ptr<ShopFixture::Product> product;
    engine::GameObject* holder = nullptr;
    engine::GameObject* cellRoot = nullptr;
};

// The cell type number comes from the UI type and does not always match the class name: 18 is
// drawn by IAPCell16 and 20 by IAPCell15. Both shipped hosts carry their own samples, so each case
// is checked in each of them.
TEST_F(ClassicCellsTest, EachClassicUiTypeIsDrawnByItsClassicCell) {
    using namespace Corvane::IAP::Shop::Cell;
    struct Case {
        const char* uiType;
        int cellType;
        const std::type_info& cell;
    };
    const Case cases[] = {{"shop_coin_general", 1, typeid(IAPCell1)},
                          {"shop_pack_general", 10, typeid(IAPCell10)},
                          {"shop_pack_purple", 11, typeid(IAPCell11)},
                          {"buy_one_get_one_free", 18, typeid(IAPCell16)},
                          {"weekend_deal_cinema", 20, typeid(IAPCell15)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiType);
        auto meta = Meta(c.uiType, {Item(100, 500)});
        EXPECT_EQ(meta->CellType(), c.cellType);
        for (const char* host : {"IapShop", "TeamIAPShopPage"}) {
            auto* cell = Made(meta, host);
            ASSERT_TRUE(cell) << host;
            // Compares the dynamic type exactly; a class derived from the expected one would fail.
            EXPECT_EQ(typeid(*cell), c.cell) << host;
            // The price sits on the toolkit's standard button, which draws the cell's price text.
            auto* plate = Child(cellRoot, "Price");
            auto* button = plate ? plate->GetComponent<ArtCore::ArtCommonButton>() : nullptr;
            // Both pointers are needed by the next line, so the test stops here if the plate, its
            // button or the text is missing.
            ASSERT_TRUE(button && button->_textMeshPro) << host;
            EXPECT_EQ(button->_textMeshPro->GetText(), product->GetLocalizedPrice()) << host;
        }
    }
}

// Both items have the coin id 100, so the expected 12345 proves that the first is used and that
// the 7 is neither added nor preferred. The count is shown with a blank between groups of three
// digits.
TEST_F(ClassicCellsTest, TheCoinCellShowsItsFirstItemsCountAndThePrice) {
    ASSERT_TRUE(Made(Meta("shop_coin_general", {Item(100, 12345), Item(100, 7)})));
    EXPECT_EQ(TextOf(cellRoot, "Coin"), "12 345");
    EXPECT_EQ(TextOf(cellRoot, "PriceText"), product->GetLocalizedPrice());
    EXPECT_FALSE(Child(cellRoot, "CountDown")->ActiveSelf()) << "no purchase window, no countdown";
}

// Layouts are chosen by the number of items that are not coins. The list for FourLayout holds six
// entries: two coin items and four others.
TEST_F(ClassicCellsTest, APackShowsItsTagTitlePriceTheLastCoinItemAndTheLayoutOfItsItemCount) {
    // Items without coins: fewer than four or more than six leave every layout as the asset has it.
    struct Case {
        int items;
        const char* shown;  // the layout root shown, none when empty
    };
    for (const auto& c :
         {Case{3, ""}, Case{4, "FourLayout"}, Case{5, "FiveLayout"}, Case{6, "SixLayout"}, Case{7, ""}}) {
        SCOPED_TRACE(c.items);
        // Coins stand at both ends of the list with different amounts, so 1200 can come only from
        // the last one, and neither may take up a slot in the layout.
        std::vector<Asset2> items{Item(100, 500)};
        // Rising ids and amounts tie a value to its place: the third item is 203 with an amount of
        // 3.
        for (int i = 0; i < c.items; ++i) items.push_back(Item(201 + i, i + 1));
        items.push_back(Item(100, 1200));
        ASSERT_TRUE(Made(Meta("shop_pack_general", items)));
        EXPECT_EQ(TextOf(cellRoot, "Coin"), "1 200") << "the last coin item";
        EXPECT_EQ(TextOf(cellRoot, "PriceText"), product->GetLocalizedPrice());
        for (const char* layout : {"FourLayout", "FiveLayout", "SixLayout"})
            EXPECT_EQ(Child(cellRoot, layout)->ActiveSelf(), std::string(layout) == c.shown) << layout;
        if (*c.shown) {
            const auto views = Currencies(c.shown);
            // Must hold before the loop, which indexes the views up to the item count.
            ASSERT_EQ(views.size(), static_cast<std::size_t>(c.items));
            for (int i = 0; i < c.items; ++i) {
                EXPECT_EQ(views[static_cast<std::size_t>(i)]->CurrencyType(), 201 + i);
                ASSERT_TRUE(views[static_cast<std::size_t>(i)]->Info());
                EXPECT_EQ(views[static_cast<std::size_t>(i)]->Info()->Count, i + 1);
            }
        }
    }
}

// Types 1 to 4 each have their own tag object, while 0 and 7 show none. Type 4 is tried with two
// tag ids, since its text depends on the product and not on the type.
TEST_F(ClassicCellsTest, TheTagShowsTheObjectOfItsTypeAndTypeFourTheProductsTagText) {
    struct Case {
        int tagType;
        std::int32_t tagId;
        int shown;  // 0: none
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 1, ""}, {2, 0, 2, ""}, {3, 0, 3, ""}, {4, 0, 4, ""}, {4, 151309, 4, "Finished"},
        {0, 0, 0, ""}, {7, 0, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tagType) + " " + std::to_string(c.tagId));
        auto meta = Meta("shop_pack_general", {Item(100, 500)}, c.tagType);
        // Set after Meta, which creates a new product, and before Made, which reads the text into
        // the cell.
        product->tagId = c.tagId;
        ASSERT_TRUE(Made(meta));
        // Goes through the four tags each time, so one left visible beside the right one is
        // caught.
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Child(cellRoot, "Tag" + std::to_string(i))->ActiveSelf(), i == c.shown) << i;
        if (c.shown == 4) {
            EXPECT_EQ(TextOf(Child(cellRoot, "Tag4"), "TagText"), c.text);
        }
    }
}

// The clock form applies up to and including one day. 86401 seconds is one day and one second,
// shown as "1d0h"; 86400.7 loses its fraction and becomes "24:00:00", while rounding it up would
// give "1d0h" again.
TEST_F(ClassicCellsTest, TheCountdownShowsDaysThenTheClockAndStopsWithTheCell) {
    auto meta = Meta("shop_pack_general", {Item(100, 500)}, 0, 1);
    // The window has to be open before the cell is made, since the countdown is expected to show
    // as soon as it is filled.
    product->timerState = TimeSwitch::TimerStateEnum::CountDownToEnd;
    product->remain = 86401;
    auto* cell = Made(meta);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(Child(cellRoot, "CountDown")->ActiveSelf());
    EXPECT_EQ(TextOf(cellRoot, "CountDownText"), "1d0h");
    product->remain = 86400.7;
    // The new remaining time reaches the text through this tick; no frame is run in between.
    GrandTickTimer::Instance().TimerTick();
    EXPECT_EQ(TextOf(cellRoot, "CountDownText"), "24:00:00") << "one day left is the clock form";
    // Released, the cell is gone and leaves the tick (a tick into it would be a use after free).
    cell->Release();
    // Runs a frame after the release, so the following tick comes when the cell's object has been
    // removed.
    engine.RunFrames(1);
    GrandTickTimer::Instance().TimerTick();

    // A row that allows no countdown shows none, whatever the window.
    ASSERT_TRUE(Made(Meta("shop_pack_general", {Item(100, 500)}, 0, 0)));
    EXPECT_FALSE(Child(cellRoot, "CountDown")->ActiveSelf());
}

// Coins go to a text of their own, and the remaining items fill the four views from the front.
// With items 201 and 502, views 0 and 1 are filled and views 2 and 3 are hidden.
TEST_F(ClassicCellsTest, TheWeekendTimerCellFillsItsViewsAndShowsTheTimerOnlyWhenTheRowAllowsIt) {
    // Two items for four views: the rest are hidden; the coins are plain digits.
    ASSERT_TRUE(Made(Meta("weekend_deal_cinema", {Item(100, 1500), Item(201, 2), Item(502, 3)}, 1, 1)));
    EXPECT_EQ(TextOf(cellRoot, "CoinNum"), "1500");
    EXPECT_EQ(TextOf(cellRoot, "PriceText"), product->GetLocalizedPrice());
    EXPECT_TRUE(Child(cellRoot, "Tag1")->ActiveSelf());
    const auto views = Currencies("Items");
    // Four is the number of slots in the asset; the hidden ones are counted as well.
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0]->CurrencyType(), 201);
    EXPECT_EQ(views[0]->Info()->Count, 2);
    EXPECT_EQ(views[1]->CurrencyType(), 502);
    EXPECT_EQ(views[1]->Info()->Count, 3);
    EXPECT_FALSE(views[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(views[3]->GetGameObject()->ActiveSelf());
    auto* timer =
        Child(cellRoot, "Timer")->GetComponent<Corvane::Activity::Entrance::Ui::ActivityTimerView>();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->GetActivityType(), 40) << "bound to the weekend deal";
    EXPECT_EQ(TextOf(cellRoot, "TimerState"), "Finished") << "no deal running: its over text";

    ASSERT_TRUE(Made(Meta("weekend_deal_cinema", {Item(100, 1500)}, 0, 0)));
    EXPECT_FALSE(Child(cellRoot, "Timer")->ActiveSelf()) << "a row without a countdown hides the timer";

    // Five items for four views: the fifth is left out and logged.
    std::vector<std::string> fatals;
    // `fatals` is declared before the logger that writes to it, and the logger is attached just
    // around the making of this one cell.
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<Fatals>(&fatals));
    ASSERT_TRUE(Made(Meta("weekend_deal_cinema",
                          {Item(201, 1), Item(202, 2), Item(203, 3), Item(204, 4), Item(205, 5)}, 0, 0)));
    // Detached before the checks, so later messages cannot be added and nothing writes to the
    // vector once it has gone out of scope.
    Basic::Log::LogManager::Instance().ClearLogger();
    const auto four = Currencies("Items");
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[3]->CurrencyType(), 204);
    EXPECT_TRUE(four[3]->GetGameObject()->ActiveSelf());
    // The whole list is compared, so the overflow must be logged exactly once. The space before
    // the bar belongs to the message; the bar and the level are added by Fatals.
    EXPECT_EQ(fatals, (std::vector<std::string>{"CommonReward - asset count more then view count |P3"}));
}

// A purchase in progress locks the cell. Two taps give one entry in `bought`, and once the failure
// callback has run a third tap gives the second entry.
TEST_F(ClassicCellsTest, ATapBuysOnceUntilThePurchaseRoadAnswers) {
    auto* cell = Made(Meta("shop_coin_general", {Item(100, 500)}));
    ASSERT_TRUE(cell && cell->cellButton);
    cell->cellButton->onClick();
    cell->cellButton->onClick();
    EXPECT_EQ(helper->bought, (std::vector<std::string>{"group_p"}));
    ASSERT_TRUE(helper->fail);
    // Stands in for the shop's answer; without it the purchase would still be open and the next
    // tap would be ignored.
    helper->fail();
    cell->cellButton->onClick();
    EXPECT_EQ(helper->bought.size(), 2u) << "taps again after the purchase failed";
}

}  // namespace
