// The endless riches event on the shipped home scene and the packaged tables, three hours off
// UTC, on a fixed clock in its third weekly loop: the flow's popup and its cards, free and paid
// offers taken by taps through the event system, the locked-card toast, the loop's end, and the
// icon's popup, which the flow then leaves alone for the loop.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/logic/boot.h"
#include "engine/game_object.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/tile_art/art_activity_icon.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/scene/tests/home_scene_support.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/app/launch/zur_helper.h"
#include "modules/configs/activity_loop_service.h"
#include "modules/configs/loop_config.h"
#include "modules/configs/offer_configs.h"
#include "modules/configs/zur_reward_service.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"
#include "shop/offers/endless_riches/ui/art_activity_endless_riches.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/assets/art_addressable_assets_service.h"

namespace {

using ArtActivityEndlessRiches::Art::ArtEndlessRichesUIPrefab;
using ArtActivityEndlessRiches::View::ArtRichesItemView;
using QxFramework::DateTime;
using ZurActivityEndlessRiches::EndlessRecord;
namespace Gen = ZurShopInterface::Gen;

// The shared record of what the event does, in order. The doubles for the store, the rewards and
// the home's tips write lines to it, and so do the subscriptions to the event's acts, so one list
// shows how their calls interleave. A test brings up the home with StartHome, opens the popup,
// taps, and compares the lines since its last Take. It points at the running fixture's log from
// the constructor to the destructor and is null otherwise, so the doubles must not be called
// outside a test.
std::vector<std::string>* gLog = nullptr;

engine::Routine Done() {
    // Ends without waiting for anything. The doubles have called their callback by the time they
    // return this, so the caller sees the answer at once.
    co_return;
}

// The store as the event's products reach it, and its purchases answered as the test says.
class PayDouble final : public Zur::ZurAppService<ZurShopInterface::App>, public Gen::IPayService {
public:
    PayDouble() : ZurAppService(ZurShopInterface::App::Instance()) {}
    engine::Routine Show(Zur::ZurResultCallback<Gen::PayResult>, std::shared_ptr<Zur::IZurContext>,
                         std::string productId, Gen::UpEventData data) override {
        // Records which product was shown and where from, as in "show endless_step_1
        // endless_fortune_auto". The callback isn't called, so nothing may wait for its result.
        gLog->push_back("show " + productId + " " + data.IapSource);
        return Done();
    }
    // Answers before it returns, so a purchase takes no time. Success comes as a null error with
    // the product id, a cancelled purchase as an exception with an empty result, and the caller
    // has to look at the error first.
    engine::Routine Pay(Zur::ZurResultCallback<Gen::PayResult> cb, std::shared_ptr<Zur::IZurContext>,
                        std::string productId, Gen::UpEventData) override {
        gLog->push_back("pay " + productId);
        if (succeed)
            cb(nullptr, {productId, "", "t"});
        else
            cb(std::make_exception_ptr(std::runtime_error("cancelled")), {});
        return Done();
    }
    // Purchases fail until a test sets this, so an offer can't be bought by accident.
    bool succeed = false;
};

class Products final : public Zur::ZurAppService<ZurShopInterface::App>, public Gen::IProductService {
public:
    Products() : ZurAppService(ZurShopInterface::App::Instance()) {}
    // Knows two products; for another id the callback is never called and the caller gets no
    // answer. The number and the text state the same price, 199 beside "$ 1.99", so they have to
    // be changed together.
    engine::Routine Get(Zur::ZurResultCallback<Gen::Product> cb, std::shared_ptr<Zur::IZurContext>,
                        std::string productId) override {
        // Listed dearest first: the popup sorts them.
        if (productId == "endless_step_2") cb(nullptr, {productId, 199, "$ 1.99", "USD"});
        if (productId == "endless_step_1") cb(nullptr, {productId, 99, "$ 0.99", "USD"});
        return Done();
    }
};

// The game's reward texts; a grant is recorded with its source.
class Rewards final : public Zur::ZurAppService<ZurRewardInterface::App>,
                      public ZurRewardInterface::Gen::IZurRewardService {
public:
    Rewards() : ZurAppService(ZurRewardInterface::App::Instance()) {}
    // Each grant succeeds. The line holds the reward's text and its source, as in "grant 100_100
    // activity_endless_fortune". The callback may be empty and is checked before use.
    engine::Routine DoClaimReward(Zur::ZurResultCallback<bool> cb, std::shared_ptr<Zur::IZurContext>,
                                  ZurRewardInterface::Reward reward, std::string source) override {
        gLog->push_back("grant " + Corvane::AppBootstrap::ZurRewardService::RewardText(reward) + " " +
                        source);
        if (cb) cb(nullptr, true);
        return Done();
    }
    // Parsing goes through the game's own ToReward, and the grant above writes with its
    // RewardText, so the texts in the expected lines follow the game's format and not one made up
    // here.
    engine::Routine ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<ZurRewardInterface::Reward>> cb,
                                    std::shared_ptr<Zur::IZurContext>, std::string text) override {
        if (cb)
            cb(nullptr, std::make_shared<ZurRewardInterface::Reward>(
                            Corvane::AppBootstrap::ZurRewardService::ToReward(text)));
        return Done();
    }
};

class Tips final : public Corvane::Home::IHomeServices {
public:
    // Of the home's services the tests watch the tips. The other calls do nothing and drop their
    // callbacks, apart from the coin animation.
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> f) override {
        // Reports the animation as finished at once, since whoever started it may be waiting for
        // this call.
        if (f) f();
    }
    void ShowTips(const std::string& text, float seconds) override {
        // The seconds are cut to a whole number, so a tip shown for 3 seconds ends in " 3" and 3.9
        // would read the same.
        gLog->push_back("tip " + text + " " + std::to_string(static_cast<int>(seconds)));
    }
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t, std::function<void()>) override {}
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    void PushAssetsPopup(const Corvane::Home::AssetPopupData&, std::function<void()>,
                         std::function<void()>) override {}
};

// The order of the bases matters: they are built from left to right, so the headless screen's
// engine exists before the harness takes a reference to it, and the harness is destroyed first.
class EndlessRichesSceneTest : public ::testing::Test,
                               protected homescene::HeadlessScreen,
                               public homescene::HomeSceneHarness {
protected:
    // Sets up what has to hold before the home opens: the fixed clock, the player's level, an
    // empty record of the event and the subscriptions. The scene itself comes later, in StartHome,
    // because gtest's fatal assertions can't be used in a constructor.
    EndlessRichesSceneTest() : HomeSceneHarness(ownEngine) {
        gLog = &log;
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        // The local offset comes before the clock: SetLocalNow takes off the same three hours, and
        // the two have to agree. The chosen noon of 10 March lies inside loop 513.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(3));
        SetLocalNow(DateTime(2026, 3, 10, 12));
        Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_current_level(20);
        UseGameActions();
        // Collects the log's lines so that Errors can add the fatal ones to a failed wait's
        // message.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        // The module data lives in the process's key-path store: each test starts without a record.
        auto data = ZurActivityEndlessRiches::EndlessData();
        // Clears the loop, the place in the chain and the mark that the popup was shown. A value
        // left by an earlier test would make the flow skip the popup or start at a later offer.
        for (const char* key : {"currentLoop", "taskIndex", "popupHasShown"}) data->Set(nullptr, {key}, {});
        ZurActivityEndlessRiches::RegisterEndlessRichesComponents();
        ArtTile::ArtActivityIcon::RegisterActivityIconComponents();
        auto* bus = Zur::IZurActService::GetInstance();
        // These describers set the form of the lines the tests expect: loop 513 opened by the flow
        // reads "page 513 reason 1", opened by the icon "page 513 reason 0".
        Record<Zur::ZurActActivityPageShow>(*bus, [](const auto& a) {
            return "page " + std::to_string(a.LoopId) + " reason " + std::to_string(a.ShowReason);
        });
        Record<Zur::ZurActActivityPageClickClose>(*bus, [](const auto& a) {
            return "close " + std::to_string(a.LoopId) + " reason " + std::to_string(a.ShowReason);
        });
        Record<Zur::ZurActActivityTaskEnd>(
            *bus, [](const auto& a) { return "end " + std::to_string(a.TaskIndex); });
        Record<Zur::ZurActActivityTaskGetReward>(*bus, [](const auto& a) {
            return "got " + std::to_string(a.TaskIndex) + " type " + std::to_string(a.RewardType);
        });
        Record<Zur::ZurActActivityTaskBegin>(*bus, [](const auto& a) {
            return "begin " + std::to_string(a.LoopId) + " " + std::to_string(a.TaskIndex);
        });
        Record<Zur::ZurActActivityStart>(*bus,
                                         [](const auto& a) { return "start " + std::to_string(a.LoopId); });
        Record<Zur::ZurActActivityFinish>(*bus,
                                          [](const auto& a) { return "finish " + std::to_string(a.LoopId); });
    }
    // The order is needed: the subscriptions go first because their handlers write through gLog,
    // which is cleared last. The root is destroyed with its services, and one frame is run so that
    // the destruction takes place before the bootstrap is reset.
    ~EndlessRichesSceneTest() override {
        for (auto& off : unsubscribe) off();
        // Set by StartHome alone, so it is null when a test fails before that point, and there is
        // nothing to put back.
        if (oldViews) ArtCore::IArtAssetsService::Instance(oldViews);
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        ownEngine.RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        Logic::Boot::ResetForTests();
        gLog = nullptr;
    }
    template <class T, class F>
    void Record(Zur::IZurActService& bus, F describe) {
        // Each act of type T becomes one line of the log. The describer is copied into the
        // handler, which outlives this call, and the returned function is kept so that the
        // destructor can end the subscription.
        unsubscribe.push_back(bus.On<T>(Zur::ActFunction<T>(
            [describe](std::shared_ptr<Zur::IZurContext>, const std::string&, const T& act) {
                gLog->push_back(describe(act));
                return Done();
            })));
    }
    static void SetLocalNow(const DateTime& local) {
        // Turns local time into UTC by taking off 10,800,000 ms: noon local is set as 09:00 UTC.
        // The three hours repeat the offset from the constructor and have to change with it.
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(local) -
                                                      3 * 3600 * 1000);
    }
    template <class T>
    T& Make() {
        // Each component gets an object of its own under the bootstrap root. The root owns them,
        // so the returned reference is good until the destructor destroys the root.
        auto* object = engine::GameObject::Create("config", Corvane::Assets::Bootstrap::RootObject());
        return *object->AddComponent<T>();
    }
    // The shipped catalog, the home scene, and the bootstrap root as the launch leaves it: the
    // game's configs and loop service, the shop and reward services, the module asset's plug-ins
    // and the flow outlet.
    void StartHome() {
        UseCatalog();
        // The old service is kept before it is replaced, since it is process-wide and later tests
        // expect it back.
        oldViews = ArtCore::IArtAssetsService::Instance();
        ArtCore::IArtAssetsService::Instance(std::make_shared<ArtCore::ArtAddressableAssetsService>());
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        // Comes after OpenHome so that this double stands in place of whatever service the opening
        // may have set.
        Corvane::Home::IHomeServices::SetInstance(std::make_shared<Tips>());
        // The services are made before the module's plug-ins, and the plug-ins before the outlet
        // that registers the flow item, so each finds what it needs.
        Make<Rewards>();
        pay = &Make<PayDouble>();
        Make<Products>();
        Make<Corvane::AppBootstrap::TileZurActivityLoopInterfaceConfig>();
        Make<Corvane::AppBootstrap::TileZurActivityEndlessRichesInterfaceConfig>();
        Make<ZurActivityLoop::ActivityLoopService>();
        auto* module =
            engine::GameObject::Create("ActivityEndlessRiches", Corvane::Assets::Bootstrap::RootObject());
        icon = module->AddComponent<ZurActivityEndlessRiches::ArtTileHomeActivityIconPlugin>();
        module->AddComponent<ZurActivityEndlessRiches::ArtTileFlowChancePlugin>();
        Make<Corvane::AppBootstrap::ArtTileFlowChanceOutlet>();
        // Registration takes some frames. The assertion after it guards the tests, which
        // dereference Item() without checking it.
        RunFor(0.2);
        ASSERT_TRUE(Item()) << "the outlet registered the flow item";
    }
    static const Corvane::FlowChance::FlowChanceManager::FlowItem* Item() {
        // Looked up anew on each call, so no pointer into the manager is kept; null when there is
        // no item of that name.
        return Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowEndlessFortune");
    }
    // Plays the part of the home's flow: it asks whether the item may show and then runs its
    // action. The action's callback adds to completed, which is how the tests see that the flow
    // may go on.
    void OpenFromFlow() {
        ASSERT_TRUE(Item()->canShow());
        Item()->action([this] { ++completed; });
        // The popup's assets load over several frames, so its appearance is awaited, up to a
        // limit, and a failure prints the fatal log lines. The short run after it lets the cards
        // settle.
        ASSERT_TRUE(ownEngine.RunUntil([this] { return Popup() != nullptr; }, 600)) << Errors();
        RunFor(0.3);
    }
    std::string Errors() const {
        std::string text;
        // Takes just the fatal lines; ordinary ones would bury the cause.
        for (const auto& line : logged)
            if (line.fatal) text += line.msg + "\n";
        return text;
    }
    // The open popup, wherever its open put it.
    ArtEndlessRichesUIPrefab* Popup() {
        // Searches all scenes anew on each call, so the result is never a stale pointer. A popup
        // that is about to be destroyed counts as closed and null is returned.
        auto& scenes = ownEngine.Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t n = 0; n < scenes.SceneCount(); ++n) all.push_back(scenes.GetSceneAt(n));
        for (auto* scene : all)
            for (std::size_t i = 0; scene && i < scene->RootCount(); ++i)
                for (auto* popup : scene->Root(i)->GetComponentsInChildren<ArtEndlessRichesUIPrefab>(true))
                    if (!popup->GetGameObject()->DestroyPending()) return popup;
        return nullptr;
    }
    // Needs an open popup, as it dereferences Popup(). The cards come in the order of the chain,
    // the open offer first.
    std::vector<ArtRichesItemView*> Cards() { return Popup()->listView->Cards(); }
    // The row as shown: the button texts, a locked card in brackets, the open one starred.
    std::string Row() {
        std::string row;
        for (auto* card : Cards()) {
            // The brackets are added before the star, so a card that was both locked and
            // highlighted would read "*[Free]". The usual row starts like "1:*Free 2:[$ 0.99]",
            // and one comparison covers order, texts, locks and highlight together.
            std::string title = card->Title();
            if (card->Locked()) title = "[" + title + "]";
            if (card->Highlighted()) title = "*" + title;
            row += (row.empty() ? "" : " ") + card->GetItemData()->Id + ":" + title;
        }
        return row;
    }
    void TapCard(const std::string& id) {
        for (auto* card : Cards())
            if (card->GetItemData()->Id == id) {
                // A real press at the card's place, so the event system has to route it there. The
                // loop is left right after, since a tap can change the row and the remaining
                // pointers might no longer hold.
                const auto at = ArtCore::WorldSpace::Position(card->GetTransform());
                press({at.x, at.y});
                RunFor(0.2);
                return;
            }
        // Marks the test as failed but lets it run on, as this is not a fatal failure.
        ADD_FAILURE() << "no card " << id;
    }
    void TapNamed(engine::GameObject* root, const std::string& name) {
        // Takes the first object of the name, the root included: the icon test taps the icon by
        // its own name. A missing name is fatal here, so callers wrap the call to stop the test as
        // well.
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) {
                const auto at = ArtCore::WorldSpace::Position(t);
                press({at.x, at.y});
                RunFor(0.2);
                return;
            }
        FAIL() << "no " << name;
    }
    // Lets the claim animation run out.
    void Settle() {
        // Waits on the list's own state and not on a fixed time. A popup that closes meanwhile is
        // never dereferenced, and the wait then fails at its limit.
        ASSERT_TRUE(ownEngine.RunUntil([this] { return Popup() && !Popup()->listView->Animating(); }, 600));
    }
    // Moves the lines out and leaves the log empty, so each expectation covers just what happened
    // since the one before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::vector<corvane::testing::LoggedLine> logged;
    std::vector<Zur::Unsubscribe> unsubscribe;
    std::shared_ptr<ArtCore::IArtAssetsService> oldViews;
    // Set by StartHome and owned by the module's object under the root, like pay below; both are
    // null before.
    ZurActivityEndlessRiches::ArtTileHomeActivityIconPlugin* icon = nullptr;
    PayDouble* pay = nullptr;
    // Counts and doesn't merely flag, so a flow that was told twice would show.
    int completed = 0;
};

using Lines = std::vector<std::string>;

// Follows one chain through a locked tap, a free offer, a cancelled purchase, a double tap and a
// close. The steps build on each other, so the expected lines and rows depend on all the steps
// before them.
TEST_F(EndlessRichesSceneTest, TheFlowsPopupTakesFreeAndPaidOffersInOrder) {
    ASSERT_NO_FATAL_FAILURE(StartHome());
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    // Six cards are in view and the paid ones are 2, 4 and 6. Card 2 sells step 1 and the other
    // two step 2, hence three lines with step 2 twice.
    EXPECT_EQ(
        Take(),
        (Lines{"start 513", "begin 513 1", "page 513 reason 1", "show endless_step_1 endless_fortune_auto",
               "show endless_step_2 endless_fortune_auto", "show endless_step_2 endless_fortune_auto"}));
    EXPECT_EQ(Row(), "1:*Free 2:[$ 0.99] 3:[Free] 4:[$ 1.99] 5:[Free] 6:[$ 1.99]");
    EXPECT_TRUE(EndlessRecord::Load().PopupHasShown);
    EXPECT_FALSE(Item()->canShow()) << "once per loop";

    // A locked card answers with the tip and leaves the record alone.
    TapCard("2");
    EXPECT_EQ(Take(), Lines{"tip Claim previous offer to unlock 3"});
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0);

    TapCard("1");
    // The order is part of the check: the task ends, the reward is granted and reported, and then
    // the next task begins. Type 0 marks a free reward and, further down, type 1 a paid one. The
    // acts count tasks from 1, while the stored index counts the offers taken.
    EXPECT_EQ(Take(),
              (Lines{"end 1", "grant 100_100 activity_endless_fortune", "got 1 type 0", "begin 513 2"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 1);
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The taken card leaves at the front and a seventh joins at the end, so six stay in view.
    EXPECT_EQ(Row(), "2:*$ 0.99 3:[Free] 4:[$ 1.99] 5:[Free] 6:[$ 1.99] 7:[Free]");

    // A cancelled purchase changes nothing.
    TapCard("2");
    EXPECT_EQ(Take(), Lines{"pay endless_step_1"});
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 1);
    EXPECT_EQ(Row(), "2:*$ 0.99 3:[Free] 4:[$ 1.99] 5:[Free] 6:[$ 1.99] 7:[Free]");

    // Two taps queued on the open offer: it is bought and taken once, the second finds it gone.
    pay->succeed = true;
    // The data is fetched once, before the clicks, because the first one removes the card.
    // ClickItem is called directly so that both clicks arrive with no frame between them.
    const auto open = Cards().front()->GetItemData();
    Popup()->ClickItem(open);
    Popup()->ClickItem(open);
    RunFor(0.3);
    // One payment and one grant for two clicks. The second is handled after offer 2 is gone and
    // gets the same tip as a locked card. The line for step 2 belongs to card 8, which has just
    // come into view.
    EXPECT_EQ(Take(), (Lines{"pay endless_step_1", "end 2", "grant 100_300;502_1 activity_endless_fortune",
                             "got 2 type 1", "begin 513 3", "show endless_step_2 endless_fortune_auto",
                             "tip Claim previous offer to unlock 3"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 2);
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Row(), "3:*Free 4:[$ 1.99] 5:[Free] 6:[$ 1.99] 7:[Free] 8:[$ 1.99]");
    // Taking offers doesn't release the flow; closing the popup does.
    EXPECT_EQ(completed, 0);

    ASSERT_NO_FATAL_FAILURE(TapCard("3"));
    ASSERT_NO_FATAL_FAILURE(Settle());
    // The lines of the third offer repeat what was checked above and are thrown away, so that the
    // close can be compared alone.
    Take();
    ASSERT_NO_FATAL_FAILURE(TapNamed(Popup()->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(ownEngine.RunUntil([this] { return completed == 1; }, 300));
    EXPECT_FALSE(Popup());
    EXPECT_EQ(Take(), Lines{"close 513 reason 1"});
    EXPECT_EQ(
        Zur::ZurHelper::GetParent()->GetComponentInChildren<ZurActivityEndlessRiches::HomeLogicScript>(true),
        nullptr)
        << "the logic asset goes with its popup";
}

// The clock is moved by hand across the boundary while the popup is open, with one offer already
// taken, so that both the closing and the reset of the chain can be seen.
TEST_F(EndlessRichesSceneTest, TheLoopsEndClosesThePopupAndTheNextLoopArmsTheFlowAgain) {
    ASSERT_NO_FATAL_FAILURE(StartHome());
    ASSERT_NO_FATAL_FAILURE(OpenFromFlow());
    ASSERT_NO_FATAL_FAILURE(TapCard("1"));
    ASSERT_NO_FATAL_FAILURE(Settle());
    Take();
    // Loop 513 ends at Monday 00:00 local; loop 514 begins.
    SetLocalNow(DateTime(2026, 3, 16, 0, 0, 1));
    // A little more than a second, to cover the popup's next check of the time. The clock was set
    // to one second past midnight, just beyond the end.
    RunFor(1.2);
    EXPECT_FALSE(Popup()) << "closed within a second";
    // The flow is released even though the player closed nothing; otherwise it would wait forever.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Take(), Lines{}) << "no close act";

    // This call does more than answer: no frame runs between the empty log above and the lines
    // below, so asking canShow is what ends loop 513 in the record and starts 514.
    ASSERT_TRUE(Item()->canShow()) << "a new loop shows the popup again";
    EXPECT_EQ(Take(), (Lines{"finish 513", "start 514", "begin 514 1"}));
    EXPECT_EQ(EndlessRecord::Load().TaskIndex, 0) << "the chain starts again";
    EXPECT_FALSE(EndlessRecord::Load().PopupHasShown);
}

// Opens the popup by the icon instead of the flow. Both share one record per loop, so a popup
// opened here also uses up the flow's turn.
TEST_F(EndlessRichesSceneTest, TheIconCountsDownOpensThePopupAndTheFlowSkipsItForTheLoop) {
    ASSERT_NO_FATAL_FAILURE(StartHome());
    EXPECT_TRUE(icon->ActivityEnabled());
    EXPECT_EQ(icon->ActivityId(), 51);
    int changes = 0;
    icon->SetActiveChangeHandler([&changes] { ++changes; });
    engine::GameObject* made = nullptr;
    // The icon is delivered through a callback, possibly some frames later, so the test waits for
    // it before reading its data.
    icon->CreateGameObject([&made](engine::GameObject* object) { made = object; }, view->GetGameObject());
    ASSERT_TRUE(ownEngine.RunUntil([&made] { return made != nullptr; }, 600));
    auto* iconView = made->GetComponent<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab>();
    ASSERT_TRUE(iconView);
    const auto shown = iconView->GetIconData();
    EXPECT_EQ(shown.StatusUiType, "Countdown");
    // The countdown is in seconds of local time: midnight of 16 March is converted as it stands,
    // without taking off the three hours that SetLocalNow does.
    EXPECT_EQ(shown.CountdownTime, QxFramework::DateTimeUtils::DateTimeToUnixMs(DateTime(2026, 3, 16)) / 1000)
        << "the loop's local end";
    // Drops the lines from the start of the loop, so that the next comparison begins with the tap.
    Take();

    ASSERT_NO_FATAL_FAILURE(TapNamed(made, made->Name()));
    ASSERT_TRUE(ownEngine.RunUntil([this] { return Popup() != nullptr; }, 600));
    RunFor(0.3);
    // The same products as in the flow's opening, but with reason 0 and the click source, which is
    // how the two ways of opening are told apart.
    EXPECT_EQ(Take(), (Lines{"page 513 reason 0", "show endless_step_1 endless_fortune_click",
                             "show endless_step_2 endless_fortune_click",
                             "show endless_step_2 endless_fortune_click"}));
    EXPECT_FALSE(Item()->canShow()) << "the player saw it this loop";
    ASSERT_NO_FATAL_FAILURE(TapNamed(Popup()->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(ownEngine.RunUntil([this] { return Popup() == nullptr; }, 300));
    EXPECT_EQ(Take(), Lines{"close 513 reason 0"});

    // The loop's end tells the home once.
    SetLocalNow(DateTime(2026, 3, 16, 0, 0, 1));
    // Runs for about three seconds after the end, time enough for repeated checks of the clock,
    // and the handler may still be called just once.
    RunFor(3.2);
    EXPECT_EQ(changes, 1);
}

// The home page's own button is a third way to the popup, and opening takes several frames, in
// which a second press can arrive.
TEST_F(EndlessRichesSceneTest, TheHomePagesButtonShowsWhileTheOfferRunsAndOpensOnePopupAtATime) {
    ASSERT_NO_FATAL_FAILURE(StartHome());
    RunFor(1.1);
    auto* entrance = Find("EndlessRichesButton");
    ASSERT_TRUE(entrance);
    // The entrance's object stays in the scene, and its child named "Button" is what gets switched
    // on and off, so the child's own state is tested.
    engine::Transform* button = nullptr;
    for (auto* t : entrance->GetComponentsInChildren<engine::Transform>(true))
        if (t->GetGameObject()->Name() == "Button") button = t;
    ASSERT_TRUE(button && button->GetGameObject()->ActiveSelf()) << "shown while the offer's config is on";
    // Read once and used for all three presses, the last of them after the popup has closed.
    const auto at = ArtCore::WorldSpace::Position(button);
    press({at.x, at.y});
    press({at.x, at.y});
    ASSERT_TRUE(ownEngine.RunUntil([this] { return Popup() != nullptr; }, 600)) << Errors();
    // Gives a second popup, if one had been started, the time to appear before they are counted.
    RunFor(0.5);
    int popups = 0;
    // Popup() stops at the first one it finds and couldn't show a second, so the scenes are walked
    // here in full. The negated flag adds 1 for a live popup and 0 for one about to be destroyed.
    auto& scenes = ownEngine.Scenes();
    std::vector<engine::Scene*> all{scenes.PersistentScene()};
    for (std::size_t n = 0; n < scenes.SceneCount(); ++n) all.push_back(scenes.GetSceneAt(n));
    for (auto* scene : all)
        for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
            for (auto* popup : scene->Root(r)->GetComponentsInChildren<ArtEndlessRichesUIPrefab>(true))
                popups += !popup->GetGameObject()->DestroyPending();
    EXPECT_EQ(popups, 1) << "the second press came while the first open ran";
    ASSERT_NO_FATAL_FAILURE(TapNamed(Popup()->GetGameObject(), "CloseButton"));
    ASSERT_TRUE(ownEngine.RunUntil([this] { return Popup() == nullptr; }, 300));
    // Whatever blocks a second opening has to be released by the close, or the button would work
    // just once.
    press({at.x, at.y});
    EXPECT_TRUE(ownEngine.RunUntil([this] { return Popup() != nullptr; }, 600))
        << "the button opens it again";
}

}  // namespace
