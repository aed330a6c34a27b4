/*
 * Checks what the launch hands to the teams code and how CorvaneService answers it from the game's
 * side: the pass, analytics, the shop, the coin fly-in, coin bonuses and the main level. Small
 * fakes take the place of the activities, the user service, the shop, the event log and the bonus
 * claimer, and record what reaches them. The fixture starts the store before any service is made
 * and lets UiModule find the fake user service. The first test goes through TeamLaunchModule and
 * its AfterLaunch step, while the others call a service of their own directly.
 */
#include "teams/team_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "activities/duze_vezu_system.h"
#include "core/event_bus/event_bus.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "home/view/coin_fly_in.h"
#include "launch/modules/corvane_service.h"
#include "launch/modules/team_config.h"
#include "launch/modules/team_launch_module.h"
#include "launch/modules/tests/modules_support.h"
#include "level/bonus/bonus_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/csv_table_source.h"
#include "teams/i_user_service.h"
#include "teams/ui_module.h"
#include "ui_kit/animation/bezier_path.h"

namespace modulestest {
namespace {

using Corvane::Activities::IDuzeVezuSystem;
using Corvane::Launch::CorvaneService;
using Corvane::Launch::TeamLaunchModule;

class DuzeVezu final : public IDuzeVezuSystem {
public:
    // Fixed and not zero, so it can be told from the 0 that the service answers until the launch
    // has ended.
    std::int64_t GetDuzeVezuExpirationUtcTime() const override { return 1767225600; }
    // Keeps the callback without calling it; a test calls it by index to play a purchase.
    void AddPurchaseChangeCallback(PurchaseChange callback) override {
        changes.push_back(std::move(callback));
    }
    std::vector<PurchaseChange> changes;
};

class Activities final : public Corvane::Activities::IActivityLookup {
public:
    std::shared_ptr<const Corvane::Activities::IInfo> GetInfo(std::int32_t) override { return nullptr; }
    // Answers with a system just for the pass's own type, so asking for any other type would leave
    // the service without a pass.
    std::shared_ptr<Corvane::Activities::ISystem> GetSystem(std::int32_t type) override {
        return type == IDuzeVezuSystem::ActivityType ? pass : nullptr;
    }
    Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
        return nullptr;
    }
    std::int32_t TopActivityType() override { return 0; }
    std::shared_ptr<DuzeVezu> pass = std::make_shared<DuzeVezu>();
};

class Users final : public Teams::IUserService {
public:
    std::shared_ptr<const Teams::IMyUserBasicInfo> GetUserBasicInfo() override { return nullptr; }
    void Subscribe(BasicInfoCallback) override {}
    // Each report is kept in order, so a test sees both the value and how many times it was sent.
    void ReportDuzeVezuState(std::int64_t expirationUtcTime) override {
        reported.push_back(expirationUtcTime);
    }
    std::vector<std::int64_t> reported;
};

// The analytics events as "platform name".
class Events final : public Infrastructure::ServerLogs::IServerLog {
public:
    // The list stays the caller's and is only pointed at, so it has to live for as long as events
    // may be logged.
    explicit Events(std::vector<std::string>* sent) : sent_(sent) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary&) override {
        sent_->push_back(std::to_string(platform) + " " + name);
    }
    // The form with a number records the same text and drops the number.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary&) override {
        sent_->push_back(std::to_string(platform) + " " + name);
    }

private:
    std::vector<std::string>* sent_;
};

class Shop final : public Corvane::Shop::IIAPHelper {
public:
    // Joins page and source, as in "homepage/shop_button". A player's own entry adds " by player",
    // so the plain texts expected below also check that this flag is off.
    void ShowIAPShop(const std::string& page, const std::string& source,
                     const Corvane::Shop::IAPShopParam& param, std::function<void()>) override {
        opened.push_back(page + "/" + source + (param.InitiativeEntryShop ? " by player" : ""));
    }
    void BuyProduct(const std::string&, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                    std::function<void()>, std::function<void()>) override {}
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
    std::vector<std::string> opened;
};

class TeamModuleTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        // The service watches the player's level: the launch starts the store before teams.
        store = StoreModule();
        Run(*store);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without a store.
        ASSERT_EQ(store->State(), LaunchState::Success);
        Teams::UiModule::Initialize([this](std::type_index type) -> std::shared_ptr<void> {
            // The result travels as a pointer to void, which forgets its type. It is therefore
            // turned into the interface pointer first, so that casting back to IUserService gives
            // the right address.
            if (type == typeid(Teams::IUserService))
                return std::static_pointer_cast<Teams::IUserService>(users);
            return nullptr;
        });
    }
    void TearDown() override {
        // The resolver captures this fixture, so it is taken out before the fixture goes away. The
        // other hooks are static too and would reach into the next test.
        Teams::UiModule::Initialize(nullptr);
        Teams::TeamModule::ResetForTests();
        Corvane::Activities::ActivityZurHelper::SetLookup(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Basic::EventBus::EventBus::ResetForTests();
        ModulesTest::TearDown();
    }

    std::shared_ptr<Users> users = std::make_shared<Users>();
    // Held by the fixture so that the module lives for the whole test, and replaced when a test
    // plays a new process.
    std::shared_ptr<Basic::Launch::DurnelLaunchModule_Sync> store;
};

TEST_F(TeamModuleTest, HandsTeamsItsServicesAndLinksThePassOnlyAfterLaunch) {
    auto activities = std::make_shared<Activities>();
    // Set before the module runs, so the pass could be found from the start. The 0 and the empty
    // lists below then come from the service holding back, not from a pass that is missing.
    Corvane::Activities::ActivityZurHelper::SetLookup(activities);
    TeamLaunchModule module;
    EXPECT_EQ(module.Uid(), "TeamModule");
    Run(module);
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
    // Run catches what the routine throws, so the text it kept is shown here as the likely cause.
    ASSERT_NE(module.Service(), nullptr) << (failures.empty() ? "" : failures[0]);
    EXPECT_EQ(Teams::TeamModule::CorvaneService(), module.Service());
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::Launch::ConfigClient>(Teams::TeamModule::ConfigClient()),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::Launch::ConfigServer>(Teams::TeamModule::ConfigServer()),
              nullptr);

    // Until the launch has ended the pass is not asked for.
    EXPECT_EQ(module.Service()->GetDuzeVezuExpirationUtcTime(), 0);
    EXPECT_TRUE(activities->pass->changes.empty());
    EXPECT_TRUE(users->reported.empty());

    // This one step opens the access to the pass, reports its expiry once and adds one purchase
    // callback.
    module.AfterLaunch();
    EXPECT_EQ(module.Service()->GetDuzeVezuExpirationUtcTime(), 1767225600);
    EXPECT_EQ(users->reported, (std::vector<std::int64_t>{1767225600}));
    ASSERT_EQ(activities->pass->changes.size(), 1u);

    int changed = 0;
    // The same Event object goes to Add and Remove, since removing has to find the subscriber that
    // was added.
    Teams::ICorvaneService::Event onChange([&changed] { ++changed; });
    activities->pass->changes[0]();  // no subscriber yet: nothing to call
    module.Service()->AddDuzeVezuPurchaseChange(onChange);
    activities->pass->changes[0]();
    module.Service()->RemoveDuzeVezuPurchaseChange(onChange);
    activities->pass->changes[0]();
    // The purchase was played three times, before, during and after the subscription, and only the
    // middle one counts.
    EXPECT_EQ(changed, 1);
}

TEST_F(TeamModuleTest, WithoutAPassTheEndOfLaunchOnlySetsTheFlag) {
    // No activity lookup is set in this test, so there is no pass to ask: the flag turns true, yet
    // the expiry stays 0 and nothing is reported.
    CorvaneService service;
    service.OnLaunchFinished();
    EXPECT_TRUE(service.LaunchFinished());
    EXPECT_EQ(service.GetDuzeVezuExpirationUtcTime(), 0);
    EXPECT_TRUE(users->reported.empty());
}

TEST_F(TeamModuleTest, ReportsAnOnceEventOncePerInstall) {
    std::vector<std::string> sent;
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<Events>(&sent));
    CorvaneService service;
    service.ReportEs("team_open", {});
    service.ReportEsOnce("team_first_join", Logic::Dictionary{{"team", 7}});
    // Dropped although its data differs, 8 instead of 7: an event counts as already sent by its
    // name alone.
    service.ReportEsOnce("team_first_join", Logic::Dictionary{{"team", 8}});
    EXPECT_EQ(sent, (std::vector<std::string>{"2 team_open", "2 team_first_join"}));
    // The mark is a preference named after the event with "_report_already" added, and it is what
    // the next process finds.
    EXPECT_EQ(QxFramework::QxPreferences::GetInt("team_first_join_report_already", 0), 1);

    // The next process remembers it.
    NewProcess();
    // The managers were made anew, so the store has to be running again before another service is
    // built.
    store = StoreModule();
    Run(*store);
    sent.clear();
    // The loggers are cleared and one is added again, so an empty list below means that no event
    // was sent, not that nobody was recording.
    Infrastructure::ServerLogs::ServerLog::ResetForTests();
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<Events>(&sent));
    CorvaneService again;
    again.ReportEsOnce("team_first_join", {});
    EXPECT_TRUE(sent.empty());
}

// `source` is what the teams code passes in, and `opened` is the "page/source" text that Shop
// records for it.
struct ShopCase {
    std::string name;
    std::string source;
    std::string opened;
};

std::ostream& operator<<(std::ostream& out, const ShopCase& c) {
    return out << c.name;
}

class TeamShopTest : public TeamModuleTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(TeamShopTest, OpensTheShopPageOfTheSource) {
    auto shop = std::make_shared<Shop>();
    Corvane::Shop::IIAPHelper::SetInstance(shop);
    CorvaneService service;
    service.ShowIapShopPopup(GetParam().source);
    EXPECT_EQ(shop->opened, (std::vector<std::string>{GetParam().opened}));
    // The source is kept as the caller gave it, even where the page falls back to the home page's:
    // "team_chat" opens "homepage/shop_button" but stays "team_chat" here.
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().UiSource, GetParam().source);
}

// Of these three only team_create has a page of its own; an unknown source and an empty one share
// the same fallback.
INSTANTIATE_TEST_SUITE_P(Sources, TeamShopTest,
                         ::testing::Values(ShopCase{"TeamCreate", "team_create",
                                                    "team_create/coin_no_enough"},
                                           ShopCase{"OtherSource", "team_chat", "homepage/shop_button"},
                                           ShopCase{"NoSource", "", "homepage/shop_button"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TeamModuleTest, LiftsTheFlyCoinTextOnlyTheFirstTime) {
    auto* viewObject = engine::GameObject::Create("FlyCoin");
    auto* view = viewObject->AddComponent<Corvane::Home::View::FlyCoinView>();
    view->count = 0;  // nothing flies: the fly-in ends at once
    auto* text = engine::GameObject::Create("addCoinText", viewObject);
    view->addCoinText = text->AddComponent<engine::ui::Text>();
    auto* anchor = engine::GameObject::Create("randomPos", viewObject);
    // Starts at a height of 2, so the lift by 4 can be seen as 6 further down.
    anchor->GetTransform()->localPosition = {1, 2, 0};
    view->randomPos = anchor->AddComponent<Corvane::AnimationScript::Curve::RandomPositionSquare>();
    auto* start = engine::GameObject::Create("start");

    CorvaneService service;
    int done = 0;
    service.ShowFlyCoinAnim(30, start, viewObject, [&done] { ++done; });
    // The same call again has to find the root made by the first. Lifting twice would leave the
    // anchor at a height of 10 or add a second root.
    service.ShowFlyCoinAnim(30, start, viewObject, [&done] { ++done; });
    EXPECT_EQ(done, 2);

    auto* root = viewObject->FindChild("textUpRoot");
    ASSERT_NE(root, nullptr);
    // The root sits 4 above the view and carries the text, while the anchor's own position is
    // raised by the same 4: {1, 2, 0} becomes {1, 6, 0}.
    EXPECT_EQ(root->GetTransform()->localPosition, (engine::Vector3{0, 4, 0}));
    EXPECT_EQ(text->Parent(), root);
    EXPECT_EQ(anchor->GetTransform()->localPosition, (engine::Vector3{1, 6, 0}));
    int roots = 0;
    // Counts the direct children by name, as FindChild alone would not tell of a second root.
    for (std::size_t i = 0; i < viewObject->ChildCount(); ++i)
        roots += viewObject->Child(i)->Name() == "textUpRoot" ? 1 : 0;
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(view->addCoinText->GetText(), "+30");
}

class Claims final : public Corvane::Home::BonusSystem::IBonusClaimer {
public:
    explicit Claims(std::vector<std::string>* paid) : paid_(paid) {}
    // Writes each entry as "source=reward" and pays nothing.
    void DoClaimBonus(const Corvane::Home::BonusSystem::IBonusInfo& bonus) override {
        for (const auto& [source, text] : bonus.BonusMap()) paid_->push_back(source + "=" + text);
    }

private:
    std::vector<std::string>* paid_;
};

class Kept final : public Corvane::Home::BonusSystem::IBonusStore {
public:
    // A key that was never set reads as an empty string, because the map's [] adds an empty entry
    // for it.
    std::string GetString(const std::string& key) override { return strings[key]; }
    void SetString(const std::string& key, const std::string& value) override { strings[key] = value; }
    std::map<std::string, std::string> strings;
};

TEST_F(TeamModuleTest, ClaimsOnlyTheCoinBonusOfItsKeyAndChance) {
    auto tables = Corvane::Config::CsvTableSource::Install();
    const char* built = std::getenv("CORVANE_CONTENT_DIR");
    ASSERT_TRUE(built && *built);
    ASSERT_GT(tables->LoadFolder(fs::path(built) / "config_tables"), 0u);
    std::vector<std::string> paid;
    auto& bonuses = Corvane::Home::BonusSystem::BonusManager::Instance();
    // The test's own claimer and store are put in, so a claim lands in `paid` and not in the
    // store's actions.
    bonuses.Init(std::make_unique<Claims>(&paid), std::make_unique<Kept>());
    CorvaneService service;
    // An amount of 40 for the source team_chest is expected as the reward "100_40".
    service.PrepareCoinBonus("home_page_show", "ShowTeamChestReward", "team_chest", 40);
    ASSERT_EQ(bonuses.PendingBonuses().size(), 1u);
    // This call and the next each get one of the two names wrong, so a claim has to match on both
    // before anything is paid.
    service.ClaimBonus("level_pass", "ShowTeamChestReward");
    service.ClaimBonus("home_page_show", "ShowOtherReward");
    EXPECT_TRUE(paid.empty());
    service.ClaimBonus("home_page_show", "ShowTeamChestReward");
    EXPECT_EQ(paid, (std::vector<std::string>{"team_chest=100_40"}));
    // A paid bonus leaves the pending list, so a further claim finds nothing to pay.
    EXPECT_TRUE(bonuses.PendingBonuses().empty());
}

TEST_F(TeamModuleTest, TellsLevelSubscribersOncePerChange) {
    CorvaneService service;
    int changes = 0;
    service.AddMainLevelChange([&changes] { ++changes; });
    // The level is changed through the store and not through the service, which has to notice it
    // by itself.
    Corvane::ServerData::Durnel::DoAction("set_level", Logic::List{Logic::Object(7)});
    // Checked with no frame in between, so the subscriber has to be called within the action
    // itself.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(service.GetMyMainLevel(), 7);
    Corvane::ServerData::Durnel::DoAction("set_level", Logic::List{Logic::Object(8)});
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace modulestest
