// Taking endless riches offers: the open one only, free ones at once, paid ones once bought, each
// granted and reported in order; with the game's endless riches config on the packaged tables.
#include "shop/offers/endless_riches/endless_riches_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/popup_stack/home_services.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/reward_interface.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/tests/configs_support.h"
#include "shop/offers/endless_riches/endless_loop_manager.h"

namespace {

using namespace ZurActivityEndlessRiches;
using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::Task;

// Points at the running test's log, so the doubles and the bus handlers, which know no fixture,
// write into one list in call order. It is null outside SetUp and TearDown, so nothing may log
// then.
std::vector<std::string>* gLog = nullptr;

// The doubles do their work before they return, so the routine they hand back has nothing left to
// run.
engine::Routine Done() {
    co_return;
}

// A pay service that settles a purchase inside the Pay call itself, with the outcome taken from
// succeed, so a test needs no store and no waiting.
class PayDouble final : public Zur::ZurAppService<ZurShopInterface::App>,
                        public ZurShopInterface::Gen::IPayService {
public:
    PayDouble() : ZurAppService(ZurShopInterface::App::Instance()) {}
    engine::Routine Show(Zur::ZurResultCallback<ZurShopInterface::Gen::PayResult>,
                         std::shared_ptr<Zur::IZurContext>, std::string productId,
                         UpEventData data) override {
        // Logged under a word of its own: the tests compare whole logs and expect "pay", so a
        // purchase routed through Show would fail them. The result callback is not called here.
        gLog->push_back("show " + productId + " " + data.IapSource);
        return Done();
    }
    engine::Routine Pay(Zur::ZurResultCallback<ZurShopInterface::Gen::PayResult> cb,
                        std::shared_ptr<Zur::IZurContext>, std::string productId, UpEventData) override {
        gLog->push_back("pay " + productId);
        // The attempt is already logged at this point, so a cancelled purchase still leaves its
        // "pay" line. Failure is reported as an exception with an empty result.
        if (succeed)
            cb(nullptr, {productId, "", "t"});
        else
            cb(std::make_exception_ptr(std::runtime_error("cancelled")), {});
        return Done();
    }
    bool succeed = true;
};

// Grants at once and reports success, logging the reward's text and the source so that a test can
// tell which offer was granted and for what.
class Rewards final : public Zur::ZurAppService<ZurRewardInterface::App>,
                      public ZurRewardInterface::Gen::IZurRewardService {
public:
    Rewards() : ZurAppService(ZurRewardInterface::App::Instance()) {}
    engine::Routine DoClaimReward(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext>,
                                  ZurRewardInterface::Reward reward, std::string source) override {
        gLog->push_back("grant " + reward.RewardStr + " " + source);
        if (cb) cb(nullptr, true);
        return Done();
    }
    engine::Routine ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<ZurRewardInterface::Reward>> cb,
                                    std::shared_ptr<Zur::IZurContext>, std::string) override {
        if (cb) cb(nullptr, nullptr);
        return Done();
    }
};

// Records tips and runs the coin animation's callback at once. The popup calls do nothing and drop
// their callbacks, so code that waits for one of them would not go on.
class Tips final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> f) override {
        if (f) f();
    }
    void ShowTips(const std::string& text, float seconds) override {
        // The duration is cut to whole seconds and put last: in "tip Claim previous offer to
        // unlock 3" the 3 is seconds, not an offer number.
        gLog->push_back("tip " + text + " " + std::to_string(static_cast<int>(seconds)));
    }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()>,
                         std::function<void()>) override {}
};

// Tasks 1..: 'f' free, 'p' paid, 'n' paid with a reward text that could not be read.
ActivityLoop LoopOf(const std::string& kinds) {
    ActivityLoop loop;
    loop.LoopId = 513;
    int id = 0;
    for (char kind : kinds) {
        auto task = std::make_shared<Task>();
        task->Id = ++id;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr = "100_" + std::to_string(id);
        // For 'n' the reward entry exists but its reward is null. The list is not empty, so the
        // task still becomes an offer, and its free flag is false, so it counts as paid.
        task->TaskRewards.push_back({kind == 'n' ? nullptr : reward, kind == 'f'});
        loop.Tasks.push_back(task);
    }
    loop.MaxTaskIndex = id;
    return loop;
}

// Puts logging doubles in place of the pay, reward and home services, and listens to the task acts
// on the bus, so that one log shows the order of everything a tap causes.
class EndlessRichesOffersTest : public configstest::ConfigsTest {
protected:
    void SetUp() override {
        ConfigsTest::SetUp();
        gLog = &log;
        Make<Corvane::AppBootstrap::TileZurActivityEndlessRichesInterfaceConfig>();
        rewards = &Make<Rewards>();
        pay = &Make<PayDouble>();
        Corvane::Home::IHomeServices::SetInstance(std::make_shared<Tips>());
        // The stored index outlives a test, so without this reset the progress of an earlier test
        // would decide which offer is open.
        EndlessRecord::SetTaskIndex(nullptr, 0);
        // Reset first, then subscribe: handlers added before the reset would sit on the old bus.
        Zur::IZurActService::ResetForTests();
        auto* bus = Zur::IZurActService::GetInstance();
        off.push_back(bus->On<Zur::ZurActActivityTaskEnd>(Zur::ActFunction<Zur::ZurActActivityTaskEnd>(
            [](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurActActivityTaskEnd& a) {
                gLog->push_back("task-end " + std::to_string(a.TaskIndex));
                return Done();
            })));
        off.push_back(
            bus->On<Zur::ZurActActivityTaskGetReward>(Zur::ActFunction<Zur::ZurActActivityTaskGetReward>(
                [](std::shared_ptr<Zur::IZurContext>, const std::string&,
                   const Zur::ZurActActivityTaskGetReward& a) {
                    gLog->push_back("got " + std::to_string(a.TaskIndex) + " type " +
                                    std::to_string(a.RewardType));
                    return Done();
                })));
        off.push_back(bus->On<Zur::ZurActActivityTaskBegin>(Zur::ActFunction<Zur::ZurActActivityTaskBegin>(
            [](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ZurActActivityTaskBegin& a) {
                gLog->push_back("begin " + std::to_string(a.TaskIndex) + " of " +
                                std::to_string(a.ActivityId));
                return Done();
            })));
    }
    void TearDown() override {
        // The handlers write through gLog, so they are removed before it becomes null.
        for (auto& f : off) f();
        Zur::IZurActService::ResetForTests();
        Corvane::Home::IHomeServices::SetInstance(nullptr);
        gLog = nullptr;
        ConfigsTest::TearDown();
    }
    // A tap on the card of task `id`; the acts go out on the shared host.
    void Tap(int id) {
        // The tap passes the chain's own card object, found by task id. An id without an offer
        // leaves it null.
        ItemDataPtr tapped;
        for (const auto& e : chain->RawData)
            if (e.TaskData->Id == id) tapped = e.Item;
        // Both callbacks write to the same log as the services, so their place among the grants
        // and acts is checked as well.
        EndlessPopupKeys keys{[this](const ItemDataPtr& i) { log.push_back("standby " + i->Id); },
                              [this](const ItemDataPtr& i) { log.push_back("claim " + i->Id); }};
        RuvelCoroutine::StartCoroutine(
            EndlessRichesOffers::TakeOffer(Zur::IZurContext::AppContext(), chain, loop, tapped,
                                           {"endless_fortune", "endless_fortune_click"}, keys));
        engine.RunFrames(3);
    }
    void Build(const std::string& kinds, int products) {
        loop = LoopOf(kinds);
        std::vector<Product> list;
        // Prices rise with the number, which gives the ascending order the chain expects: p1 costs
        // 100, p2 costs 200.
        for (int i = 1; i <= products; ++i)
            list.push_back({"p" + std::to_string(i), i * 100, "$" + std::to_string(i), "USD"});
        // A new chain has new cards, but the stored task index is left as it was.
        chain = std::make_shared<TaskEndlessLoopData>(loop, list);
    }

    std::vector<std::string> log;
    std::vector<Zur::Unsubscribe> off;
    ActivityLoop loop;
    std::shared_ptr<TaskEndlessLoopData> chain;
    // Neither pointer owns its component. Once a test destroys the reward service's object,
    // rewards must not be used again.
    Rewards* rewards = nullptr;
    PayDouble* pay = nullptr;
};

TEST_F(EndlessRichesOffersTest, TheOpenOfferIsTakenInOrderAndALockedOneToasts) {
    // Seven offers are one more than the window, so a newcomer differs from the offer just taken.
    // The paid offers 2, 4 and 6 get p1, p2 and p2.
    Build("fpfpfpf", 2);
    Tap(2);
    EXPECT_EQ(log, std::vector<std::string>{"tip Claim previous offer to unlock 3"});
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);

    log.clear();
    Tap(1);
    // Index 0 becomes 1, so the window is now 2 to 7 and card 7 is the one put on standby. The
    // acts count from 1, hence "begin 2" for stored index 1. Type 0 marks the free offer; the paid
    // one below gives 1.
    EXPECT_EQ(log, (std::vector<std::string>{"task-end 1", "grant 100_1 activity_endless_fortune",
                                             "got 1 type 0", "standby 7", "claim 1", "begin 2 of 51"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 1);

    // A second tap on the offer just taken is a locked one now.
    log.clear();
    Tap(1);
    EXPECT_EQ(log, std::vector<std::string>{"tip Claim previous offer to unlock 3"});

    // The paid one: a cancel changes nothing, a purchase takes it like a free one.
    log.clear();
    // After the cancel the index is still 1, so offer 2 stays open and the same tap can be
    // repeated.
    pay->succeed = false;
    Tap(2);
    EXPECT_EQ(log, std::vector<std::string>{"pay p1"});
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 1);
    log.clear();
    pay->succeed = true;
    Tap(2);
    // At index 2 the window is 3, 4, 5, 6, 7, 1: the chain has wrapped, and card 1 is the
    // newcomer.
    EXPECT_EQ(log, (std::vector<std::string>{"pay p1", "task-end 2", "grant 100_2 activity_endless_fortune",
                                             "got 2 type 1", "standby 1", "claim 2", "begin 3 of 51"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 2);
}

TEST_F(EndlessRichesOffersTest, NothingIsPaidOrGivenWithoutAGrantOrAProduct) {
    // With no products the paid offer is open but has nothing to buy. The empty log shows that it
    // is neither granted nor answered with a tip.
    Build("pf", 0);
    Tap(1);  // a paid offer the store cannot sell
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);

    // An offer whose reward text could not be read grants nothing, so it is not sold.
    Build("nf", 1);
    // Offer 1 does have product p1 here, so the null reward is the one thing that stops the sale.
    // A missing "pay" line proves the check comes before the payment.
    Tap(1);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);

    Build("pf", 1);
    engine::Object::Destroy(rewards->GetGameObject());
    // Lets the destruction finish, so that the tap finds no reward service.
    engine.RunFrames(1);
    Tap(1);
    EXPECT_EQ(log, std::vector<std::string>{}) << "refused before paying";
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);
}

}  // namespace
