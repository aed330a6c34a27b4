// The weekend deal on the shipped home scene and the packaged tables, two hours off UTC: the
// show flow's popup once per loop, its texts, its buttons through the event system, the
// purchase, and the flow's callback once on every path.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/scene/tests/home_scene_support.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "shop/iap_manager.h"
#include "shop/offers/weekend_deal/ui/art_activity_weekend_deal.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_icon_view.h"
#include "shop/offers/weekend_deal/ui/weekend_deal_popup_flow.h"
#include "shop/offers/weekend_deal/weekend_deal_system.h"
#include "shop/purchase/iap_popups.h"
#include "shop/purchase/store_iap_helper.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/rules/request.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
using Corvane::ServerData::Requests::ActivityRelated::System::WeekendDealSystem;
using QxFramework::DateTime;

// The store's product of the deal's group, priced in dollars.
class Products final : public Corvane::Shop::IAPManager {
public:
    // No single product is offered by id in these tests; the deal is reached through its group
    // instead.
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    // Knows one group only. Any other group id gives null, and each call for the known group
    // builds a fresh product, so callers share no state through it.
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string& groupId) override {
        if (groupId != "weekend_deal") return nullptr;
        Corvane::ServerData::Model::Reward2 reward;
        using Corvane::ServerData::Actions::AssetEnum;
        using Corvane::ServerData::Actions::AssetType;
        // The first test reads this list back from the popup: the coin entry becomes the "3000"
        // under Coins, and the other two become the two children of Rewards. Change an amount or
        // add an entry here and those expectations must follow.
        reward.Content = {{AssetType::ByCount, AssetEnum::coin, 3000},
                          {AssetType::ByCount, AssetEnum::undo, 2},
                          {AssetType::ByCount, AssetEnum::magneto, 2}};
        return std::make_shared<Corvane::Shop::StorePurchaseProduct>(
            "weekend_deal_pack", "weekend_deal", 0,
            Corvane::Shop::IAPProductPrice{*engine::Decimal::Parse("4.99"), 4.99f, "USD"}, reward);
    }
};

// The purchase road as the popup reaches it: the discount of the real helper, purchases answered
// as the test says.
class Road final : public Corvane::Shop::IIAPHelper {
public:
    void ShowIAPShop(const std::string&, const std::string&, const Corvane::Shop::IAPShopParam&,
                     std::function<void()> close) override {
        // Nothing is shown, so the close callback runs at once and whoever waits for the shop to
        // end can go on.
        if (close) close();
    }
    // Answers inside the call: the purchase is recorded first, then exactly one of the success and
    // fail paths is taken by the succeed flag. The last callback is left unnamed and is never run.
    void BuyProduct(const std::string& productId,
                    std::function<void(const Corvane::Shop::IAPPurchase&)> success,
                    std::function<void()> fail, std::function<void()>) override {
        // The source and the media are read from the manager at the moment of buying, so the
        // recorded line also shows that the popup had set them beforehand. The deal gives
        // "weekend_deal_pack weekend_deal_pop weekend_deal": product, source, media.
        bought.push_back(productId + " " + Corvane::Shop::IAPManager::Instance().UiSource + " " +
                         Corvane::Shop::IAPManager::Instance().IapMedia);
        if (succeed) {
            // The grant runs the purchase action before the buyer hears of it.
            Corvane::ServerData::Actions::ActionCollection::TryDoAction("product_iap_purchased",
                                                                        {Logic::Object(productId)});
            if (success) success({productId, "", "t1"});
        } else if (fail) {
            fail();
        }
    }
    std::int32_t GetBannerDiscount(std::int32_t tagId) override { return helper.GetBannerDiscount(tagId); }
    // Must be passed on rather than swallowed: BuyProduct reads the source back from the manager,
    // not from this class.
    void SetPurchaseSource(const std::string& uiSource, const std::string& iapMedia) override {
        helper.SetPurchaseSource(uiSource, iapMedia);
    }
    void LogIapShow(const std::string& productId, const std::string&, const std::string&) override {
        shown.push_back(productId);
    }
    Corvane::Shop::StoreIAPHelper helper{nullptr};
    // Off by default, so a purchase counts as cancelled until a test turns this on. It may be
    // flipped while the popup is open, as it is read at each purchase.
    bool succeed = false;
    std::vector<std::string> bought, shown;
};

// Fixture that sets up clock, player, store and activities before each test and records what the
// deal does. Bases are built in the order listed, so HeadlessScreen comes before HomeSceneHarness,
// which is handed the engine in the constructor; keep that order.
class WeekendDealSceneTest : public ::testing::Test,
                             protected homescene::HeadlessScreen,
                             public homescene::HomeSceneHarness {
protected:
    WeekendDealSceneTest() : HomeSceneHarness(ownEngine) {
        // The game's logic boot, whose router the views' open contexts use.
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // Saturday 2026-03-14 12:00 local, in the third weekend loop of its cycle.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
        // 10:00 UTC plus the two-hour offset gives the local noon. The clock is fixed before the
        // activities launch below, so they start from this moment and not from the machine's time.
        QxFramework::DateTimeUtils::SetUtcNowForTests(
            QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 14, 10)));
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(12);
        UseGameActions();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // The store, the purchase road, the views and the activity are all put in place before
        // LaunchActivitySystems, so the launch finds them there.
        Corvane::Shop::IAPManager::SetInstance(std::make_shared<Products>());
        Corvane::Shop::IIAPHelper::SetInstance(road);
        Corvane::Shop::Offers::RegisterWeekendDealViews();
        Corvane::ServerData::Requests::ActivityRelated::System::RegisterWeekendDealActivity();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager::ResetForTests();
        Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager::Install();
        Request::LaunchActivitySystems(nullptr, {});
        auto* bus = Zur::IZurActService::GetInstance();
        // The handlers capture this fixture, so each returned unsubscribe function is kept and
        // called on teardown. An act is stored as kind, activity id and reason, for example "show
        // 40 1".
        unsubscribe.push_back(bus->On<Zur::ZurActActivityPageShow>(
            Zur::ActFunction<Zur::ZurActActivityPageShow>([this](std::shared_ptr<Zur::IZurContext>,
                                                                 const std::string&,
                                                                 const Zur::ZurActActivityPageShow& a) {
                acts.push_back("show " + std::to_string(a.ActivityId) + " " + std::to_string(a.ShowReason));
                return Done();
            })));
        unsubscribe.push_back(
            bus->On<Zur::ZurActActivityPageClickClose>(Zur::ActFunction<Zur::ZurActActivityPageClickClose>(
                [this](std::shared_ptr<Zur::IZurContext>, const std::string&,
                       const Zur::ZurActActivityPageClickClose& a) {
                    acts.push_back("close " + std::to_string(a.ActivityId) + " " +
                                   std::to_string(a.ShowReason));
                    return Done();
                })));
    }
    ~WeekendDealSceneTest() override {
        // Done first, while the acts list the handlers write to still exists.
        for (auto& off : unsubscribe) off();
        // Filled only by UseViews; a test that never swapped the asset service has nothing to put
        // back.
        if (oldViews) ArtCore::IArtAssetsService::Instance(oldViews);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPManager::SetInstance(nullptr);
        Corvane::Activity::ActivityViewFlowHelper::ClearPopupFlowsForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
    }
    // The lone co_return makes this a coroutine with no work to do, which gives the act handlers a
    // routine to return.
    static engine::Routine Done() { co_return; }

    const Corvane::FlowChance::FlowChanceManager::FlowItem* Item() const {
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowWeekendDeal");
    }
    static std::shared_ptr<WeekendDealSystem> System() {
        return Request::GetSystem<WeekendDealSystem>(ActivityType::WeekendDeal);
    }
    // The open popup's view object, wherever the open put it.
    engine::GameObject* Popup() {
        auto& scenes = ownEngine.Scenes();
        // Searches the persistent scene and every loaded one, and recognises the popup by its
        // prefab component, not by its name. Nothing is cached: each call looks again, so null
        // after a close means the popup is really gone.
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t n = 0; n < scenes.SceneCount(); ++n) all.push_back(scenes.GetSceneAt(n));
        for (auto* scene : all)
            for (std::size_t i = 0; scene && i < scene->RootCount(); ++i)
                for (auto* t : scene->Root(i)->GetComponentsInChildren<engine::Transform>(true))
                    if (t->GetGameObject()
                            ->GetComponent<ArtActivityWeekendDeal::Art::ArtActivityWeekendDealPopupPrefab>())
                        return t->GetGameObject();
        return nullptr;
    }
    // Gives the first object with exactly this name, or null. The root must not be null, so
    // callers check that the popup is open first.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static std::string TextOf(engine::GameObject* root, const std::string& name) {
        auto* object = Child(root, name);
        auto* text = object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Presses at the button's world position instead of calling its handler, so the tap goes
    // through the event system. The short run afterwards lets the press take effect.
    void Tap(engine::GameObject* root, const std::string& name) {
        auto* button = Child(root, name);
        ASSERT_TRUE(button) << name;
        const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
        press({at.x, at.y});
        RunFor(0.2);
    }
    // The shipped catalog and the game's view asset service over it.
    void UseViews() {
        UseCatalog();
        playscene::UseGamePopupViews();
        Corvane::Shop::Popups::RegisterIAPPopupComponents();
        // Saved before the next line replaces it, so that the destructor can restore it.
        oldViews = ArtCore::IArtAssetsService::Instance();
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
    }
    // Takes the path the flow takes: asks canShow, then runs the action with a callback that
    // counts. Its assertions only leave this helper, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void OpenFromFlow() {
        const auto* item = Item();
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->canShow());
        item->action([this] { ++completed; });
        RunFor(0.5);
        std::string log;
        for (const auto& line : logged)
            if (line.fatal) log += line.msg + "\n";
        ASSERT_TRUE(Popup()) << log;
    }

    // Shared with IIAPHelper, so a test that changes succeed or reads bought works on the same
    // object the popup uses.
    std::shared_ptr<Road> road = std::make_shared<Road>();
    std::vector<std::string> acts;
    std::vector<Zur::Unsubscribe> unsubscribe;
    // A counter and not a flag, so a callback that ran twice would show as 2.
    int completed = 0;
    std::vector<corvane::testing::LoggedLine> logged;
    std::shared_ptr<ArtCore::IArtAssetsService> oldViews;
};

TEST_F(WeekendDealSceneTest, TheFlowOpensThePopupOncePerLoopAndItsCloseGoesOn) {
    UseViews();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    auto* popup = Popup();
    EXPECT_EQ(TextOf(popup, "Title"), "Weekend Deal");
    EXPECT_EQ(TextOf(popup, "BuyButton"), "$ 4.99");
    // The price before the discount: with 90 percent off, 4.99 is the remaining tenth of 49.90.
    EXPECT_EQ(TextOf(popup, "PrePrice"), "$ 49.90");
    EXPECT_EQ(TextOf(popup, "Tag"), "90");
    EXPECT_EQ(TextOf(popup, "Coins"), "3000");
    EXPECT_EQ(Child(popup, "Rewards")->ChildCount(), 2u) << "the items other than coins";
    EXPECT_NE(TextOf(popup, "EndTime"), "") << "the loop's countdown";
    EXPECT_EQ(road->shown, std::vector<std::string>{"weekend_deal_pack"});
    // Opened once in this loop: the flow offers it no more.
    EXPECT_FALSE(System()->NeedShowFlow());
    EXPECT_FALSE(Item()->canShow());
    EXPECT_EQ(completed, 0);

    Tap(popup, "CloseButton");
    RunFor(0.5);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(completed, 1);
    // Compares the whole list, so a repeated or extra act fails too.
    EXPECT_EQ(acts, (std::vector<std::string>{"show 40 1", "close 40 1"}));
}

TEST_F(WeekendDealSceneTest, ACancelledPurchaseKeepsThePopupAndABoughtDealEndsIt) {
    UseViews();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    Tap(Popup(), "BuyButton");
    // succeed is still false here, so this purchase took the fail path after being recorded.
    EXPECT_EQ(road->bought, std::vector<std::string>{"weekend_deal_pack weekend_deal_pop weekend_deal"});
    ASSERT_TRUE(Popup()) << "a cancelled purchase leaves it open";
    EXPECT_EQ(completed, 0);

    // Bought: the grant reaches the deal, then the success popup shows over the emptied popup.
    road->succeed = true;
    Tap(Popup(), "BuyButton");
    RunFor(1);
    EXPECT_FALSE(System()->HasGift()) << "no offer until the next loop";
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    std::string log;
    for (const auto& line : logged)
        if (line.fatal) log += line.msg + "\n";
    ASSERT_FALSE(popups.Stack().empty())
        << "the purchase success popup; " << log << " completed " << completed;
    EXPECT_TRUE(dynamic_cast<Corvane::Shop::Popups::IAPResultPopupSuccessInfo*>(popups.Stack().back()));
    EXPECT_EQ(completed, 0) << "the flow waits for the success popup";
    // The stack's entry is cast across to the engine component behind it, to reach the object
    // whose button is tapped next.
    auto* successView = dynamic_cast<engine::Component*>(popups.Stack().back())->GetGameObject();
    Tap(successView, "ContinueButton");
    RunFor(1);
    EXPECT_FALSE(Popup());
    // Still one call after a cancelled purchase, a bought one and the success popup.
    EXPECT_EQ(completed, 1);
}

TEST_F(WeekendDealSceneTest, APopupClosedElsewhereStillLetsTheFlowGoOn) {
    UseViews();
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    // Destroys the object directly, past the close button: the flow must still be told, yet no
    // close act is sent.
    engine::Object::Destroy(Popup());
    RunFor(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(acts, std::vector<std::string>{"show 40 1"}) << "no close act";
}

}  // namespace
