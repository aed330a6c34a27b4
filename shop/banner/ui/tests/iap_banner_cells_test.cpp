// The shipped banner cell views filled from an offer: the title, the description, the price
// button, the red badge, the chance bonus the host adds on purchase, the weekend deal's countdown
// and the pass cell's purchase screen.
#include "shop/banner/ui/iap_banner_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_entrance_components.h"
#include "activities/entrance/activity_timer_view.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/tests/test_support.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/currency_components.h"
#include "launch/language/language_manager.h"
#include "level/popups/out_of_space_elements.h"
#include "shop/banner/ui/iap_banner_view.h"
#include "shop/iap_manager.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/shop_view_components.h"
#include "state/config/client_config.h"
#include "state/config/csv_table_source.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/art_widget_components.h"

namespace {

using Corvane::IAP::IAPBanner::SubComponents::RedCircleTag;
using Corvane::IAP::IAPBanner::Ui::BaseIAPBannerCell;
using Corvane::IAP::IAPBanner::Ui::IAPBannerCell11And12;
using Corvane::IAP::IAPBanner::Ui::IAPBannerCell15And16;
using Corvane::IAP::IAPBanner::Ui::IAPBannerCell31;
using Corvane::IAP::IAPBanner::Ui::MakePageMeta;
using Corvane::IAP::IAPBanner::Ui::UiPageViewMeta;

// A product with a fixed id and price, so tests can compare literal texts. The reward starts out
// empty and is a public member, which lets Offer fill it after construction.
class Product final : public Corvane::Shop::PurchaseProduct {
public:
    std::string ProductId() const override { return "banner_red_s_1"; }
    std::int32_t TagId() const override { return 0; }
    std::string GetLocalizedPrice() const override { return "$0.99"; }
    const std::optional<Corvane::ServerData::Model::Reward2>& GetReward() const override { return reward; }
    std::optional<Corvane::ServerData::Model::Reward2> reward;
};

// Sets up the shipped config tables and view assets for each test, so the expected texts and child
// names below come from real content and change with it.
class BannerCells : public engine::testing::EngineTest {
protected:
    BannerCells() {
        // Runs before anything else, because the later steps store their tables, provider and
        // registrations in shared state that an earlier test may have filled.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        tables = Corvane::Config::CsvTableSource::Install();
        tables->LoadFolder(engine::AppPaths::ContentPath() / "config_tables");
        // The language texts are themselves a config table, so the provider goes in after the
        // tables are loaded.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        // The three registrations cover the component types the classic cells are built from. They
        // have to precede the first Load in a test; cells with further parts add their own
        // registrations.
        ArtCurrency::View::RegisterCurrencyComponents();
        Corvane::GamePlayer::Popup::OutOfSpace::RegisterOutOfSpaceElementComponents();
        Corvane::IAP::IAPBanner::Ui::RegisterIAPBannerComponents();
    }
    // One offer of the chance for the host's asset, drawn by the cell asset of that type.
    static std::shared_ptr<Corvane::Shop::IAPBannerMeta> Offer(std::int32_t tagType, std::int32_t asset,
                                                               std::int32_t count, int cellType = 31,
                                                               const char* chance = "no_more_space",
                                                               std::int32_t countdownType = 0,
                                                               const char* buttonId = "") {
        auto offer = std::make_shared<Corvane::Shop::IAPBannerMeta>();
        auto row = std::make_shared<Corvane::Config::ConfigClientIapBannerRawMeta>();
        // The title is a text id that the language table turns into "Special Offer"; the chance,
        // tag type, countdown type and button id are what the tests vary.
        row->TitleId = "153001";
        row->TagType = tagType;
        row->Chance = chance;
        row->CountdownType = countdownType;
        row->ButtonId = buttonId;
        offer->RawMeta = row;
        auto product = std::make_shared<Product>();
        Corvane::ServerData::Model::Reward2 reward;
        // The reward holds coins and one other item, so a test can see that the coins go to the
        // coin text and only the item 502 x2 goes to the item list.
        reward.Content.push_back({Corvane::ServerData::Actions::AssetType::ByCount,
                                  Corvane::ServerData::Actions::AssetEnum::coin, 12345});
        reward.Content.push_back({Corvane::ServerData::Actions::AssetType::ByCount,
                                  static_cast<Corvane::ServerData::Actions::AssetEnum>(502), 2});
        product->reward = reward;
        offer->Product = product;
        // The host's bonus asset is separate from the product's reward: asset and count here drive
        // the bonus part, and the description is copied into the cell as it stands.
        offer->ViewData = std::make_shared<Corvane::Shop::IAPBannerViewData>(asset);
        offer->ViewData->AssetCount = count;
        offer->ViewData->Des = "Get +3 slots and keep playing!";
        // Load builds its path with the same function, so a test passes one cellType to both and
        // the offer matches the cell it fills.
        offer->PrefabPath = Corvane::Shop::IAPBannerManager::CellPrefabPath(cellType);
        return offer;
    }
    // Creates a new, unparented instance at each call, which keeps one case's state out of the
    // next.
    static engine::GameObject* Load(int cellType) {
        return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                             Corvane::Shop::IAPBannerManager::CellPrefabPath(cellType))
            ->Instantiate(nullptr);
    }
    // The shipped classic cell filled from one offer.
    IAPBannerCell31* Fill(std::int32_t tagType, std::int32_t asset, std::int32_t count) {
        auto* cell = Load(31)->GetComponent<IAPBannerCell31>();
        cell->UpdateUi(MakePageMeta(Offer(tagType, asset, count)));
        return cell;
    }
    // Looks at the object's own flag, not at its parents', and takes the first object of that
    // name. A name that does not occur also gives false.
    static bool ActiveChild(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject()->ActiveSelf();
        return false;
    }
    // A missing reference reads as "none", so an expected empty text cannot be met by a text that
    // was never wired up.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->GetText() : "none";
    }
    // A null component counts as not active; tests that expect false therefore first assert that
    // the part exists where the difference matters.
    static bool Active(engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

TEST_F(BannerCells, TheBadgeSplitsAtThePercentSign) {
    struct Case {
        const char* text;
        const char* num;
        const char* off;
    };
    // Covers a text on both sides, nothing after the sign, stray spaces, no sign at all and an
    // empty text.
    const Case cases[] = {
        {"10% OFF", "10", "OFF"}, {"30%", "30", ""}, {" 25 % off ", "25", "off"},
        {"SALE", "SALE", ""},     {"", "", ""},
    };
    // Tag type 1 is used so the badge is shown; its first text is then overwritten by each case.
    auto* cell = Fill(1, 510, 1);
    auto* tag = cell->redCircleTag.Get();
    ASSERT_TRUE(tag);
    // The same badge is reused on purpose: "30%" follows "10% OFF", so its second text must be
    // cleared and not keep the old "OFF".
    for (const Case& c : cases) {
        tag->UpdateUi(c.text);
        EXPECT_EQ(TextOf(tag->numText), c.num) << c.text;
        EXPECT_EQ(TextOf(tag->offText), c.off) << c.text;
    }
}

TEST_F(BannerCells, TheCellShowsItsOfferAndTheBadgeOnlyForTagTypeOne) {
    auto* cell = Fill(1, 510, 1);
    // The four texts come from four sources: the language table, the view data, the product's
    // price and the product's reward.
    EXPECT_EQ(TextOf(cell->titleText), "Special Offer");
    EXPECT_EQ(TextOf(cell->desText), "Get +3 slots and keep playing!");
    EXPECT_EQ(TextOf(cell->buttonText), "$0.99");
    ASSERT_TRUE(cell->productAssets);
    EXPECT_EQ(TextOf(cell->productAssets->coinNumText), "12345") << "no digit groups in a banner";
    EXPECT_TRUE(Active(cell->redCircleTag.Get()));
    EXPECT_EQ(TextOf(cell->redCircleTag->numText), "10") << "no tag text: the default badge";
    EXPECT_EQ(TextOf(cell->redCircleTag->offText), "OFF");
    // Each tag type gets a fresh cell, so the hidden badge is the result of that one fill.
    for (int tagType : {0, 2, 4}) EXPECT_FALSE(Active(Fill(tagType, 510, 1)->redCircleTag.Get())) << tagType;
}

TEST_F(BannerCells, TheBonusShowsWhatTheHostAdds) {
    struct Case {
        std::int32_t asset;
        std::int32_t count;
        const char* shown;  // slot, life, prop or space
        const char* number;
    };
    // The number column shows where each value comes from. The slot shows 3 although the count is
    // 1, since it asks for the asset's target count; 502 shows its own count and nothing for 0;
    // 1507 and 1508 show no number even with counts of 3 and 2; 508 swaps the common icon for the
    // extra space icon and still shows "x1".
    const Case cases[] = {
        {510, 1, "slot", "3"}, {200, 5, "life", "5"}, {502, 3, "prop", "x3"},  {502, 0, "prop", ""},
        {1507, 3, "prop", ""}, {1508, 2, "prop", ""}, {508, 1, "space", "x1"},
    };
    for (const Case& c : cases) {
        auto* bonus = Fill(0, c.asset, c.count)->bonus.Get();
        // All parts must be wired up first, because Active also returns false for a missing one
        // and the checks below would then pass for the wrong reason.
        ASSERT_TRUE(bonus && bonus->bonusLife && bonus->bonusProp && bonus->bonusBagSpring);
        const std::string what = std::to_string(c.asset) + " x" + std::to_string(c.count);
        const std::string shown = c.shown;
        EXPECT_EQ(Active(bonus->bonusBagSpring.Get()), shown == "slot") << what;
        EXPECT_EQ(Active(bonus->bonusLife.Get()), shown == "life") << what;
        // The extra space case is drawn by the booster part, so that part is active for both
        // "prop" and "space"; the two icons tell them apart further down.
        EXPECT_EQ(Active(bonus->bonusProp.Get()), shown == "prop" || shown == "space") << what;
        if (shown == "slot") {
            EXPECT_EQ(TextOf(bonus->bonusBagSpring->numberGreen), c.number) << what;
        }
        if (shown == "life") {
            EXPECT_EQ(TextOf(bonus->bonusLife->lifeNumText), c.number) << what;
        }
        if (shown == "prop" || shown == "space") {
            EXPECT_EQ(TextOf(bonus->bonusProp->propNumText), c.number) << what;
            // Exactly one of the two icons may be on: the extra space icon for 508, the common
            // icon for the other boosters.
            EXPECT_EQ(bonus->bonusProp->extraSpaceIcon->ActiveSelf(), shown == "space") << what;
            EXPECT_EQ(Active(bonus->bonusProp->commonIcon.Get()), shown == "prop") << what;
        }
    }
}

TEST_F(BannerCells, AMetaWithoutAnOfferIsLoggedAndLeavesTheCellUnfilled) {
    auto* root = engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" /
                                               Corvane::Shop::IAPBannerManager::CellPrefabPath(31))
                     ->Instantiate(nullptr);
    // Fetched by its base class, as the concrete cell type does not matter here.
    auto* cell = root->GetComponent<BaseIAPBannerCell>();
    ASSERT_TRUE(cell);
    // The second member is left empty, so the page carries a path but no offer.
    cell->UpdateUi(UiPageViewMeta{"x", {}});
    EXPECT_FALSE(cell->IAPBannerMeta);
    EXPECT_EQ(TextOf(cell->buttonText), "");
    // The tap must leave the cell ready: if it marked a purchase as started with no offer to
    // settle it, CanClick would stay false.
    cell->OnClickBtn();
    EXPECT_TRUE(cell->CanClick()) << "nothing to buy";
}

// The art cells write one record: the banner's own tag (red "10% OFF" for tag type 1 only),
// plain coins, the items, the host's extra reward and each cell's decoration.
TEST_F(BannerCells, TheArtCellsFillTheirViewsFromTheOffer) {
    // The art cells use component types the fixture does not register, and these must be known
    // before the first Load below.
    Logic::Ui::RegisterUiLogicComponents();
    ArtCore::RegisterArtViewComponents();
    ArtCore::RegisterArtWidgetComponents();
    Corvane::IAP::Shop::RegisterShopViewComponents();
    Corvane::IAP::IAPBanner::Ui::RegisterIAPBannerComponents();
    using ArtIAPCell::Def::IAPBasicCellData;
    using ArtIAPCell::Def::IAPRewardData;
    // Goes through the base class, so the one helper serves all three cell types; the chance is
    // passed on because the pass cell draws lives differently.
    auto fill = [](int cellType, std::int32_t tagType, const char* chance, std::int32_t asset) {
        auto* root = Load(cellType);
        root->GetComponent<BaseIAPBannerCell>()->UpdateUi(
            MakePageMeta(Offer(tagType, asset, 1, cellType, chance)));
        return root;
    };
    for (int cellType : {102, 103, 104}) {
        SCOPED_TRACE(cellType);
        auto* root = fill(cellType, 1, "no_more_space", 510);
        ASSERT_TRUE(root->GetComponent<BaseIAPBannerCell>());
        // Each cell type carries a different art component, and the one found supplies the record.
        // If none is found, the record stays at its defaults and the price check fails.
        IAPBasicCellData data;
        if (auto* normal = root->GetComponent<ArtIAPCell::Gen::IAPNormalCellPrefab>())
            data = normal->BasicData();
        if (auto* pass = root->GetComponent<ArtIAPCell::Gen::IAPDuzeVezuCellPrefab>())
            data = pass->BasicData();
        if (auto* deal = root->GetComponent<ArtIAPCell::Gen::IAPWeekendDealCellPrefab>())
            data = deal->BasicData();
        EXPECT_EQ(data.ProductPrice, "$0.99");
        // Asset 510 is the bonus of this offer, and each of the three cells has to name it in its
        // record.
        EXPECT_EQ(data.ExtraReward.ShowType, "Spring") << "the extra slot";
        // The pass cell, 103, is left out of the coin, item and tag checks and gets its own check
        // on the right-hand boxes below.
        if (cellType != 103) {
            EXPECT_EQ(data.CoinNum, "12345") << "no digit groups in a banner";
            EXPECT_EQ(data.RewardList, (std::vector<IAPRewardData>{{502, 2}}));
            EXPECT_EQ(data.TagData.ShowType, "Red");
            EXPECT_EQ(data.TagData.TagText, "10% OFF") << "the banner's tag, not the shop's";
        }
        if (cellType == 104) {
            // The countdown is switched on even though no deal runs in this test, which leaves the
            // opening time at 0.
            EXPECT_TRUE(data.ShowTime);
            EXPECT_EQ(data.OpenTime, 0) << "no running deal";
            EXPECT_TRUE(ActiveChild(root, "TypeReward"));
            EXPECT_FALSE(ActiveChild(root, "TypeIcon"));
        }
        if (cellType == 103) {
            EXPECT_TRUE(ActiveChild(root, "RightType2")) << "the extra reward's box";
            EXPECT_FALSE(ActiveChild(root, "RightType1"));
        }
    }
    // Another tag type shows no tag on a banner cell.
    auto* plain = fill(102, 2, "no_more_space", 510);
    // Tag type 2 is filled into a fresh cell of the type that showed the red tag above, so only
    // the tag type explains the empty record.
    const auto tag = plain->GetComponent<ArtIAPCell::Gen::IAPNormalCellPrefab>()->BasicData().TagData;
    EXPECT_TRUE(tag.ShowType.empty() && tag.TagText.empty());
    // For lives the pass cell shows its right box and no extra reward.
    auto* life = fill(103, 0, "coin_buy_life", 200);
    // The boxes are the reverse of the 510 case above: the first is on and the second off.
    EXPECT_TRUE(ActiveChild(life, "RightType1"));
    EXPECT_FALSE(ActiveChild(life, "RightType2"));
    EXPECT_TRUE(life->GetComponent<ArtIAPCell::Gen::IAPDuzeVezuCellPrefab>()
                    ->BasicData()
                    .ExtraReward.ShowType.empty());
}

// The deal cells count the weekend deal down only for rows whose countdown type is 1; with no
// deal running the timer shows the finished text. A refill with another row hides it again.
TEST_F(BannerCells, TheDealCellsShowTheCountdownOnlyForCountdownTypeOne) {
    // The timer view belongs to the activity entrance and is not among the fixture's
    // registrations, so it is added before the deal cells are loaded.
    Corvane::Activity::Entrance::Ui::RegisterActivityEntranceComponents();
    // Six combinations in all: both deal cells with countdown types 0, 1 and 2, where 2 shows that
    // the test is for exactly 1 and not for any value above zero.
    for (int cellType : {15, 16}) {
        for (std::int32_t countdown : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(cellType) + " countdown " + std::to_string(countdown));
            auto* cell = Load(cellType)->GetComponent<IAPBannerCell15And16>();
            // The timer is asserted to exist because a missing one would satisfy the checks that
            // expect it hidden.
            ASSERT_TRUE(cell && cell->timerView && cell->productAssets && cell->bonus);
            cell->UpdateUi(MakePageMeta(Offer(1, 510, 1, cellType, "no_more_space", countdown)));
            EXPECT_EQ(TextOf(cell->buttonText), "$0.99");
            EXPECT_EQ(TextOf(cell->productAssets->coinNumText), "12345");
            EXPECT_TRUE(Active(cell->bonus->bonusBagSpring.Get()));
            EXPECT_TRUE(Active(cell->redCircleTag.Get()));
            EXPECT_EQ(Active(cell->timerView.Get()), countdown == 1);
            if (countdown == 1) {
                EXPECT_EQ(TextOf(cell->timerView->stateText), "Finished");
                EXPECT_TRUE(Active(cell->timerView->stateText.Get()));
                EXPECT_EQ(cell->timerView->GetActivityType(), 40);
            }
            // The same cell is filled again with another asset and countdown type 0. After the
            // countdown 1 case this proves that a fill switches the timer off, and the bonus moves
            // from the slot to lives.
            cell->UpdateUi(MakePageMeta(Offer(0, 200, 1, cellType, "coin_buy_life", 0)));
            EXPECT_FALSE(Active(cell->timerView.Get()));
            EXPECT_TRUE(Active(cell->bonus->bonusLife.Get()));
            // Release must leave the timer stopped, whichever countdown type the first fill had.
            cell->Release();
            EXPECT_FALSE(cell->timerView->Ticking());
        }
    }
}

TEST_F(BannerCells, ThePassCellsButtonSaysTheRowsButtonText) {
    struct Case {
        const char* buttonId;
        const char* text;
    };
    // Only an id that leads to a text replaces the default. No id, a number without a text and an
    // id that is not a number all end at "Activate".
    const Case cases[] = {
        {"", "Activate"},
        {"153004", "Free life refill!"},
        {"999999", "Activate"},
        {"15300x", "Activate"},
    };
    for (int cellType : {11, 12})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(cellType) + " '" + c.buttonId + "'");
            auto* cell = Load(cellType)->GetComponent<IAPBannerCell11And12>();
            ASSERT_TRUE(cell);
            // Asset 502 with a count of 3 is a plain booster, so a cell that has a bonus part must
            // read "x3".
            cell->UpdateUi(MakePageMeta(Offer(0, 502, 3, cellType, "coin_buy_prop", 0, c.buttonId)));
            EXPECT_EQ(TextOf(cell->buttonText), c.text);
            EXPECT_EQ(TextOf(cell->desText), "Get +3 slots and keep playing!");
            // The large cell shows the host's bonus, the small one has none.
            if (cellType == 11) {
                ASSERT_TRUE(cell->bonus);
                EXPECT_TRUE(Active(cell->bonus->bonusProp.Get()));
                EXPECT_EQ(TextOf(cell->bonus->bonusProp->propNumText), "x3");
            } else {
                EXPECT_FALSE(cell->bonus);
            }
        }
}

// A tap opens the pass's purchase screen; the offer hears of one success, whichever button of
// the success popup closes it, or of one failure when the screen closes with nothing bought.
TEST_F(BannerCells, ThePassCellSettlesEachTapOnce) {
    // Holds what the cell handed to the opener, so the test can play the popup's answers itself,
    // in any order and more than once.
    struct Opened {
        Corvane::IAP::IAPBanner::Ui::PassBuyRequest request;
        std::function<void()> onClose;
    };
    struct Case {
        const char* steps;  // t another tap, c success continue, x success close, o screen closed
        int fails;
        int succeeds;
        bool canClick;
    };
    // Read with the letters above. With no steps the purchase stays open and the cell refuses
    // taps. In "cxo" both success buttons are pressed, yet one success is counted and the close
    // adds no failure; in "oo" the second close adds no second failure; in "tco" the extra tap
    // changes nothing.
    const Case cases[] = {
        {"", 0, 0, false},
        {"t", 0, 0, false},
        {"co", 0, 1, true},
        {"xo", 0, 1, true},
        {"cxo", 0, 1, true},
        {"o", 1, 0, true},
        {"oo", 1, 0, true},
        {"tco", 0, 1, true},
        // The screen may close before the success popup does: the purchase still counts.
        {"oc", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        std::vector<Opened> opened;
        // The opener is shared by the whole class and captures this round's list by reference, so
        // every round installs its own before the first tap.
        IAPBannerCell11And12::SetBuyPopupOpener(
            [&opened](Corvane::IAP::IAPBanner::Ui::PassBuyRequest request, std::function<void()> onClose) {
                opened.push_back({std::move(request), std::move(onClose)});
            });
        auto offer = Offer(0, 510, 1, 11);
        offer->IapMedia = "banner_no_more_space";
        int clicked = 0, fails = 0, succeeds = 0;
        // The test takes the banner view's place here: these are the three callbacks the view
        // would otherwise set on the offer.
        offer->OnCellClicked = [&clicked] { ++clicked; };
        offer->OnCellFail = [&fails] { ++fails; };
        offer->OnCellSucceed = [&succeeds] { ++succeeds; };
        auto* cell = Load(11)->GetComponent<IAPBannerCell11And12>();
        cell->UpdateUi(MakePageMeta(offer));
        // Set to another value first, so the checks below show that the tap itself writes the
        // offer's media into the manager.
        Corvane::Shop::IAPManager::Instance().IapMedia = "shop";
        cell->OnClickBtn();
        // Must stop the test on failure, as the steps below index the first entry.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].request.IapMedia, "banner_no_more_space");
        EXPECT_EQ(opened[0].request.IapSource, "banner_no_more_space");
        EXPECT_EQ(Corvane::Shop::IAPManager::Instance().IapMedia, "banner_no_more_space");
        EXPECT_EQ(Corvane::Shop::IAPManager::Instance().UiSource, "banner_no_more_space");
        // Every answer goes to the first request. A tap that opened a second purchase would show
        // up in the size check after the loop.
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 't') cell->OnClickBtn();
            if (*step == 'c') opened[0].request.BuySuccessContinue();
            if (*step == 'x') opened[0].request.BuySuccessClose();
            if (*step == 'o') opened[0].onClose();
        }
        EXPECT_EQ(opened.size(), 1u) << "a tap during a purchase opens nothing";
        EXPECT_EQ(clicked, 1);
        EXPECT_EQ(fails, c.fails);
        EXPECT_EQ(succeeds, c.succeeds);
        EXPECT_EQ(cell->CanClick(), c.canClick);
    }
    // Removes the last opener, whose captured list ended with its round; a later tap must not
    // reach it.
    IAPBannerCell11And12::SetBuyPopupOpener(nullptr);
}

TEST_F(BannerCells, WithoutThePassThePassCellsTapIsLoggedAndFails) {
    // Outlives the test: the log manager keeps its loggers until the next test resets it.
    static std::vector<corvane::testing::LoggedLine> logged;
    // Because the list is static, a repeated run in the same process would otherwise start with
    // the old lines.
    logged.clear();
    Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&logged));
    // A null opener stands for a game without the pass, so the tap has nothing to open.
    IAPBannerCell11And12::SetBuyPopupOpener(nullptr);
    auto offer = Offer(0, 510, 1, 12);
    int fails = 0;
    offer->OnCellFail = [&fails] { ++fails; };
    auto* cell = Load(12)->GetComponent<IAPBannerCell11And12>();
    cell->UpdateUi(MakePageMeta(offer));
    cell->OnClickBtn();
    // The failure is reported once and straight from the tap, since no screen exists whose closing
    // could report it.
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(cell->CanClick()) << "the banner turns again and the cell takes taps";
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged. The checks then look only at the newest line, which allows for earlier messages from
    // loading and filling the cell.
    ASSERT_FALSE(logged.empty());
    EXPECT_TRUE(logged.back().fatal);
    EXPECT_EQ(logged.back().module, "IAPBanner");
    EXPECT_EQ(logged.back().level, "P1");
}

}  // namespace
