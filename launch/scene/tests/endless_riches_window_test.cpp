// The endless riches chain and the weekend deal in a real window under a virtual display, on the
// home scene with both events running (Saturday 2026-03-14, two hours off UTC): the chain popup
// before and after a claim, its entrance icon, the weekend deal popup and its icon, probed by
// colour. A machine without Xvfb skips the test, except in CI, where a missing Xvfb is a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "core/logic/boot.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/window_fixture.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/zur_reward_service.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"
#include "modules/strategy/zur_shop_services.h"
#include "shop/iap_manager.h"
#include "shop/offers/endless_riches/ui/art_activity_endless_riches.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "shop/offers/weekend_deal/ui/art_activity_weekend_deal.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_icon_view.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_popup_flow.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_ui_helper.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/rules/request.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using ArtActivityEndlessRiches::Art::ArtEndlessRichesUIPrefab;
using QxFramework::DateTime;
namespace Gen = ZurShopInterface::Gen;

// The body has no await, so the routine has nothing to wait for. It lets a callback-style override
// satisfy a coroutine signature after it has already answered.
engine::Routine Done() {
    co_return;
}

// The store's products: the weekend deal's group and the chain's two steps, in dollars.
class Products final : public Corvane::Shop::IAPManager {
public:
    // A lookup by product id finds nothing here; the weekend deal can be reached through its group
    // id alone.
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        // Any other group gets null, so a view that asks for a wrong group fails to find a product
        // instead of showing this one.
        if (groupId != "weekend_deal") return nullptr;
        Corvane::ServerData::Model::Reward2 reward;
        using Corvane::ServerData::Actions::AssetEnum;
        using Corvane::ServerData::Actions::AssetType;
        reward.Content = {{AssetType::ByCount, AssetEnum::coin, 3000},
                          {AssetType::ByCount, AssetEnum::undo, 2}};
        // The price is carried twice, as an exact decimal and as a float, and the two must agree.
        // The parsed decimal is dereferenced unchecked, so its text has to stay a valid number.
        return std::make_shared<Corvane::Shop::StorePurchaseProduct>(
            "weekend_deal_pack", "weekend_deal", 0,
            Corvane::Shop::IAPProductPrice{*engine::Decimal::Parse("4.99"), 4.99f, "USD"}, reward);
    }
};

// Prices the chain's paid steps without a server: the answer goes to the callback inside Get
// itself, before the finished routine is returned.
class ChainProducts final : public Zur::ZurAppService<ZurShopInterface::App>, public Gen::IProductService {
public:
    ChainProducts() : ZurAppService(ZurShopInterface::App::Instance()) {}
    engine::Routine Get(Zur::ZurResultCallback<Gen::Product> cb, std::shared_ptr<Zur::IZurContext>,
                        std::string productId) override {
        // The first step costs 99, shown as "$ 0.99". Every other id gets 199 and "$ 1.99", so an
        // unknown id is priced like the second step and not refused.
        cb(nullptr, {productId, productId == "endless_step_1" ? 99 : 199,
                     productId == "endless_step_1" ? "$ 0.99" : "$ 1.99", "USD"});
        return Done();
    }
};

// Builds the whole home scene in a real window, with services and plugins hung under the bootstrap
// root, and offers helpers that find views, tap them and read pixels from a screenshot. SetUp
// order matters: the clock, shop and activities are in place before the home opens, because the
// test expects the entrance icon to be there straight away.
class EndlessRichesWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // The window and screen sizes are set ahead of the base SetUp so that it starts with them.
        // The virtual screen, 800 by 1400 at 24 bits, leaves room around the 720 by 1280 window.
        width_ = 720;
        height_ = 1280;
        screen_ = "800x1400x24";
        WindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns here normally and does not leave this
        // method. Without this check the lines below would dereference an engine that may not
        // exist.
        if (IsSkipped() || HasFatalFailure()) return;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Both the offset and the time are pinned, so the result does not depend on the machine's
        // clock or zone. Ten in the morning with a two hour offset is far from midnight, so the
        // local and the UTC day are both Saturday.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 14, 10)));
        home_ = std::make_unique<homescene::HomeSceneHarness>(*engine_);
        home_->UsePlayer(20);
        home_->UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(home_->UseCatalog());
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        Corvane::Shop::IAPManager::SetInstance(std::make_shared<Products>());
        Corvane::Shop::IIAPHelper::SetInstance(std::make_shared<Corvane::Shop::StoreIAPHelper>(nullptr));
        Corvane::Shop::Offers::RegisterWeekendDealViews();
        // The weekend deal is registered before the activity systems are launched below, so that
        // it is known by the time they start.
        Corvane::ServerData::Requests::ActivityRelated::System::RegisterWeekendDealActivity();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        // The endless riches module as its launch leaves it under the bootstrap root.
        auto data = ZurActivityEndlessRiches::EndlessData();
        // Overwrites the loop, the step index and the shown flag with empty values, so progress
        // stored by an earlier run cannot start the chain halfway or mark its popup as already
        // shown.
        for (const char* key : {"currentLoop", "taskIndex", "popupHasShown"}) data->Set(nullptr, {key}, {});
        ZurActivityEndlessRiches::RegisterEndlessRichesComponents();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
        Make<Corvane::AppBootstrap::ZurRewardService>();
        Make<ChainProducts>();
        Make<Corvane::AppBootstrap::TileZurActivityLoopInterfaceConfig>();
        Make<Corvane::AppBootstrap::TileZurActivityEndlessRichesInterfaceConfig>();
        Make<ZurActivityLoop::ActivityLoopService>();
        auto* module =
            engine::GameObject::Create("ActivityEndlessRiches", Corvane::Assets::Bootstrap::RootObject());
        module->AddComponent<ZurActivityEndlessRiches::ArtTileHomeActivityIconPlugin>();
        module->AddComponent<ZurActivityEndlessRiches::ArtTileFlowChancePlugin>();
        Make<Corvane::AppBootstrap::ArtTileFlowChanceOutlet>();
        // The home opens last, once the services and both plugins exist. The extra second gives
        // the entrance time to place its icon before the test body looks for it.
        ASSERT_NO_FATAL_FAILURE(home_->OpenHome());
        home_->RunFor(1);
    }
    // Undoes SetUp roughly from the outside in. It also runs after a skipped or failed SetUp,
    // which is why the engine is checked before use.
    void TearDown() override {
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        // Destruction is deferred, so one frame is run to carry it out while the shop instances
        // and the home still exist.
        if (engine_) engine_->RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        // The harness was built on a reference to the engine, so it has to go before the base
        // TearDown.
        home_.reset();
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
        WindowFixture::TearDown();
    }
    // Adds a component on its own object under the bootstrap root. The root owns it, so destroying
    // the root in TearDown removes everything made this way and callers need not keep the pointer.
    template <class T>
    T* Make() {
        return engine::GameObject::Create("config", Corvane::Assets::Bootstrap::RootObject())
            ->AddComponent<T>();
    }
    // Finds the first live view of a type, searching the persistent scene before the loaded ones.
    // Gives null when none is showing.
    template <class T>
    T* Showing() {
        auto& scenes = engine_->Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
        // The persistent scene may be null, which the inner loop's condition skips. A view already
        // marked for destruction stays in the tree until the frame ends, so it is passed over and
        // a closing popup does not count as showing.
        for (auto* scene : all)
            for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
                for (auto* view : scene->Root(r)->GetComponentsInChildren<T>())
                    if (!view->GetGameObject()->DestroyPending()) return view;
        return nullptr;
    }
    // Unlike Showing, this leaves out the persistent scene, so a match proves the object sits in a
    // loaded scene.
    engine::GameObject* NamedInScenes(const std::string& name) {
        auto& scenes = engine_->Scenes();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
            for (std::size_t r = 0; r < scenes.GetSceneAt(i)->RootCount(); ++r)
                if (auto* found = Named(scenes.GetSceneAt(i)->Root(r), name)) return found;
        return nullptr;
    }
    // Returns the first match in tree order, so a name used twice under one root yields just the
    // earlier object. The root must not be null.
    static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>())
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    // Reads the pixel six units in from the rectangle's origin on both axes: a part at 100, 200 is
    // probed at 106, 206. World units are used directly as screenshot pixels. A missing root or
    // part gives 0, which is black and matches none of the colour tests below.
    static std::uint32_t InsideCorner(const Shot& shot, engine::GameObject* root, const std::string& name) {
        engine::GameObject* part = root ? Named(root, name) : nullptr;
        if (!part) return 0;
        const auto rect = part->GetComponent<engine::ui::RectTransform>()->WorldRect();
        return shot.At(static_cast<int>(rect.x) + 6, static_cast<int>(rect.y) + 6);
    }
    // Presses at the part's position on screen, so the input takes the same way as a player's tap,
    // then runs 0.3 seconds for the reaction. The assertion leaves just this helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Tap(engine::GameObject* root, const std::string& name) {
        auto* part = Named(root, name);
        ASSERT_TRUE(part) << name;
        const auto at = ArtCore::WorldSpace::Position(part->GetTransform());
        home_->press({at.x, at.y});
        home_->RunFor(0.3);
    }
    // Colours are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. For
    // example 0xFFC832 splits into 255, 200 and 50, which Yellow accepts.
    static int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    static bool Yellow(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 170 && Channel(rgb, 0) < 160;
    }
    // Compares red with green alone, so a dark red passes as well as a bright one. A strong orange
    // such as 255, 150, 40 passes too, since 255 is above 150 plus 80.
    static bool Red(std::uint32_t rgb) { return Channel(rgb, 16) > Channel(rgb, 8) + 80; }
    // Green has to lead both other channels by more than 60, which makes the test independent of
    // how bright the shade is.
    static bool Green(std::uint32_t rgb) {
        return Channel(rgb, 8) > Channel(rgb, 16) + 60 && Channel(rgb, 8) > Channel(rgb, 0) + 60;
    }
    // The green limits separate this from Yellow, though the two overlap where green is 171 to 179
    // and the other channels fit.
    static bool Orange(std::uint32_t rgb) {
        return Channel(rgb, 16) > 200 && Channel(rgb, 8) > 100 && Channel(rgb, 8) < 180 &&
               Channel(rgb, 0) < 90;
    }

    // Held by pointer because the harness needs the engine, which is there only after the base
    // SetUp has run.
    std::unique_ptr<homescene::HomeSceneHarness> home_;
};

TEST_F(EndlessRichesWindowTest, TheChainAroundAClaimAndTheWeekendDealShowTheirParts) {
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_TRUE(NamedInScenes("ArtEndlessRichesIcon")) << "the entrance placed the chain's icon";

    // Counts the calls of the flow's completion callback. A counter, unlike a flag, would also
    // reveal a second call.
    int closed = 0;
    const auto* item = Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowEndlessFortune");
    ASSERT_TRUE(item && item->canShow());
    // Starts the popup through its flow item, the way the home's popup flow would, instead of
    // creating the view directly.
    item->action([&closed] { ++closed; });
    home_->RunFor(2);
    auto* chain = Showing<ArtEndlessRichesUIPrefab>();
    ASSERT_TRUE(chain);
    Shot shot = Screenshot("endless_riches_before.png");
    // The open card lit, the next one locked, the close button.
    EXPECT_TRUE(Yellow(InsideCorner(shot, chain->GetGameObject(), "Card1")))
        << std::hex << InsideCorner(shot, chain->GetGameObject(), "Card1");
    EXPECT_FALSE(Yellow(InsideCorner(shot, chain->GetGameObject(), "Card2")))
        << std::hex << InsideCorner(shot, chain->GetGameObject(), "Card2");
    EXPECT_TRUE(Red(InsideCorner(shot, chain->GetGameObject(), "CloseButton")))
        << std::hex << InsideCorner(shot, chain->GetGameObject(), "CloseButton");

    // Tapping the lit card claims it. The four seconds cover the claim and the cards moving up
    // before the next screenshot.
    ASSERT_NO_FATAL_FAILURE(Tap(chain->GetGameObject(), "Card1"));
    home_->RunFor(4);
    shot = Screenshot("endless_riches_after.png");
    EXPECT_FALSE(Named(chain->GetGameObject(), "Card1")) << "the taken card left";
    // The light has moved on by one step: the second card, dark before the claim, is now the open
    // one, while a card further down is still unlit.
    EXPECT_TRUE(Yellow(InsideCorner(shot, chain->GetGameObject(), "Card2")))
        << std::hex << InsideCorner(shot, chain->GetGameObject(), "Card2");
    EXPECT_FALSE(Yellow(InsideCorner(shot, chain->GetGameObject(), "Card7")))
        << std::hex << InsideCorner(shot, chain->GetGameObject(), "Card7");
    ASSERT_NO_FATAL_FAILURE(Tap(chain->GetGameObject(), "CloseButton"));
    home_->RunFor(0.5);
    // Closing the popup has to report back to the flow exactly once; a flow left without this call
    // would keep waiting.
    EXPECT_EQ(closed, 1);

    // The weekend deal's icon in its column, and its popup.
    auto* icon = Showing<Corvane::Shop::Offers::WeekendDealIconView>();
    ASSERT_TRUE(icon);
    shot = Screenshot("weekend_deal_icon.png");
    EXPECT_TRUE(Orange(InsideCorner(shot, icon->GetGameObject(), "Body")))
        << std::hex << InsideCorner(shot, icon->GetGameObject(), "Body");
    bool done = false;
    // Opened through the helper and not through a flow item, so the callback given here is what
    // shows that closing was reported.
    Corvane::Shop::Offers::WeekendDealUIHelper::ShowWeekendDealPopup(false, [&done] { done = true; });
    home_->RunFor(2);
    auto* deal = Showing<ArtActivityWeekendDeal::Art::ArtActivityWeekendDealPopupPrefab>();
    ASSERT_TRUE(deal);
    shot = Screenshot("weekend_deal_popup.png");
    EXPECT_TRUE(Green(InsideCorner(shot, deal->GetGameObject(), "BuyButton")))
        << std::hex << InsideCorner(shot, deal->GetGameObject(), "BuyButton");
    EXPECT_TRUE(Red(InsideCorner(shot, deal->GetGameObject(), "CloseButton")))
        << std::hex << InsideCorner(shot, deal->GetGameObject(), "CloseButton");
    // The callback's flag is checked after the close button is tapped and half a second has passed
    // for the popup to go.
    ASSERT_NO_FATAL_FAILURE(Tap(deal->GetGameObject(), "CloseButton"));
    home_->RunFor(0.5);
    EXPECT_TRUE(done);
}

}  // namespace
