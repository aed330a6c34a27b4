// The "art.iap" cell views from their shipped definitions, and the cells that fill them: what a
// written record shows, the pass cell's decoration, the card-pack cell's record, its info button
// and a bought pack the player does not hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/tests/test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/currency_components.h"
#include "shop/iap_helper.h"
#include "shop/shop_view/art/art_card_bubble.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/iap_art_cells.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_shop_metas_creator.h"
#include "shop/shop_view/shop_view_components.h"
#include "shop_fixture.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/default_prefab_bubble_provider.h"

namespace {

using ArtIAPCell::Def::IAPBasicCellData;
using ArtIAPCell::Def::IAPCardHolderData;
using ArtIAPCell::Def::IAPRewardData;
using Corvane::IAP::Shop::Cell::IAPCell24;
using Corvane::IAP::Shop::Cell::IAPCellMeta;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Model::Asset2;
using Corvane::ServerData::Model::Reward2;

Asset2 Item(AssetEnum id, std::int32_t value) {
    Asset2 item;
    item.AssetId = id;
    item.Value = value;
    return item;
}

engine::GameObject* LoadShipped(const std::string& path, engine::GameObject* parent) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
        ->Instantiate(parent);
}

// Returns the first object of that name, inactive ones included, since many checks ask about
// hidden parts. Where a name may repeat, callers narrow the search by passing a nearer root, as
// with "Time" under "CountDown". A missing name gives null, which the ActiveSelf checks do not
// guard against.
engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
    for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->GetGameObject()->Name() == name) return t->GetGameObject();
    return nullptr;
}

std::string TextOf(engine::GameObject* root, const std::string& name) {
    auto* go = Child(root, name);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}

// Keeps each fatal entry as message, bar, level, so one string comparison covers both. It writes
// into a vector owned by the test, which must outlive the logger or be followed by ClearLogger
// before it goes.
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

// Every purchase succeeds at once, granting nothing.
class Succeeding final : public Corvane::Shop::IIAPHelper {
public:
    void ShowIAPShop(const std::string&, const std::string&, const Corvane::Shop::IAPShopParam&,
                     std::function<void()>) override {}
    void BuyProduct(const std::string& productId,
                    std::function<void(const Corvane::Shop::IAPPurchase&)> success, std::function<void()>,
                    std::function<void()>) override {
        bought.push_back(productId);
        // Success is called before BuyProduct returns, so all that follows a purchase has happened
        // by the time a test's OnClick comes back. The other two callbacks are never called.
        success(Corvane::Shop::IAPPurchase{});
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
    std::vector<std::string> bought;
};

// Records the calls instead of opening anything: an opened pack is kept as its id, a space and the
// source. The callback passed to ShowCardPackOpen is not run.
class Packs final : public Corvane::Cards::ICardPackService {
public:
    Corvane::Cards::CardPackReward OpenCardPack(std::int32_t packId, const std::string& source) override {
        opened.push_back(std::to_string(packId) + " " + source);
        return Corvane::Cards::CardPackReward(packId, 0, 0);
    }
    void ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue packs, std::function<void()>) override {
        shown.push_back(packs.size());
    }
    std::vector<std::string> opened;
    std::vector<std::size_t> shown;
};

class ArtCellsTest : public engine::testing::EngineTest {
protected:
    // The component types are registered before any test opens a view, because an asset's
    // components are looked up by registration when it is instantiated. The shipped tables are
    // loaded as well, and Meta later puts its own product row in.
    ArtCellsTest() {
        tables.source->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        ArtCore::RegisterArtWidgetComponents();
        ArtCurrency::View::RegisterCurrencyComponents();
        Corvane::IAP::Shop::RegisterShopViewComponents();
    }
    ~ArtCellsTest() override { Corvane::Shop::IIAPHelper::SetInstance(nullptr); }

    template <class View>
    View* Open(const std::string& file) {
        // The object is also kept in root, which the tests search by name and add cells to. One
        // frame runs before the view is read, and the result is null when the root lacks that
        // component, so tests assert on it.
        root = LoadShipped("Packages/art.iap/Assets/Art/" + file, nullptr);
        engine.RunFrames(1);
        return root->GetComponent<View>();
    }
    // A cell meta of one product of `group` whose reward is `items`.
    std::shared_ptr<IAPCellMeta> Meta(const std::string& group, std::vector<Asset2> items) {
        // The row has to be set first, because the product looked up below comes from it; the
        // reward is then replaced with the given items. The product id is the group plus "_p", so
        // "cardpack_01" is bought as "cardpack_01_p". The price of 4.99 shows up in the cells'
        // texts as "$ 4.990000".
        tables.SetRows({{group, 1, "Normal", 4.99f, "shop_card_general"}});
        Reward2 reward;
        reward.Content = std::move(items);
        tables.shop->products[group]->reward = reward;
        Corvane::IAP::Shop::Data::IAPShopProductModel model{
            group + "_p", tables.shop->products[group],
            Corvane::IAP::Shop::Data::IAPShopMetasCreator::GetShopRawMetas().front()};
        return std::make_shared<IAPCellMeta>(model);
    }

    ShopFixture::Tables tables;
    engine::GameObject* root = nullptr;
};

// Writes one whole record and checks each part it feeds, then overwrites just the tag and just the
// badge to show that a part can change without the rest being written again.
TEST_F(ArtCellsTest, APackRecordFillsTheNormalCellAndItsTagBadgeListAndCountdown) {
    auto* view = Open<ArtIAPCell::Art::ArtIAPNormalCellPrefab>("IAPNormalCellPrefab.view");
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(root, "Title"), "Product") << "the asset's own text until a record arrives";
    IAPBasicCellData data;
    data.ProductName = "Bundle";
    data.CoinNum = "1 200";
    data.ProductPrice = "$ 4.99";
    data.TagData = {"Red", "Popular"};
    // Each pair is an item id and its count. Two pairs should pick "Layout2" and leave "Layout1"
    // hidden.
    data.RewardList = {{201, 1}, {202, 2}};
    data.ShowTime = true;
    data.OpenTime = 90;
    // The record is written through the scheme rather than into the texts, so the test covers the
    // bindings from data to view.
    view->Scheme().basicData.Set(nullptr, *view->Data(), Logic::Object::Make<IAPBasicCellData>(data));
    engine.RunFrames(1);
    EXPECT_EQ(TextOf(root, "Title"), "Bundle");
    EXPECT_EQ(TextOf(root, "Coin"), "1 200");
    EXPECT_EQ(TextOf(root, "PriceText"), "$ 4.99");
    EXPECT_TRUE(Child(root, "Red")->ActiveSelf());
    EXPECT_FALSE(Child(root, "Purple")->ActiveSelf());
    EXPECT_EQ(TextOf(root, "TagText"), "Popular");
    EXPECT_FALSE(Child(root, "ExtraRewardView")->ActiveSelf()) << "no badge look hides the badge";
    EXPECT_TRUE(Child(root, "Layout2")->ActiveSelf()) << "the layout made for two items";
    EXPECT_FALSE(Child(root, "Layout1")->ActiveSelf());
    EXPECT_TRUE(Child(root, "CountDown")->ActiveSelf());
    // 90 seconds are one minute and 30 seconds, shown as hours, minutes and seconds.
    EXPECT_EQ(TextOf(Child(root, "CountDown"), "Time"), "00:01:30");

    // A colour the tag has no look for: neither shows, the text still does.
    view->Scheme().basicData.tagData.Set(
        nullptr, *view->Data(),
        Logic::Object::Make<ArtIAPCell::Def::IAPTagData>(ArtIAPCell::Def::IAPTagData{"Green", "New"}));
    // No frame has run since the tag was written, so the bindings must act within Set itself.
    // "Red" was on before, so this also proves that the old look is switched off.
    EXPECT_FALSE(Child(root, "Red")->ActiveSelf());
    EXPECT_FALSE(Child(root, "Purple")->ActiveSelf());
    EXPECT_EQ(TextOf(root, "TagText"), "New");
    // A badge with the reward look shows it.
    ArtIAPCell::Def::IAPExtraRewardData badge;
    badge.ShowType = "Reward";
    badge.RewardItem = {100, 50};
    view->Scheme().basicData.extraReward.Set(nullptr, *view->Data(),
                                             Logic::Object::Make<ArtIAPCell::Def::IAPExtraRewardData>(badge));
    EXPECT_TRUE(Child(root, "ExtraRewardView")->ActiveSelf());
    // Searched from the badge itself, so that another object called "Reward" elsewhere in the cell
    // cannot answer for it.
    EXPECT_TRUE(Child(Child(root, "ExtraRewardView"), "Reward")->ActiveSelf());
    EXPECT_FALSE(Child(Child(root, "ExtraRewardView"), "Heart")->ActiveSelf());
}

TEST_F(ArtCellsTest, ThePassCellShowsTheDecorationOfItsWord) {
    auto* view = Open<ArtIAPCell::Art::ArtIAPDuzeVezuCellPrefab>("IAPDuzeVezuCellPrefab.view");
    ASSERT_TRUE(view);
    struct Case {
        const char* word;
        std::vector<bool> shown;  // left, right, right 1, right 2
    };
    // In this order: "RightBox" after "LeftBox" turns the left box off.
    for (const auto& c : std::vector<Case>{{"LeftBox", {true, false, false, false}},
                                           {"RightBox", {false, true, true, false}},
                                           {"ExtraReward", {false, true, false, true}},
                                           {"Other", {false, false, false, false}}}) {
        // The word is turned into a std::string first, so the object holds a string value and not
        // a character pointer.
        view->Scheme().showType.Set(nullptr, *view->Data(), Logic::Object(std::string(c.word)));
        std::vector<bool> shown;
        for (const char* name : {"LeftType", "RightType", "RightType1", "RightType2"})
            shown.push_back(Child(root, name)->ActiveSelf());
        // All four parts are compared for each word, so a part left on by the previous word fails
        // too. Going from "RightBox" to "ExtraReward" must keep the right part, drop right 1 and
        // add right 2, and "Other" must clear everything.
        EXPECT_EQ(shown, c.shown) << c.word;
    }
}

// Checks the record alone first, then the same meta through a real cell. The coins around the
// other item are summed, 2000 and 500 giving "2 500", and only item 502 stays in the list.
TEST_F(ArtCellsTest, TheWeekendDealCellShowsItsPopcornAndCountsDownTheDealsLoop) {
    using Corvane::IAP::Shop::Cell::IAPCell104;
    const auto meta = Meta("weekend_deal", {Item(AssetEnum::coin, 2000), Item(static_cast<AssetEnum>(502), 3),
                                            Item(AssetEnum::coin, 500)});
    // The seconds left are handed in by the caller, so the record can be tested without a running
    // deal; 3600 comes out unchanged as OpenTime.
    const IAPBasicCellData data = IAPCell104::BasicData(*meta, 3600);
    EXPECT_EQ(data.CoinNum, "2 500");
    EXPECT_EQ(data.RewardList, (std::vector<IAPRewardData>{{502, 3}}));
    EXPECT_TRUE(data.ShowTime) << "the deal's loop always counts down";
    EXPECT_EQ(data.OpenTime, 3600);

    auto* view = Open<ArtIAPCell::Art::ArtIAPWeekendDealCellPrefab>("IAPWeekendDealCellPrefab.view");
    ASSERT_TRUE(view);
    // The cell is added to the view's own root object and filled by InitUi, after which a frame
    // runs before the texts are read.
    auto* cell = root->AddComponent<IAPCell104>();
    cell->InitUi(meta);
    engine.RunFrames(1);
    EXPECT_TRUE(Child(root, "TypeIcon")->ActiveSelf());
    EXPECT_FALSE(Child(root, "TypeReward")->ActiveSelf());
    EXPECT_EQ(TextOf(root, "Coin"), "2 500");
    EXPECT_EQ(TextOf(root, "PriceText"), "$ 4.990000");
    // Here the cell works out the time by itself, unlike the direct call above that was given
    // 3600.
    EXPECT_EQ(view->BasicData().OpenTime, 0) << "no running deal: nothing left of its loop";
}

// Only the first item counts. A high pack in front gives pack 1003, while the same pack behind a
// coin item gives pack 0 with no cards, just as an empty reward does. Both of those still take
// holder type 1, so the view has a look to show.
TEST_F(ArtCellsTest, TheCardPackCellsRecordFollowsItsFirstRewardItem) {
    struct Case {
        std::vector<Asset2> items;
        std::int32_t packId, holderType, cardCount;
    };
    for (const auto& c :
         std::vector<Case>{{{Item(AssetEnum::high_card_pack, 1)}, 1003, 3, 6},
                           {{Item(AssetEnum::mid_card_pack, 1), Item(AssetEnum::coin, 10)}, 1002, 2, 4},
                           {{Item(AssetEnum::low_card_pack, 2)}, 1001, 1, 2},
                           {{Item(AssetEnum::coin, 10), Item(AssetEnum::high_card_pack, 1)}, 0, 1, 0},
                           {{}, 0, 1, 0}}) {
        const IAPCardHolderData data = IAPCell24::CardData(*Meta("cardpack_01", c.items));
        EXPECT_EQ(data.CardPackId, c.packId);
        EXPECT_EQ(data.CardHolderType, c.holderType);
        EXPECT_EQ(data.CardCount, c.cardCount) << "the pack's target count";
        // The number of packs stays 1 even in the row whose item has a value of 2.
        EXPECT_EQ(data.CardPackNum, 1);
        EXPECT_EQ(data.ProductPrice, "$ 4.990000");
    }
}

// The two cells read the same kind of reward differently: one takes the first item's value as it
// is, the other adds up the coins and moves the remaining items to the reward list.
TEST_F(ArtCellsTest, CoinAndPackRecordsCountTheirCoinsApart) {
    using Corvane::IAP::Shop::Cell::IAPCell101;
    using Corvane::IAP::Shop::Cell::IAPCell102;
    // The coin cell shows its first item's count, whatever it is.
    EXPECT_EQ(IAPCell101::BasicData(*Meta("coins", {Item(AssetEnum::coin, 12345)})).CoinNum, "12 345");
    // A reward without items gives an empty text, not "0", and must not read a first item that is
    // not there.
    EXPECT_EQ(IAPCell101::BasicData(*Meta("coins", {})).CoinNum, "");
    // The pack cell sums every coin item and lists the rest.
    const auto pack = IAPCell102::BasicData(*Meta(
        "pack",
        {Item(AssetEnum::coin, 1000), Item(static_cast<AssetEnum>(502), 2), Item(AssetEnum::coin, 500)}));
    // 1000 and 500 are added although another item stands between them, so the coins need not be
    // neighbours.
    EXPECT_EQ(pack.CoinNum, "1 500");
    EXPECT_EQ(pack.RewardList, (std::vector<IAPRewardData>{{502, 2}}));
    EXPECT_EQ(pack.ProductPrice, "$ 4.990000");
    EXPECT_EQ(IAPCell102::BasicData(*Meta("pack", {Item(static_cast<AssetEnum>(502), 2)})).CoinNum, "")
        << "no coins, no coin text";
}

// In the first row the tokens are 5 and 7: the 5 becomes OtherNum, while the 7 stays in the list
// as item 9001 behind the coins. In the second row there is no token, so OtherNum is "0" and the
// list keeps the coins.
TEST_F(ArtCellsTest, TheStoryCellShowsTheEventsTokenApartFromTheOtherItems) {
    struct Case {
        std::vector<Asset2> items;
        std::string otherNum;
        std::vector<IAPRewardData> rest;
    };
    const auto token = static_cast<AssetEnum>(Corvane::IAP::Shop::Cell::IAPCell9001::TokenAssetId);
    for (const auto& c : std::vector<Case>{
             {{Item(AssetEnum::coin, 100), Item(token, 5), Item(token, 7)}, "5", {{100, 100}, {9001, 7}}},
             {{Item(AssetEnum::coin, 100)}, "0", {{100, 100}}}}) {
        const IAPBasicCellData data =
            Corvane::IAP::Shop::Cell::IAPCell9001::BasicData(*Meta("story_01", c.items));
        EXPECT_EQ(data.OtherNum, c.otherNum);
        EXPECT_EQ(data.RewardList, c.rest) << "only the first token item is taken out";
        // The time is shown in both rows, with or without a token and with no story event running.
        EXPECT_TRUE(data.ShowTime);
    }
    EXPECT_EQ(Corvane::IAP::Shop::Cell::IAPCell9001::EndTimeStamp(), 0) << "no running story event";
}

TEST_F(ArtCellsTest, TheCardPackViewShowsItsRecordAndItsInfoButtonOpensTheBubble) {
    auto provider = std::make_shared<Infrastructure::Bubble::DefaultPrefabBubbleProvider>();
    provider->SetLoader(&LoadShipped);
    // Registered before the button is pressed, since the manager needs a provider under the
    // bubble's name to build it.
    Infrastructure::Bubble::BubbleManager::Instance().RegisterPrefabPath(
        ArtIAPCell::Art::ArtCardBubble::BubbleName, provider);
    auto* view = Open<ArtIAPCell::Art::ArtIAPCardHolderCellPrefab>("IAPCardHolderCellPrefab.view");
    ASSERT_TRUE(view);
    IAPCardHolderData data;
    data.ProductPrice = "$ 1.99";
    data.CardCount = 4;
    data.CardPackId = 1002;
    data.CardPackNum = 1;
    data.CardHolderType = 2;
    view->Scheme().cardData.Set(nullptr, *view->Data(), Logic::Object::Make<IAPCardHolderData>(data));
    EXPECT_EQ(TextOf(root, "PriceText"), "$ 1.99");
    EXPECT_EQ(view->CardData().CardHolderType, 2) << "read back whole under \"CardHolderType\"";

    std::vector<std::string> bought;
    // The handler receives the record as a boxed value, so the price it notes proves which record
    // the buy button sent, not merely that it was pressed.
    view->onClickBuyCardHolder.Add([&](const auto&, const Logic::Object& value) {
        bought.push_back(Logic::Value::GetValue<IAPCardHolderData>(value).ProductPrice);
    });
    ASSERT_TRUE(view->clickCardHolderInfoButton);
    // The click handler is called directly, so no pointer input or hit testing takes part. The
    // bubble is read two frames later.
    view->clickCardHolderInfoButton->onClick();
    engine.RunFrames(2);
    auto* bubble = dynamic_cast<ArtIAPCell::Art::ArtCardBubble*>(
        Infrastructure::Bubble::BubbleManager::Instance().Controller().CurrentBubble());
    ASSERT_TRUE(bubble) << "the info button opens the card bubble";
    auto param = std::dynamic_pointer_cast<const ArtIAPCell::Art::ArtCardBubbleParam>(bubble->GetParam());
    ASSERT_TRUE(param);
    EXPECT_EQ(param->CardCount, 4);
    // The level comes from the record's CardHolderType and the count from its CardCount; the
    // bubble's parent is the cell's root, so it opens beside this cell.
    EXPECT_EQ(param->CardBookLevel, 2);
    EXPECT_EQ(param->BubbleParent(), root->GetTransform());
    // Checked before the buy button is pressed; the comparison after that press then allows
    // exactly one purchase, with the record's price.
    EXPECT_TRUE(bought.empty()) << "the info button buys nothing";
    view->clickBuyCardHolderButton->onClick();
    EXPECT_EQ(bought, (std::vector<std::string>{"$ 1.99"}));
}

// A product whose first item is no card pack: the player holds none of pack 0.
TEST_F(ArtCellsTest, ABoughtProductWithoutACardPackIsLoggedAndNotOpened) {
    auto helper = std::make_shared<Succeeding>();
    Corvane::Shop::IIAPHelper::SetInstance(helper);
    auto packs = std::make_shared<Packs>();
    Corvane::Cards::ICardPackService::SetInstance(packs);
    std::vector<std::string> fatals;
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<Fatals>(&fatals));
    Open<ArtIAPCell::Art::ArtIAPCardHolderCellPrefab>("IAPCardHolderCellPrefab.view");
    auto* cell = root->AddComponent<IAPCell24>();
    // The coin item stands first, so the record's pack id is 0 and the low pack behind it does not
    // help.
    cell->InitUi(Meta("cardpack_01", {Item(AssetEnum::coin, 10), Item(AssetEnum::low_card_pack, 1)}));
    // The whole path runs inside this call: the purchase succeeds at once, the cell finds no held
    // pack to open, logs the fatal entry and ends the tap.
    cell->OnClick();
    EXPECT_EQ(helper->bought, (std::vector<std::string>{"cardpack_01_p"}));
    // The 0 is the count of packs held, and the part after the bar is the level added by Fatals.
    EXPECT_EQ(fatals, (std::vector<std::string>{"IAP - CardPackCountInvalid:0 |P1"}));
    EXPECT_TRUE(packs->opened.empty());
    // The path that opens nothing must also release the click lock, or the cell would ignore later
    // taps.
    EXPECT_FALSE(cell->IsClicking()) << "the tap is taken again";
    // The logger points at the local fatals vector, so it has to be removed before the test
    // returns. The pack service is static and is cleared for the same reason as the purchase
    // helper in the fixture's destructor.
    Basic::Log::LogManager::Instance().ClearLogger();
    Corvane::Cards::ICardPackService::SetInstance(nullptr);
}

}  // namespace
