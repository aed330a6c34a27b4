// The shop as the player reaches it on the shipped home scene: the "+" beside the coins opens the
// shop popup on the recommended list, "more" unfolds it, a coin pack is bought at the sandbox
// store, "continue" plays the purchase effect and the coins end at the real balance.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_pack_service.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "engine/platform/store.h"
#include "engine/ui/screen.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tab_bar_config.h"
#include "home/reward/assets_popup_helper.h"
#include "home/reward/fly_coin_view_base.h"
#include "home/view/game_home_services.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/scene/tests/home_scene_support.h"
#include "modules/strategy/zur_shop_interface.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/iap_report_helper.h"
#include "shop/purchase/sandbox/sandbox_store.h"
#include "shop/purchase/store_iap_manager.h"
#include "shop/shop_view/art/art_iap_cell_views.h"
#include "shop/shop_view/iap_art_cells.h"
#include "shop/shop_view/iap_cell_meta.h"
#include "shop/shop_view/iap_cells.h"
#include "shop/shop_view/iap_shop_view.h"
#include "shop/shop_view/iap_shop_view_service.h"
#include "shop/shop_view/team_iap_shop_page.h"
#include "state/config/client_config.h"
#include "state/config/game_value.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/scroll/ui_section_manager.h"
#include "ui_kit/views/art_common_button.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::IAP::Shop::IAPShopView;
using Corvane::IAP::Shop::Cell::IAPBaseCell;
using Corvane::IAP::Shop::Cell::IAPCellMeta;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::Shop::IAPReportConst;
using Corvane::Shop::IAPReportHelper;
using Corvane::Shop::IAPShop;
namespace ServerLogs = Infrastructure::ServerLogs;

// One logged event with its parameters, stored as a value because the sink is handed the
// dictionary only by reference.
struct Sent {
    std::string name;
    Logic::Dictionary params;
};

class RecordingSink final : public ServerLogs::IServerLog {
public:
    explicit RecordingSink(std::vector<Sent>* sent) : sent_(sent) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& params) override {
        // Only events whose platform bits include ES are kept. The overload with a float forwards
        // here without the number, so both forms are stored alike.
        if (platform & ServerLogs::ES) sent_->push_back({name, params});
    }
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& params) override {
        DoLog(platform, name, params);
    }

private:
    std::vector<Sent>* sent_;
};

std::string Param(const Sent& sent, const std::string& key) {
    const Logic::Object* found = sent.params.Find(key);
    const std::string* text = found ? found->As<std::string>() : nullptr;
    return text ? *text : "<none>";
}

// "home_ui_style": 1 is the tab-bar home, 0 the home without a tab bar.
class HomeStyle final : public Corvane::Config::IGameConfigInterceptor {
public:
    explicit HomeStyle(int style) : style_(style) {}
    std::int32_t GetPriority() override { return 0; }
    std::optional<Corvane::Config::GameValue> GetConfigValue(std::string_view key) override {
        // Any other key gets nullopt, so this interceptor answers for the home style alone.
        if (key != Corvane::Home::TabBarConfig::HomeUiStyleKey) return std::nullopt;
        return Corvane::Config::GameValue(style_);
    }

private:
    std::int32_t style_;
};

// Runs the whole shop on a headless screen, once for each home: parameter 1 has a shop tab,
// parameter 0 opens the shop as a popup. The helpers below hide that difference, so a test can ask
// for the list, a cell or the counter without knowing where the shop lives.
class ShopSceneTest : public ::testing::TestWithParam<int>,
                      protected homescene::HeadlessScreen,
                      public homescene::HomeSceneHarness {
protected:
    // The style member is built from the test parameter before this body runs, so the home style
    // is already decided when SetUp opens the home screen.
    ShopSceneTest() : HomeSceneHarness(ownEngine) {
        Corvane::Config::ClientConfig::RegisterGameConfigInterceptor(style);
    }
    ~ShopSceneTest() override { Corvane::Config::ClientConfig::UnRegisterGameConfigInterceptor(style); }
    void SetUp() override {
        ServerLogs::ServerLog::ResetForTests();
        ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>(&sent));
        // The start reasons are static and several tests expect them to be empty, so leftovers
        // from an earlier test have to go.
        IAPReportHelper::ResetForTests();
        // The root event emitter, on which the shop asks the tab bar for its shop tab.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(UseCatalog());  // the shop tab's page is a catalog view
        // The store keeps its files in this test's temporary folder, so purchases do not carry
        // over to another test, and the "success" script makes each purchase go through.
        store = std::make_shared<Corvane::Shop::Sandbox::SandboxStore>(
            &Corvane::Shop::Sandbox::CatalogueFromServerTable, storeDir_ / "sandbox_store",
            Corvane::Shop::Sandbox::SandboxScript::Parse("success"));
        // The service has to be set before InitIAP, which brings up the purchase side on top of
        // it.
        engine::Store::SetService(store);
        Corvane::Launch::CommonManagerLaunchModule::InitIAP();
        // The purchase popups' components, registered once a process, go with each test's registry.
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        // The store and the shop view service come up at launch, before the home screen.
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        RunFor(0.1);
    }
    void TearDown() override {
        // Popups are taken down first, while the boot, the store and the purchase manager they may
        // use are still in place.
        PopupManager::Instance().PopAll();
        Logic::Boot::ResetForTests();
        engine::Store::SetService(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        ServerLogs::ServerLog::ResetForTests();
    }

    // Gives null when the object is absent, as a caller on a home without a tab bar must expect.
    Corvane::UI::UiSectionManager* Sections() const {
        auto* go = Find("Sections");
        return go ? go->GetComponent<Corvane::UI::UiSectionManager>() : nullptr;
    }
    Corvane::IAP::Shop::TeamIAPShopPage* Page() const {
        auto* go = Find("TeamIAPShopPage");
        return go ? go->GetComponent<Corvane::IAP::Shop::TeamIAPShopPage>() : nullptr;
    }
    // The list on screen: the shop tab's, else the popup's.
    engine::GameObject* ShopRoot() const {
        // The page counts only for the tab-bar home. In the other case the answer is the popup's
        // object, or null while no shop is open.
        if (auto* page = Page(); page && GetParam() == 1) return page->GetGameObject();
        return Shop() ? Shop()->GetGameObject() : nullptr;
    }
    // Searches the whole popup stack and not just its top, so the shop is still found when another
    // popup lies over it.
    IAPShop* Shop() const {
        for (auto* popup : PopupManager::Instance().Stack())
            if (auto* shop = dynamic_cast<IAPShop*>(popup)) return shop;
        return nullptr;
    }
    IAPShopView* List() const {
        auto* root = ShopRoot();
        if (!root) return nullptr;
        // Asks for inactive children too, so a list that is hidden at the moment is still
        // returned; tests check its visibility separately with IsShowingOnScreen.
        auto lists = root->GetComponentsInChildren<IAPShopView>(true);
        return lists.empty() ? nullptr : lists.front();
    }
    // The product cells' groups, in list order.
    std::vector<std::string> Groups() const {
        // Rows that are not product cells fail the cast and are left out. The list comes from the
        // metas, so it also names products that have no cell in view.
        std::vector<std::string> groups;
        if (auto* list = List())
            for (const auto& meta : list->Metas())
                if (auto* cell = dynamic_cast<const IAPCellMeta*>(meta.get()))
                    groups.push_back(cell->ShopRawMeta->GroupId);
        return groups;
    }
    // Children are collected with the inactive ones and then filtered, so a hidden object with the
    // same name is passed over in favour of a visible one. The root must not be null.
    engine::GameObject* Named(engine::GameObject* root, const std::string& name) const {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name && t->GetGameObject()->ActiveInHierarchy())
                return t->GetGameObject();
        return nullptr;
    }
    // Goes through a press at the object's position instead of calling a handler, so the object
    // has to be on screen. The assertion returns from this helper only; the calling test goes on.
    void PressObject(engine::GameObject* go) {
        ASSERT_TRUE(go);
        const auto at = ArtCore::WorldSpace::Position(go->GetTransform());
        press({at.x, at.y});
    }
    // Looks at cells that exist in the list, not at its metas, so a product scrolled out of view
    // can give null even though Groups names it.
    IAPBaseCell* CellOf(const std::string& group) const {
        auto* list = List();
        if (!list) return nullptr;
        for (auto* cell : list->GetGameObject()->GetComponentsInChildren<IAPBaseCell>())
            if (cell->IapMeta() && cell->IapMeta()->ShopRawMeta->GroupId == group) return cell;
        return nullptr;
    }
    // The text of the shop's coin counter on screen.
    std::string CoinCounter() const {
        auto* root = ShopRoot();
        auto* count = root ? Named(root, "CoinCount") : nullptr;
        auto* text = count ? count->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& s : sent) n += s.name == name;
        return n;
    }
    // Counts the "iap_show" events per product id; an id that was never reported is simply absent
    // from the map.
    std::map<std::string, int> IapShows() const {
        std::map<std::string, int> shows;
        for (const auto& s : sent)
            if (s.name == "iap_show") ++shows[Param(s, "product_id")];
        return shows;
    }

    // The sink writes here through a raw pointer, and TearDown resets the log before the fixture
    // goes.
    std::vector<Sent> sent;
    std::shared_ptr<HomeStyle> style = std::make_shared<HomeStyle>(GetParam());
    std::shared_ptr<Corvane::Shop::Sandbox::SandboxStore> store;
    corvane::testing::TempDir storeDir_{"shop-scene-store"};
};

TEST_P(ShopSceneTest, PlusOpensTheRecommendedShopMoreUnfoldsItAndACoinPackIsBought) {
    const bool tabBar = GetParam() == 1;
    auto* plus = Find("CoinPlus");
    ASSERT_TRUE(plus) << "the top bar carries the coins' \"+\"";
    EXPECT_TRUE(plus->ActiveInHierarchy()) << "shown while \"iap_shop_switch\" is on";
    PressObject(plus);
    // Gives the tab change or the popup's opening time to finish before its state is read.
    RunFor(1.0);
    if (tabBar) {
        ASSERT_TRUE(Sections());
        const int at = Sections()->CurrentSelectedIndex();
        ASSERT_GE(at, 0);
        // The selected index means nothing alone, as it depends on the bar's layout, so the
        // section's tag is compared instead.
        EXPECT_EQ(Sections()->SectionViewDatas()[static_cast<std::size_t>(at)].sectionTag, "shop")
            << "the \"+\" switches to the shop tab";
        EXPECT_FALSE(Shop()) << "no popup over the tab";
    } else {
        ASSERT_TRUE(Shop()) << "the \"+\" opens the shop popup";
    }
    ASSERT_TRUE(List());
    EXPECT_TRUE(List()->IsShowingOnScreen());
    EXPECT_TRUE(List()->IsShowRecommendList());
    EXPECT_EQ(CoinCounter(), std::to_string(UserAsset::GetAssetCount(AssetEnum::coin)))
        << "the shop's own counter shows the balance";
    // The shipped tables: the Hot coin pack, the Normal nearest to no purchase, the nearest anchor.
    EXPECT_EQ(Groups(), (std::vector<std::string>{"shop_coin_m", "shop_coin_s", "shop_bundle_m"}));
    // Two separate records of where the shop was opened from: the manager says "home_coin" while
    // the report helper says "top_add_coin".
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().UiSource, "home_coin");
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().IapMedia, "shop_recommend");
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartSource), "top_add_coin");
    ASSERT_EQ(Count("shop_recommend_show"), 1);
    for (const auto& s : sent)
        if (s.name == "shop_recommend_show") {
            // The event carries the manager's UiSource and not the report helper's start source.
            EXPECT_EQ(Param(s, "iap_source"), "home_coin");
        }
    // Once per cell in view, all three are.
    EXPECT_EQ(IapShows(), (std::map<std::string, int>{
                              {"shop_bundle_m_1", 1}, {"shop_coin_m_1", 1}, {"shop_coin_s_1", 1}}));

    PressObject(Named(ShopRoot(), "MoreButton"));
    RunFor(0.5);
    // The same list object switches modes: three recommended groups become the ten of the full
    // list, and the small coin pack now stands before the medium one.
    EXPECT_FALSE(List()->IsShowRecommendList());
    EXPECT_EQ(Groups(), (std::vector<std::string>{"shop_coin_s", "shop_coin_m", "shop_coin_l", "shop_coin_xl",
                                                  "shop_bundle_s", "shop_bundle_m", "shop_bundle_l",
                                                  "cardpack_01", "cardpack_02", "cardpack_03"}));
    EXPECT_EQ(Count("shop_page_show"), 1);
    // The rebuilt list's cells are new cells: those in view are reported again.
    EXPECT_EQ(IapShows()["shop_coin_s_1"], 2);
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().IapMedia, "shop");

    // A products refresh rebuilds the list where it was scrolled to.
    auto* scroll = List()->scrollView ? List()->scrollView->ScrollView() : nullptr;
    ASSERT_TRUE(scroll);
    scroll->SetContentOffset({0, 100}, false, 0);
    // Taken by value before the refresh, so the old first entry can be compared with the new one
    // after the list is rebuilt.
    const auto before = List()->Metas();
    Corvane::Shop::IAPManager::Instance().RefreshShopProducts();
    RunFor(0.2);
    EXPECT_NE(List()->Metas().front(), before.front()) << "rebuilt";
    EXPECT_FLOAT_EQ(scroll->GetContentOffset().y, 100) << "the offset is kept";
    // Back to the top, so that the cell of "shop_coin_s", first in the full list, is in view for
    // the press below.
    scroll->SetContentOffset({0, 0}, false, 0);
    RunFor(0.2);

    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    auto* cell = CellOf("shop_coin_s");
    ASSERT_TRUE(cell);
    PressObject(Named(cell->GetGameObject(), "BuyButton"));
    RunFor(1.0);
    // The balance rises as soon as the purchase succeeds, before any popup is closed: a balance of
    // 500 would now be 1700.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1200);
    // back() may not be called on an empty stack, so an empty one is turned into null, and the
    // cast of null stays null.
    auto* success = dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(
        PopupManager::Instance().Stack().empty() ? nullptr : PopupManager::Instance().Stack().back());
    ASSERT_TRUE(success) << "the success popup follows the purchase";
    if (tabBar) {
        // The balance already includes the 1200 coins, but the counter still shows the old number
        // and catches up only when the coins land.
        EXPECT_EQ(CoinCounter(), std::to_string(coins)) << "the tab's counter waits for the coins to fly in";
    }
    // The game's own reward presentation, where the purchase effect plays.
    Corvane::Home::IHomeServices::SetInstance(std::make_shared<Corvane::Home::View::GameHomeServices>());
    // The reward services are set just before this press, because it is the press that starts the
    // purchase effect.
    PressObject(Named(success->GetGameObject(), "ContinueButton"));
    RunFor(1.0);
    EXPECT_FALSE(Shop()) << "the shop closes behind the purchase effect";
    ASSERT_EQ(PopupManager::Instance().PopupCount(), 1) << "the reward popup of the purchase effect";
    if (tabBar) {
        EXPECT_EQ(CoinCounter(), std::to_string(coins)) << "nothing has flown before the claim";
    }
    // A tap in the middle of the screen claims the reward, and the five seconds after it cover the
    // flight of the coins and the closing of the popup.
    press({engine::ui::Screen::Width() / 2.0f, engine::ui::Screen::Height() / 2.0f});
    RunFor(5.0);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    if (tabBar) {
        EXPECT_EQ(CoinCounter(), std::to_string(coins + 1200))
            << "the coins fly into the tab's counter and it ends at the balance";
        // The checks below concern the closed shop popup. On the tab-bar home the shop tab is
        // still selected, and the start reasons are cleared only on leaving it.
        return;
    }
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartPage), "");
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartSource), "");
}

// Each test of the fixture runs on both homes; tests about the tab itself skip parameter 0.
INSTANTIATE_TEST_SUITE_P(Home, ShopSceneTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "TabBar" : "NoTabBar"; });

// A bundle bought through its pack cell grants every item of it, not only its coins.
TEST_P(ShopSceneTest, ABundleBoughtThroughItsCellGrantsItsItems) {
    PressObject(Find("CoinPlus"));
    RunFor(1.0);
    // This bundle is among the three recommended groups, so its cell is there without pressing
    // "MoreButton" first.
    auto* cell = CellOf("shop_bundle_m");
    ASSERT_TRUE(cell) << "the recommended anchor bundle";
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    // The item is addressed by its numeric id through a cast, and its count is taken before the
    // purchase so that only the difference matters.
    const auto boosters = UserAsset::GetAssetCount(static_cast<AssetEnum>(502));
    PressObject(Named(cell->GetGameObject(), "BuyButton"));
    RunFor(1.0);
    // Both grants are checked: 6000 coins and two of item 502 on top of what was held.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 6000);
    EXPECT_EQ(UserAsset::GetAssetCount(static_cast<AssetEnum>(502)), boosters + 2);
}

// Every cell of the full list draws its price on the toolkit's standard button, and a tap on that
// button buys as a tap anywhere on the cell does.
TEST_P(ShopSceneTest, EachCellsPriceIsTheStandardButtonAndATapOnItBuys) {
    PressObject(Find("CoinPlus"));
    RunFor(1.0);
    PressObject(Named(ShopRoot(), "MoreButton"));
    RunFor(0.5);
    ASSERT_TRUE(List());
    // Counts the cells actually checked. Without it the loop would pass when it found no priced
    // cell at all.
    int priced = 0;
    for (auto* cell : List()->GetGameObject()->GetComponentsInChildren<IAPBaseCell>()) {
        if (!cell->IapMeta() || !cell->IapMeta()->Product) continue;
        // Names the product group in any failure inside the loop, where otherwise the cells could
        // not be told apart.
        SCOPED_TRACE(cell->IapMeta()->ShopRawMeta->GroupId);
        auto* plate = Named(cell->GetGameObject(), "Price");
        auto* button = plate ? plate->GetComponent<ArtCore::ArtCommonButton>() : nullptr;
        ASSERT_TRUE(button) << "the price is a standard button";
        ASSERT_TRUE(button->_textMeshPro);
        EXPECT_EQ(button->_textMeshPro->GetText(), cell->IapMeta()->Product->GetLocalizedPrice());
        ++priced;
    }
    EXPECT_GE(priced, 3) << "the cells in view";
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    auto* cell = CellOf("shop_coin_s");
    ASSERT_TRUE(cell);
    // Presses the price and not "BuyButton", yet expects the same 1200 coins and the same success
    // popup.
    PressObject(Named(cell->GetGameObject(), "Price"));
    RunFor(1.0);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), coins + 1200);
    EXPECT_TRUE(dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(
        PopupManager::Instance().Stack().empty() ? nullptr : PopupManager::Instance().Stack().back()));
}

// A press on the bar's Shop tab, or a swipe, sets the purchase source; a programmatic change does
// not; leaving the tab clears the start reasons.
TEST_P(ShopSceneTest, PressingOrSwipingOntoTheShopTabSetsTheSource) {
    if (GetParam() != 1) GTEST_SKIP() << "the tab-bar home only";
    auto* sections = Sections();
    ASSERT_TRUE(sections);
    ASSERT_TRUE(Page()) << "the shop tab has its page";
    auto& manager = Corvane::Shop::IAPManager::Instance();
    // A marker value: if it is still there after a tab change, that change did not touch the
    // source.
    manager.UiSource = "elsewhere";
    sections->SetSelectPageTag("shop", true, Corvane::UI::UiSectionView::ChangeReasonUnknown);
    RunFor(1.0);
    EXPECT_EQ(manager.UiSource, "elsewhere") << "a programmatic change";
    // Leaves the shop again, so that the press below is a real change of tab and the start reasons
    // begin empty.
    sections->SetSelectPageTag("home", true, Corvane::UI::UiSectionView::ChangeReasonUnknown);
    RunFor(1.0);
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartSource), "");

    engine::GameObject* shopTab = nullptr;
    // The text "Shop" may appear elsewhere, so only a label whose parent is a "TabButton" counts.
    // The parent is what gets pressed.
    for (auto* label : Find("Sections")->GetComponentsInChildren<engine::ui::Text>(false))
        if (label->GetText() == "Shop" && label->GetGameObject()->Parent() &&
            label->GetGameObject()->Parent()->Name() == "TabButton")
            shopTab = label->GetGameObject()->Parent();
    PressObject(shopTab);
    RunFor(1.0);
    const int at = sections->CurrentSelectedIndex();
    ASSERT_GE(at, 0);
    EXPECT_EQ(sections->SectionViewDatas()[static_cast<std::size_t>(at)].sectionTag, "shop");
    // The press replaces the marker, and the report helper separately gets the page "homepage" and
    // the source "shop_button".
    EXPECT_EQ(manager.UiSource, "shop_tab");
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartPage), "homepage");
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartSource), "shop_button");
    EXPECT_TRUE(List() && List()->IsShowingOnScreen());
    sections->SetSelectPageTag("home", true, Corvane::UI::UiSectionView::ChangeReasonUnknown);
    RunFor(1.0);
    EXPECT_EQ(IAPReportHelper::GetIAPStartedReason(IAPReportConst::IAPShopStartSource), "");
    EXPECT_FALSE(List()->IsShowingOnScreen());

    // The shipped bar puts the ranks tab, which has no page, beside the shop, so a finger's
    // drag springs back there; a drag ending on the shop's page counts as a swipe.
    manager.UiSource = "elsewhere";
    // Same call as the programmatic change above; only the reason differs, so the reason alone
    // decides whether the source is set.
    sections->SetSelectPageTag("shop", true, Corvane::UI::UiSectionView::ChangeReasonDrag);
    RunFor(1.0);
    EXPECT_EQ(manager.UiSource, "shop_tab");
}

// Coins bound for the shop's counter (the art reward view reports where its coins are) fly from
// that point into the shop page's own counter, which counts up to the balance.
TEST_P(ShopSceneTest, CoinsBoundForTheShopsCounterLandThere) {
    if (GetParam() != 1) GTEST_SKIP() << "the tab-bar home's shop page";
    PressObject(Find("CoinPlus"));
    RunFor(1.0);
    ASSERT_TRUE(ShopRoot());
    const auto coins = UserAsset::GetAssetCount(AssetEnum::coin);
    // The counter has to match the balance before the flight, or the final comparison would prove
    // nothing about the 300 coins.
    ASSERT_EQ(CoinCounter(), std::to_string(coins));
    // Raises the balance itself; the flight afterwards is only the presentation, and its amount
    // has to be the same 300.
    UserAsset::ChangeAssetByCount(AssetEnum::coin, 300, "test");
    bool landed = false;
    Corvane::Home::Popup::AssetsPopupHelper::FlyCoin(
        {200, 400, 0}, ArtConst::ArtAnchorType::IapShopTopCoinView, 300, [&landed] { landed = true; });
    // Short enough that the coins are still in the air, which the next two checks rely on.
    RunFor(0.3);
    // Counts only the fly views that are visible, so a hidden template in the page is not taken
    // for a flying copy.
    auto flying = [this] {
        int n = 0;
        for (auto* fly : ShopRoot()->GetComponentsInChildren<Corvane::Home::View::FlyCoinViewBase>(false))
            n += fly->GetGameObject()->ActiveInHierarchy();
        return n;
    };
    EXPECT_EQ(flying(), 1) << "a copy of the shop page's coin fly view";
    EXPECT_FALSE(landed);
    // Steps in small slices and stops at the landing, giving up after 300 steps of 0.02, which is
    // 6 seconds.
    for (int i = 0; i < 300 && !landed; ++i) RunFor(0.02);
    EXPECT_TRUE(landed);
    EXPECT_EQ(flying(), 0) << "the copy goes when its coins have landed";
    EXPECT_EQ(CoinCounter(), std::to_string(coins + 300)) << "in the shop's counter";
}

// The card-pack service of the card module, recording what the shop asks of it.
class RecordingPacks final : public Corvane::Cards::ICardPackService {
public:
    Corvane::Cards::CardPackReward OpenCardPack(std::int32_t packId, const std::string& source) override {
        // The count is read while the pack is being opened, so "1001 cardpack_01 held 1" shows
        // that the pack was already in the player's assets by then.
        opened.push_back(std::to_string(packId) + " " + source + " held " +
                         std::to_string(UserAsset::GetAssetCount(static_cast<AssetEnum>(packId))));
        return Corvane::Cards::CardPackReward(packId, 0, 0);
    }
    // The completion callback is left unnamed and is never called, so whatever would follow the
    // end of the showing does not run here.
    void ShowCardPackOpen(Corvane::Cards::CardPackRewardQueue packs, std::function<void()>) override {
        shown.push_back(packs.size());
    }
    std::vector<std::string> opened;
    std::vector<std::size_t> shown;
};

class CardPackShopTest : public ShopSceneTest {
protected:
    // The card service is removed before the shared teardown, so it does not stay installed for
    // the next test.
    void TearDown() override {
        Corvane::Cards::ICardPackService::SetInstance(nullptr);
        ShopSceneTest::TearDown();
    }
};

TEST_P(CardPackShopTest, ACardPackBoughtAtTheSandboxStoreThroughItsCellOpensOnce) {
    // The test keeps its own reference, so it can read the recordings after handing the service
    // over.
    auto packs = std::make_shared<RecordingPacks>();
    Corvane::Cards::ICardPackService::SetInstance(packs);
    auto* service =
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurShopInterface::Gen::IShopViewService>(true);
    ASSERT_TRUE(service);
    // The card collection's way into the shop: the full list scrolled to the card packs.
    service->ShowShopViewAndScrollToCardPack(true, "card", "shop_button", true);
    RunFor(1.0);
    ASSERT_TRUE(List());
    EXPECT_FALSE(List()->IsShowRecommendList()) << "no card pack is recommended";
    // The cast also checks the kind of cell: a card pack drawn by another cell type would give
    // null here.
    auto* cell = dynamic_cast<Corvane::IAP::Shop::Cell::IAPCell24*>(CellOf("cardpack_01"));
    ASSERT_TRUE(cell) << "the card-pack cell is in view";
    auto* view = cell->GetGameObject()->GetComponent<ArtIAPCell::Art::ArtIAPCardHolderCellPrefab>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->CardData().CardPackId, 1001);
    EXPECT_EQ(view->CardData().CardCount, 2) << "the low pack's target count";

    PressObject(Named(cell->GetGameObject(), "BuyButton"));
    RunFor(1.0);
    EXPECT_EQ(packs->opened, (std::vector<std::string>{"1001 cardpack_01 held 1"}))
        << "the bought pack, opened once";
    // A single entry of 1 means that one queue was shown and that it held one pack.
    EXPECT_EQ(packs->shown, (std::vector<std::size_t>{1})) << "and shown";
    // A card pack takes another path than coins: its opening is shown and the usual success popup
    // must not lie on top of the stack.
    EXPECT_FALSE(dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(
        PopupManager::Instance().Stack().empty() ? nullptr : PopupManager::Instance().Stack().back()))
        << "no success popup";
}

// A derived fixture needs an instantiation of its own. It runs just the tests written for this
// class, not those of ShopSceneTest.
INSTANTIATE_TEST_SUITE_P(Home, CardPackShopTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "TabBar" : "NoTabBar"; });

}  // namespace
