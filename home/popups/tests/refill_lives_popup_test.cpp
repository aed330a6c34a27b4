// The out-of-lives popups on the game's actions and their shipped view assets: which popup and
// layout open, the refill for coins (and the shop or nothing when coins are short), the ad
// refill through a fake ad service and the team free lives through a fake free-life service.
#include "home/popups/refill_lives_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

#include "ads/tile_ad_qx_sdk_util.h"
#include "core/pattern/type_name.h"
#include "engine/app_paths.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/home_popup_components.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "shop/iap_banner.h"
#include "shop/iap_helper.h"
#include "state/store/life_values.h"
#include "teams/team_services.h"
#include "teams/ui_module.h"
#include "testing/files.h"

namespace {

using namespace Corvane::Home::Popup;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
using Corvane::Home::PopupTitleType;

// The popups' view assets, by class name, from the shipped content.
class ContentProvider final : public IPrefabPathProvider {
public:
    // Maps the two class names to a path such as "Home/Popup/NoMoreSpacePopup.view"; the fixture's
    // template loader puts the content folder in front of it. Any other type gets nullopt, so a
    // further popup needs its class name added here before these tests can open it.
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        const std::string name = core::ShortTypeName(type);
        if (name == "NoMoreSpacePopup" || name == "RefillLivesTeamPopup")
            return "Home/Popup/" + name + ".view";
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

// Answers inside the call: ShowReward runs one of its callbacks before it returns, chosen by
// `earn`. `available` feeds just the two CanShow queries, so a test sets it before opening the
// popup, while `earn` may change between two taps on the same popup.
class FakeAds final : public Corvane::Ads::IAdService {
public:
    bool available = false;
    bool earn = true;
    int shown = 0;
    void ShowInterstitial(const std::string&) override {}
    void ShowReward(const std::string&, Done onSuccess, Done onFail) override {
        // Counted before the outcome is chosen, so failed ads count too; the ad test ends at 2
        // after one failure and one success.
        ++shown;
        if (earn && onSuccess) onSuccess();
        if (!earn && onFail) onFail();
    }
    bool CanShowReward(const std::string&) override { return available; }
    bool CanShowRewardAndReady(const std::string&) override { return available; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return {}; }
};

// A shop that stays open until the test closes it.
class FakeShop final : public Corvane::Shop::IIAPHelper {
public:
    // Page names in the order the shop was opened. A double tap that got through twice would show
    // here as two entries.
    std::vector<std::string> pages;
    std::function<void()> close;
    void ShowIAPShop(const std::string& page, const std::string&, const Corvane::Shop::IAPShopParam&,
                     std::function<void()> closeCallback) override {
        pages.push_back(page);
        // Holds just the latest callback; a second opening replaces the first. The test calls it
        // to play the player's return from the shop.
        close = std::move(closeCallback);
    }
    void BuyProduct(const std::string&, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                    std::function<void()>, std::function<void()>) override {}
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
};

// Hands out one default-built meta whatever chance is asked for, so a popup that asks for a banner
// gets a list that is not empty.
class OneBanner final : public Corvane::Shop::IAPBannerManager {
public:
    Corvane::Shop::IAPBannerMetas GetBannerMetasByChance(const std::string&,
                                                         const Corvane::Shop::IAPBannerViewData&) override {
        return {std::make_shared<Corvane::Shop::IAPBannerMeta>()};
    }
};

// Draws nothing and keeps the claim callback, so that a test can call it in place of a finished
// banner purchase.
class RecordingBanner final : public Corvane::Shop::IAPBannerView {
public:
    std::function<void()> claim;
    void Init(bool) override {}
    void UpdateUi(const std::string&, const std::string&, const Corvane::Shop::IAPBannerMetas&,
                  const Corvane::Shop::IAPBannerViewData&, std::function<void()> onClaim,
                  engine::GameObject*) override {
        claim = std::move(onClaim);
    }
    void Display() override {}
    void Close() override {}
};

struct FreeLife final : Teams::IFreeLifeInfo {
    explicit FreeLife(std::string id) : id_(std::move(id)) {}
    std::string ReplyID() const override { return id_; }
    std::string id_;
};

// Free lives whose answers wait until the test gives them.
class FakeTeams final : public Teams::ITeamService, public Teams::IFreeLifeService {
public:
    bool on = true;
    FreeLifeList lives;
    // Reply ids in the order of the Use calls. Nothing clears the list, so it adds up over several
    // taps: two ids from a failed try and two from the next make 4.
    std::vector<std::string> asked;
    std::vector<UseCallback> pending;
    int freeLivesPopups = 0;

    bool TeamSwitch() const override { return on; }
    FreeLifeList GetFreeLifeInfo() override { return lives; }
    // Only records the request and returns; the caller is left waiting until AnswerAll. That gap
    // lets a test tap twice or close the popup while requests are still open.
    void Use(const std::string& replyId, UseCallback callback) override {
        asked.push_back(replyId);
        pending.push_back(std::move(callback));
    }
    void ShowFreeLivesPopup() override { ++freeLivesPopups; }
    void AnswerAll(bool success) {
        // The list is emptied before the callbacks run. A callback that calls Use again then adds
        // to the fresh list, where it waits for the next AnswerAll, and does not grow the vector
        // this loop is walking.
        auto answers = std::exchange(pending, {});
        for (auto& answer : answers) answer(Teams::FreeLifeUseResponse{success});
    }
    // Replaces the earlier lives with n new ones numbered from 0: Send(4) gives "r0" to "r3". The
    // ids let a test check which lives were claimed and in what order.
    void Send(int n) {
        lives.clear();
        for (int i = 0; i < n; ++i) lives.push_back(std::make_shared<FreeLife>("r" + std::to_string(i)));
    }
};

// Opens the real popups over fake ads, shop and teams. The constructor installs the fakes in
// process-wide holders, a test adjusts them and calls Open, then works the popup through Press,
// TextAt and ActiveAt. The destructor must undo each of those installs, or the next test would
// meet this one's fakes. The starting state is no lives, teams off and no ad available, which
// leads to the plain popup with the coin button.
class RefillLivesTest : public levelmgrtest::LevelMgrTest {
protected:
    RefillLivesTest() {
        RegisterHomePopupComponents();
        PopupManager::Instance().Init({std::make_shared<ContentProvider>()});
        // Stands in for the game's asset loading: reads the shipped view file, parses it and
        // builds it under the given parent. The lambda captures nothing, so the popup manager may
        // keep it after this fixture is gone.
        PopupManager::Instance().SetTemplateLoader(
            [](const std::string& path, bool, engine::GameObject* parent) -> engine::GameObject* {
                const auto file = engine::AppPaths::ContentPath() /
                                  "Catalog/Packages/art.addressable.image/Assets/Prefab" / path;
                return engine::view::ViewAsset::Parse(corvane::testing::ReadFile(file), path)
                    ->Instantiate(parent);
            });
        ads = std::make_shared<FakeAds>();
        Corvane::Ads::TileAdQxSDKUtil::SetService(ads);
        shop = std::make_shared<FakeShop>();
        Corvane::Shop::IIAPHelper::SetInstance(shop);
        teams = std::make_shared<FakeTeams>();
        // The fake starts switched on, so it is turned off here and the team tests turn it on
        // again.
        teams->on = false;
        Teams::UiModule::Initialize([t = teams](std::type_index type) -> std::shared_ptr<void> {
            // The cast to the requested interface must come before the conversion to
            // shared_ptr<void>. FakeTeams has two interface bases at different addresses, and once
            // the type is erased nothing can adjust the pointer from one base to the other.
            if (type == typeid(Teams::ITeamService)) return std::static_pointer_cast<Teams::ITeamService>(t);
            if (type == typeid(Teams::IFreeLifeService))
                return std::static_pointer_cast<Teams::IFreeLifeService>(t);
            return nullptr;
        });
        Life().set_current_life(0);
    }
    ~RefillLivesTest() override {
        // Popups go first, while the fakes are still installed and the members still exist,
        // because their close callback captures this fixture and writes `closed`. The frames let
        // the closing play out, and leftover tweens are dropped before the services are taken
        // away.
        PopupManager::Instance().PopAll();
        engine.RunFrames(40);
        engine::tween::Tweens::Clear();
        Teams::UiModule::Initialize({});
        Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
        // The loader set by UseBanner captures this fixture, so it must not stay behind after the
        // destructor.
        Corvane::Shop::IAPBannerView::SetLoader({});
        Corvane::ServerData::LifeValues::ResetReportsForTests();
    }

    // Resets the count, opens the popup and runs 40 frames so that its opening is over before the
    // test touches it. Teams, ads, coins and config must be set before this call, since they
    // decide what is built. The count is shared: a popup left open from an earlier Open would add
    // to it as well.
    void Open(PopupTitleType title = PopupTitleType::NoMoreLife, int fromScene = 0) {
        closed = 0;
        RefillLivesPopupUtil::ShowRefillLivesPopup(title, fromScene, [this] { ++closed; });
        engine.RunFrames(40);
    }
    // Null means either that the stack is empty or that its top is another type; the tests use
    // this to check that a popup has gone.
    template <class T>
    T* Top() const {
        auto stack = PopupManager::Instance().Stack();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    // Walks the path one child at a time, so "Panel/ElementView/RefillButton" takes three
    // FindChild calls, then runs the click handler directly. Whether the button is visible plays
    // no part, so layout needs its own ActiveAt check. A failed ASSERT here leaves only this
    // helper, and the calling test carries on.
    static void Press(engine::Component* popup, const std::string& path) {
        engine::GameObject* at = popup->GetGameObject();
        std::string rest = path;
        while (at && !rest.empty()) {
            const auto slash = rest.find('/');
            // For the last name find gives npos, and substr(0, npos) takes all that is left; the
            // next line then empties `rest` and ends the loop.
            at = at->FindChild(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        ASSERT_TRUE(at) << path;
        auto* button = at->GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button) << path;
        button->onClick();
    }
    static std::string TextAt(engine::Component* popup, const std::string& path) {
        engine::GameObject* at = popup->GetGameObject();
        std::string rest = path;
        while (at && !rest.empty()) {
            const auto slash = rest.find('/');
            at = at->FindChild(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        auto* text = at ? at->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static bool ActiveAt(engine::Component* popup, const std::string& path) {
        engine::GameObject* at = popup->GetGameObject();
        std::string rest = path;
        while (at && !rest.empty()) {
            const auto slash = rest.find('/');
            at = at->FindChild(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        // Reads the flag of the last object on the path. A missing object also gives false, so a
        // false result does not tell hidden from absent.
        return at && at->ActiveSelf();
    }
    // Call it before Open, because the popup asks for its banner while it is being built. The
    // loader notes the name of the parent it was given, which tells the layout test where the
    // banner was placed.
    void UseBanner() {
        Corvane::Shop::IAPBannerManager::SetInstance(std::make_shared<OneBanner>());
        Corvane::Shop::IAPBannerView::SetLoader([this](engine::GameObject* parent) {
            auto* go = engine::GameObject::Create("Banner");
            go->SetParent(parent);
            banner = go->AddComponent<RecordingBanner>();
            bannerParent = parent->Name();
            return banner;
        });
    }

    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<FakeShop> shop;
    std::shared_ptr<FakeTeams> teams;
    // Not owned: the component belongs to the banner's game object, so the pointer is good only
    // while that object lives. It stays null until a popup loads a banner.
    RecordingBanner* banner = nullptr;
    std::string bannerParent;
    // How often the close callback ran since the last Open; 1 means one clean close, even after a
    // double tap.
    int closed = 0;
};

struct LayoutCase {
    const char* name;
    bool teamsOn;
    bool adAvailable;
    const char* popup;
    const char* content;  // the element view shown
    const char* bannerParent;
};
// Lets GoogleTest print the case by its name in failures; without it the struct would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

class RefillLayoutTest : public RefillLivesTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RefillLayoutTest, TeamsAndAdsChooseThePopupAndItsLayout) {
    const LayoutCase& c = GetParam();
    // Both switches are set before Open, which is where the popup class and layout are picked.
    teams->on = c.teamsOn;
    ads->available = c.adAvailable;
    UseBanner();
    Open(PopupTitleType::NoMoreLife, 0);
    auto stack = PopupManager::Instance().Stack();
    ASSERT_EQ(stack.size(), 1u);
    auto* popup = dynamic_cast<engine::Component*>(stack.back());
    // typeid on the dereferenced pointer gives the object's real class, not the declared type of
    // the stack entry.
    EXPECT_EQ(core::ShortTypeName(typeid(*stack.back())), c.popup);
    EXPECT_TRUE(ActiveAt(popup, std::string("Panel/") + c.content));
    EXPECT_EQ(TextAt(popup, std::string("Panel/") + c.content + "/Title"), "No More Lives!");
    // The fixture left the player with no lives, hence "0".
    EXPECT_EQ(TextAt(popup, std::string("Panel/") + c.content + "/Heart"), "0");
    EXPECT_EQ(bannerParent, c.bannerParent);
    // On the play screen the banner ad gives way to the offer banner and comes back after.
    auto* hides = dynamic_cast<Corvane::Home::Popup::IHideAdBannerInPopup*>(stack.back());
    ASSERT_TRUE(hides);
    EXPECT_TRUE(hides->ShouldHideAdBanner());
    EXPECT_TRUE(hides->ShouldRecoverAdBanner());
    // The plain popup has two element views of which one shows at a time: with an ad,
    // AdElementView is active and ElementView must be hidden. The team popup is left out because
    // its layout does not depend on ads.
    if (!c.teamsOn) {
        EXPECT_EQ(ActiveAt(popup, "Panel/ElementView"), !c.adAvailable);
    }
}

// The third case has an ad available and teams on, and still expects the team popup: the team
// switch outranks the ad.
INSTANTIATE_TEST_SUITE_P(Layouts, RefillLayoutTest,
                         ::testing::Values(LayoutCase{"PlainWithoutAd", false, false, "NoMoreSpacePopup",
                                                      "ElementView", "BannerWithoutAdParent"},
                                           LayoutCase{"PlainWithAd", false, true, "NoMoreSpacePopup",
                                                      "AdElementView", "BannerWithAdParent"},
                                           LayoutCase{"TeamIgnoresAds", true, true, "RefillLivesTeamPopup",
                                                      "AdElementView", "BannerWithAdParent"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `bought` and `shopOpened` are the expected outcome; both are false when coins are short and the
// shop is switched off.
struct RefillCase {
    const char* name;
    int coins;
    bool shopOn;
    bool bought;
    bool shopOpened;
};
std::ostream& operator<<(std::ostream& out, const RefillCase& c) {
    return out << c.name;
}

class RefillCoinsTest : public RefillLivesTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillCoinsTest, RefillsForTheFullPriceOrSendsToTheShop) {
    const RefillCase& c = GetParam();
    // The price and the shop switch go in before Open, because the button's label already shows
    // the 900.
    SetGameValues("life_refill_coin_count,900\n");
    SetClientValues({{"iap_shop_switch", c.shopOn ? "true" : "false"}});
    SetCount(AssetEnum::coin, c.coins);
    Open();
    auto* popup = Top<NoMoreSpacePopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextAt(popup, "Panel/ElementView/RefillButton"), "Refill         <sprite index=5> 900");
    Press(popup, "Panel/ElementView/RefillButton");
    // Without a guard the second tap could charge again or open a second shop. At exactly 900
    // coins one purchase leaves 0 coins and 5 lives, and one close is counted; at 899 the coins
    // and lives stay, and the shop list holds "life" once.
    Press(popup, "Panel/ElementView/RefillButton");  // a second tap while the first acts
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), c.bought ? 5 : 0);
    EXPECT_EQ(Count(AssetEnum::coin), c.bought ? c.coins - 900 : c.coins);
    EXPECT_EQ(closed, c.bought ? 1 : 0);
    EXPECT_EQ(shop->pages, c.shopOpened ? std::vector<std::string>{"life"} : std::vector<std::string>{});
    if (c.shopOpened) {
        // Back from the shop: the refill can be tried again.
        shop->close();
        EXPECT_FALSE(popup->IsClickedBuy());
    }
}

// 900 and 899 stand on either side of the price, so a comparison that is off by one fails in one
// of the cases.
INSTANTIATE_TEST_SUITE_P(Coins, RefillCoinsTest,
                         ::testing::Values(RefillCase{"ExactPrice", 900, true, true, false},
                                           RefillCase{"OneShortShopOn", 899, true, false, true},
                                           RefillCase{"OneShortShopOff", 899, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefillLivesTest, AMissingPriceIsNotAFreeRefill) {
    // The table has the life cap but no price row. Reading the absent price as 0 would make 100
    // coins enough, so the tap must change neither lives nor coins and the popup must stay.
    tables->SetTableText("config_server_game",
                         std::string(actionstest::kGameTableHead) + "life_max_count,5\n");
    SetCount(AssetEnum::coin, 100);
    Open();
    auto* popup = Top<NoMoreSpacePopup>();
    ASSERT_TRUE(popup);
    Press(popup, "Panel/ElementView/RefillButton");
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), 0);
    EXPECT_EQ(Count(AssetEnum::coin), 100);
    EXPECT_TRUE(Top<NoMoreSpacePopup>());
}

TEST_F(RefillLivesTest, AnEarnedAdRefillsAndClosesAFailedOneChangesNothing) {
    ads->available = true;
    ads->earn = false;
    Open();
    auto* popup = Top<NoMoreSpacePopup>();
    ASSERT_TRUE(popup && popup->CanShowRewardAd());
    // The first ad fails at once, inside this press. The frames after it outlast the 0.5 s guard,
    // so the same popup accepts the second press below.
    Press(popup, "Panel/AdElementView/WatchAdButton");
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), 0);
    ASSERT_TRUE(Top<NoMoreSpacePopup>());
    EXPECT_FALSE(popup->IsClickedBuy()) << "the guard clears after 0.5 s";

    ads->earn = true;
    Press(popup, "Panel/AdElementView/WatchAdButton");
    engine.RunFrames(40);
    EXPECT_EQ(ads->shown, 2);
    // An ad gives 3 lives, not a full refill: 0 + 3 = 3, below the 5 that coins buy.
    EXPECT_EQ(Life().current_life(), 3) << "reward_buy_life_num";
    EXPECT_EQ(closed, 1);
}

TEST_F(RefillLivesTest, TheBannerPurchaseFillsTheLivesAndCloses) {
    UseBanner();
    Open();
    // Checked before the call, since calling an empty std::function throws.
    ASSERT_TRUE(banner && banner->claim);
    banner->claim();
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(closed, 1);
}

// `lives` is what the player has, `sent` what teammates gave, `usable` the expected number that
// may be claimed.
struct UsableCase {
    const char* name;
    const char* maxValue;  // null: the table has none
    int lives;
    int sent;
    int usable;
};
std::ostream& operator<<(std::ostream& out, const UsableCase& c) {
    return out << c.name;
}

class UsableFreeLivesTest : public RefillLivesTest, public ::testing::WithParamInterface<UsableCase> {};

// The expected value is the smaller of the sent lives and the cap minus the current lives, but at
// least 0. With cap 5 and 3 lives, 4 sent give 2; with 7 lives the gap is -2 and the result 0.
TEST_P(UsableFreeLivesTest, NoMoreThanTheMissingLivesAndNeverNegative) {
    const UsableCase& c = GetParam();
    std::string table = std::string(actionstest::kGameTableHead) + "life_refill_coin_count,900\n";
    // The row is left out for null, as a null char pointer must not be appended to a string.
    if (c.maxValue) table += std::string("life_max_count,") + c.maxValue + "\n";
    tables->SetTableText("config_server_game", table);
    Life().set_current_life(c.lives);
    EXPECT_EQ(RefillLivesTeamPopup::UsableFreeLives(c.sent), c.usable);
}

// A missing cap and a cap of "0" differ: the missing one acts as 5, so 3 lives leave room for 2,
// while "0" leaves room for none.
INSTANTIATE_TEST_SUITE_P(FreeLives, UsableFreeLivesTest,
                         ::testing::Values(UsableCase{"FewerMissingThanSent", "5", 3, 4, 2},
                                           UsableCase{"FewerSentThanMissing", "5", 1, 2, 2},
                                           UsableCase{"Full", "5", 5, 2, 0},
                                           UsableCase{"MoreThanTheCap", "5", 7, 2, 0},
                                           UsableCase{"CapMissing", nullptr, 3, 4, 2},
                                           UsableCase{"CapZero", "0", 3, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three lives and four sent: with room for 2, the usable count (2) differs from the sent count
// (4), so a test can tell which one a label or a request used.
class TeamFreeLivesTest : public RefillLivesTest {
protected:
    TeamFreeLivesTest() {
        teams->on = true;
        teams->Send(4);
        Life().set_current_life(3);
    }
};

TEST_F(TeamFreeLivesTest, FromPlayADoubleTapAsksOnceAndBothAnswersClose) {
    Open(PopupTitleType::NoMoreLife, 1);
    auto* popup = Top<RefillLivesTeamPopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(ActiveAt(popup, "Panel/UseFreeLives"));
    EXPECT_FALSE(ActiveAt(popup, "Panel/NoFreeLives"));
    EXPECT_FALSE(ActiveAt(popup, "Panel/HomeFreeLives"));
    EXPECT_EQ(TextAt(popup, "Panel/UseFreeLives/Count"), "2");

    // No answer arrives between the taps, so the second falls while two requests are open and must
    // add none: only "r0" and "r1" are asked for.
    Press(popup, "Panel/UseFreeLives");
    Press(popup, "Panel/UseFreeLives");
    EXPECT_EQ(teams->asked, (std::vector<std::string>{"r0", "r1"}));
    // Two answers come back, adding one life each (3 + 2 = 5), yet the popup may close just once.
    teams->AnswerAll(true);
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), 5);
    EXPECT_EQ(closed, 1);
}

TEST_F(TeamFreeLivesTest, AFailedUseKeepsThePopupAndMayBeTriedAgain) {
    Open(PopupTitleType::NoMoreLife, 1);
    auto* popup = Top<RefillLivesTeamPopup>();
    ASSERT_TRUE(popup);
    Press(popup, "Panel/UseFreeLives");
    teams->AnswerAll(false);
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), 3);
    ASSERT_EQ(Top<RefillLivesTeamPopup>(), popup);
    Press(popup, "Panel/UseFreeLives");
    // Two requests from the failed try plus two from this one, which shows that the failure
    // released the button.
    EXPECT_EQ(teams->asked.size(), 4u);
}

TEST_F(TeamFreeLivesTest, ALateAnswerClosesOnlyThePopupThatAsked) {
    Open(PopupTitleType::NoMoreLife, 1);
    // Leaves two requests waiting in the fake and then closes the popup that made them, so their
    // callbacks outlive it.
    Press(Top<RefillLivesTeamPopup>(), "Panel/UseFreeLives");
    Press(Top<RefillLivesTeamPopup>(), "Panel/CloseButton");
    engine.RunFrames(40);
    ASSERT_FALSE(Top<RefillLivesTeamPopup>());

    Open(PopupTitleType::RefillLife, 1);
    auto* second = Top<RefillLivesTeamPopup>();
    ASSERT_TRUE(second);
    // The answers belong to the first popup. They still raise the lives from 3 to 5, but must not
    // close the second, which now lies on top; `closed` is 0 because Open reset it after the first
    // one closed.
    teams->AnswerAll(true);
    engine.RunFrames(40);
    EXPECT_EQ(Life().current_life(), 5) << "the lives claimed are the player's";
    EXPECT_EQ(Top<RefillLivesTeamPopup>(), second);
    EXPECT_EQ(closed, 0);
}

TEST_F(TeamFreeLivesTest, FromHomeTheRedDotShowsAndTheButtonOpensTheTeamPopup) {
    Open(PopupTitleType::RefillLife, 0);
    auto* popup = Top<RefillLivesTeamPopup>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(ActiveAt(popup, "Panel/UseFreeLives"));
    EXPECT_TRUE(ActiveAt(popup, "Panel/HomeFreeLives/RedDot"));
    // Opened with scene value 0, the label shows the 4 lives sent; opened with 1 it shows the 2
    // that can be used.
    EXPECT_EQ(TextAt(popup, "Panel/HomeFreeLives/Count"), "4");
    Press(popup, "Panel/HomeFreeLives");
    engine.RunFrames(40);
    EXPECT_FALSE(Top<RefillLivesTeamPopup>());
    EXPECT_EQ(teams->freeLivesPopups, 1);
}

}  // namespace
