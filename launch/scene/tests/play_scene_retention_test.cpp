// The retention outlet of the out-of-space and quit popups on packaged level 1, with test
// plug-ins standing for the event modules under the bootstrap root: a close press shows what is
// at stake first and closes only when no step is left; the module's service turns the popups'
// acts into "retail_popup_*" up events.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/value.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/ui/text.h"
#include "home/currency/art_currency_view.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/language/language_manager.h"
#include "launch/scene/tests/play_scene_fail_support.h"
#include "level/popups/core_play_settings_popup.h"
#include "level/popups/out_of_space_popup.h"
#include "level/popups/quit_level_popup.h"
#include "modules/act/i_zur_up_event_service.h"
#include "shop/retention/art_remain.h"
#include "shop/retention/art_remain_outlet_view.h"
#include "shop/retention/remain_service.h"
#include "ui_binding/views/art_act_service.h"

namespace {

using namespace playscene;
using ArtConst::ActType;
using ArtRemain::ArtRemainOutletView;
using ArtRemain::Item;
using Corvane::Assets::Bootstrap;
using Corvane::GamePlayer::Popup::QuitLevelPopup;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::GamePlayer::Popup::Settings::CorePlaySettingsPopup;

// What a first-step plug-in answers, and after how many frames.
class FirstPlugin final : public engine::Component, public ArtRemain::IArtRemainStepFirstPlugin {
public:
    std::vector<Item> items;
    int priority = 0;
    // With 0 the answer comes without waiting for a frame; a larger number keeps the preload
    // running while the test presses buttons.
    int frames = 0;
    int asked = 0;
    engine::Routine ArtRemainStepFirst(ArtRemain::ItemsCallback cb, ArtRemain::OpenContextPtr) override {
        // Counted when the routine starts, not when it answers, so a plug-in that is still loading
        // already shows as asked.
        ++asked;
        for (int i = 0; i < frames; ++i) co_yield engine::NextFrame;
        // The null first argument means no error; an empty item list is a valid answer and stands
        // for nothing at stake.
        cb(nullptr, items);
    }
    std::int32_t GetStepFirstPriority() const override { return priority; }
};

// A second-step plug-in opening its own view: the packaged one-item card stands for it.
class SecondPlugin final : public engine::Component, public ArtRemain::IArtRemainStepSecondPlugin {
public:
    int asked = 0;
    engine::Routine ArtRemainStepSecond(ArtRemain::ViewsCallback cb, ArtRemain::OpenContextPtr ctx,
                                        engine::Transform*) override {
        ++asked;
        // The callback turns the single view into the list that this step expects, or into an
        // empty list when no view was built, and passes the error on. It holds its own copy of cb
        // because it runs after this statement is done.
        engine::Routine opening = ArtRemain::BuildRemainCard(
            [cb](std::exception_ptr error, ArtCore::IArtPrefab* view) {
                cb(error,
                   view ? std::vector<ArtCore::IArtPrefab*>{view} : std::vector<ArtCore::IArtPrefab*>{});
            },
            ctx, {Item{100, 0, nullptr, std::nullopt}});
        // Hands over to the card's routine and resumes when that has finished, so this step lasts
        // as long as its card takes to build.
        co_yield std::move(opening);
    }
    std::int32_t GetStepSecondPriority() const override { return 0; }
};

// Takes the place of the event service and keeps the reports in order, so tests can check both
// their sequence and their contents.
class UpEvents final : public engine::Component, public Zur::IZurUpEventService {
public:
    struct Event {
        std::string name;
        Logic::Dictionary data;
    };
    void UpEvent(const std::string& name, const Logic::Dictionary& data) override {
        events.push_back({name, data});
    }
    std::vector<Event> events;
};

// Coins named by a text the game ships.
constexpr int kFirstName = 100109;
// A different text from the first one, so the name line shows which plug-in an item came from.
constexpr int kSecondName = 100112;
// Builds an item the way a plug-in would answer it, with its count in the currency info, where the
// card's icons take it from.
Item Coins(int count, int name = kFirstName) {
    return Item{100, name,
                std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{count}),
                std::nullopt};
}
// Looks expected names up in the same language table the card uses, so the tests do not depend on
// the wording.
std::string ShippedText(int id) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, "");
}

class RetentionTest : public PlayFailTest {
protected:
    // The order matters: the routine host is reset before anything is started on it, and the act
    // service is installed before the observer subscribes to it.
    RetentionTest() {
        // The module's service needs the act stream itself, not the fixture's log, and the shared
        // routine host of this test's engine.
        RuvelCoroutine::ResetForTests();
        ArtCore::IArtActService::Instance(std::make_shared<ArtCore::ArtActService>());
        Zur::IZurUpEventService::ResetForTests();
        // Plug-ins and services are put on the bootstrap root because that is where the popups'
        // outlet finds them.
        root_ = Bootstrap::RootObject();
        upEvents = root_->AddComponent<UpEvents>();
        service = root_->AddComponent<ZurRemain::RemainService>();
        auto observer = ArtCore::IArtActService::Instance()->On();
        // This routine keeps running for the whole test and appends acts in the order they happen.
        // It writes through this, which is why the destructor has to end it.
        RuvelCoroutine::StartCoroutine(observer->Wait([this](ActType act) { acts.push_back(act); }));
        observer_ = observer;
        SetLives(4);
    }
    ~RetentionTest() override {
        // Ended before the members are destroyed, since the waiting routine still refers to acts.
        if (observer_) observer_->Dispose();
        Zur::IZurUpEventService::ResetForTests();
        RuvelCoroutine::ResetForTests();
    }

    // Call this before the popup opens: the outlet asks its first step as soon as the offer is up,
    // and a plug-in added later would miss that preload.
    FirstPlugin* AddFirst(std::vector<Item> items, int priority = 0, int frames = 0) {
        auto* plugin = root_->AddComponent<FirstPlugin>();
        plugin->items = std::move(items);
        plugin->priority = priority;
        plugin->frames = frames;
        return plugin;
    }
    SecondPlugin* AddSecond() { return root_->AddComponent<SecondPlugin>(); }

    // Returns null when no offer opened, so tests assert the result or pass it through Outlet,
    // which accepts null.
    OutOfSpacePopup* FullTray() {
        Open("L1");
        FillTheTray();
        return Shown<OutOfSpacePopup>();
    }
    static ArtRemainOutletView* Outlet(engine::Component* popup) {
        return popup ? popup->GetGameObject()->GetComponentInChildren<ArtRemainOutletView>() : nullptr;
    }
    // The coin counts the shown card's icons were given, in hierarchy order.
    static std::vector<int> CardCounts(ArtRemainOutletView* outlet) {
        std::vector<int> counts;
        for (auto* icon :
             outlet->GetGameObject()->GetComponentsInChildren<ArtCurrency::View::ArtCurrencyView>())
            if (icon->Info()) counts.push_back(icon->Info()->Count);
        return counts;
    }
    // The card's name line.
    static std::string CardNames(ArtRemainOutletView* outlet) {
        // Accepts either of two object names, so the one-item and the two-item card can be read by
        // the same helper.
        for (auto* text : outlet->GetGameObject()->GetComponentsInChildren<engine::ui::Text>()) {
            const std::string& name = text->GetGameObject()->Name();
            if (name == "Name" || name == "Names") return text->GetText();
        }
        return "no name line";
    }
    // The cast gives a signed number, so the result compares with plain literals without a sign
    // warning.
    int Count(ActType act) const { return static_cast<int>(std::count(acts.begin(), acts.end(), act)); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : upEvents->events) names.push_back(e.name);
        return names;
    }

    // Owned by the root object as components; these are plain pointers for looking at them during
    // the test.
    UpEvents* upEvents = nullptr;
    ZurRemain::RemainService* service = nullptr;
    std::vector<ActType> acts;

private:
    engine::GameObject* root_ = nullptr;
    std::shared_ptr<ArtCore::IArtActObserver> observer_;
};

// The base case for the other tests: with no plug-in there is no step to show, so the first press
// must not be swallowed.
TEST_F(RetentionTest, WithNothingAtStakeOnePressReportsTheCloseAndCloses) {
    auto* offer = FullTray();
    ASSERT_TRUE(offer);
    // Makes sure that the popup closes because its outlet has nothing to show, and not because it
    // has no outlet.
    ASSERT_TRUE(Outlet(offer)) << "the packaged out-of-space popup holds the outlet";
    Press(offer, "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<OutOfSpacePopup>());
    EXPECT_EQ(Count(ActType::PopupOutOfSpaceClickClose), 1);
    EXPECT_EQ(Count(ActType::PopupOutOfSpaceDidShowRetain), 0);
    EXPECT_TRUE(upEvents->events.empty()) << "no step was shown, so nothing is reported";
    EXPECT_EQ(session->failedSources, (std::vector<std::string>{"no_more_space"}));
}

// Three presses walk through the outlet's states: step 0 to 1, 1 to 2, and 2 to closed. Loading
// runs one step ahead of what is shown.
TEST_F(RetentionTest, ItemsAtStakeShowFirstThenTheSecondStepThenTheCloseGoesThrough) {
    auto* first = AddFirst({Coins(30)});
    auto* second = AddSecond();
    auto* offer = FullTray();
    ASSERT_TRUE(offer);
    auto* outlet = Outlet(offer);
    ASSERT_TRUE(outlet);
    // Asked before any press, as the popup opens, so the card is ready when the player tries to
    // close.
    EXPECT_EQ(first->asked, 1) << "the next step's content is loaded ahead";
    EXPECT_EQ(second->asked, 0) << "one step ahead only";

    Press(offer, "CloseButton");
    RunFor(1);
    ASSERT_TRUE(Shown<OutOfSpacePopup>()) << "the first press shows what is at stake";
    EXPECT_EQ(outlet->CurrentStep(), 1);
    EXPECT_EQ(Count(ActType::PopupOutOfSpaceDidShowRetain), 1);
    EXPECT_EQ(second->asked, 1) << "step 2 starts loading once step 1 is shown";
    auto* panel = offer->GetGameObject()->FindChild("Panel");
    ASSERT_TRUE(panel);
    // Only the card should be visible in the panel, so the continue button's own flag is checked
    // to be off.
    EXPECT_FALSE(panel->FindChild("ContinueButton")->ActiveSelf())
        << "the offer's body gives way to the card";

    Press(offer, "CloseButton");
    RunFor(1);
    ASSERT_TRUE(Shown<OutOfSpacePopup>());
    EXPECT_EQ(outlet->CurrentStep(), 2);

    Press(offer, "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<OutOfSpacePopup>()) << "with both steps used the press closes";
    // Each press is an act whether or not it closes the popup, while the reports below leave out
    // the first one.
    EXPECT_EQ(Count(ActType::PopupOutOfSpaceClickClose), 3);
    // Guards the fixed indices used below. The four are show and click for step 1, then show and
    // click for step 2.
    ASSERT_EQ(upEvents->events.size(), 4u);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"retail_popup_show", "retail_popup_click",
                                                      "retail_popup_show", "retail_popup_click"}))
        << "the first close came before any step and is not reported";
    const auto& lastShow = upEvents->events[2].data;
    EXPECT_EQ(Logic::Value::IntValue(lastShow.Get("type")), 2);
    EXPECT_EQ(Logic::Value::StringValue(lastShow.Get("source")).value_or(""), "no_more_space");
    const auto& lastClick = upEvents->events[3].data;
    EXPECT_EQ(Logic::Value::IntValue(lastClick.Get("type")), 2);
    // Click type 3 stands for a close press; the step in "type" tells which card the player
    // closed.
    EXPECT_EQ(Logic::Value::IntValue(lastClick.Get("click_type")), 3);
}

TEST_F(RetentionTest, OnlySecondStepContentIsShownAtTheFirstPress) {
    // The first step is asked and answers with nothing, which must lead on to the second step
    // within the same press.
    AddFirst({});
    AddSecond();
    auto* offer = FullTray();
    auto* outlet = Outlet(offer);
    ASSERT_TRUE(outlet);
    Press(offer, "CloseButton");
    RunFor(1);
    ASSERT_TRUE(Shown<OutOfSpacePopup>());
    EXPECT_EQ(outlet->CurrentStep(), 2);
    ASSERT_FALSE(upEvents->events.empty());
    EXPECT_EQ(Logic::Value::IntValue(upEvents->events.back().data.Get("type")), 2);
    // There is no step after the second, so this press closes although only one card was ever
    // shown.
    Press(offer, "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<OutOfSpacePopup>());
}

// The vectors named plugins and asked run in parallel: entry i of each belongs to the plug-in with
// priority i.
struct CardCase {
    std::string name;
    std::vector<std::vector<int>> plugins;  // each plug-in's coin counts
    std::vector<int> asked;                 // which plug-ins were asked
    std::vector<int> shown;                 // the counts on the card
    std::vector<int> names;                 // the text ids on the name line
};

class RetentionCardTest : public RetentionTest, public ::testing::WithParamInterface<CardCase> {};

// Items are gathered from the lowest priority number upwards until two are found, and later
// plug-ins are then left unasked.
TEST_P(RetentionCardTest, TheCardShowsTheFirstTwoItemsOfThePluginsInPriorityOrder) {
    const CardCase& c = GetParam();
    std::vector<FirstPlugin*> plugins;
    for (std::size_t i = 0; i < c.plugins.size(); ++i) {
        std::vector<Item> items;
        // The name depends on the plug-in and not on the item, so two items of one plug-in repeat
        // the same name on the line.
        for (int count : c.plugins[i]) items.push_back(Coins(count, i == 0 ? kFirstName : kSecondName));
        // Added in reverse: the priority, not the order under the root, decides.
        plugins.insert(plugins.begin(), AddFirst(items, static_cast<int>(i)));
    }
    // Inserting at the front left the list back to front; this restores the order of the case, so
    // the asked counts line up with it.
    std::reverse(plugins.begin(), plugins.end());
    auto* offer = FullTray();
    auto* outlet = Outlet(offer);
    ASSERT_TRUE(outlet);
    Press(offer, "CloseButton");
    RunFor(1);
    EXPECT_EQ(outlet->CurrentStep(), 1);
    std::vector<int> asked;
    for (auto* plugin : plugins) asked.push_back(plugin->asked);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(CardCounts(outlet), c.shown);
    std::string names;
    // Joined with a bare comma and no space, exactly as the card is expected to write it.
    for (int id : c.names) names += (names.empty() ? "" : ",") + ShippedText(id);
    EXPECT_EQ(CardNames(outlet), names) << "both names on one line, joined by a comma";
}

// With {5} and {7} the first plug-in leaves a place free, so the second is asked and the card
// shows 5 and 7. With {5, 6} and {7} the card is full after the first, giving asked counts of 1
// and 0. With {5, 6, 7} the last item is cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetentionCardTest,
    ::testing::Values(
        CardCase{"TwoOneItemPluginsAreBothAsked", {{5}, {7}}, {1, 1}, {5, 7}, {kFirstName, kSecondName}},
        CardCase{"TwoItemsStopTheAsking", {{5, 6}, {7}}, {1, 0}, {5, 6}, {kFirstName, kFirstName}},
        CardCase{"AThirdItemIsNotShown", {{5, 6, 7}}, {1}, {5, 6}, {kFirstName, kFirstName}},
        CardCase{"OneItemUsesTheOneItemCard", {{9}}, {1}, {9}, {kFirstName}}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return info.param.name; });

// The press arrives while step 1 is loading. It must neither start a second load nor skip ahead to
// step 2, which has content and would be ready sooner.
TEST_F(RetentionTest, APressDuringTheFirstStepsPreloadWaitsForIt) {
    // Still loading when the offer has been up two seconds.
    auto* slow = AddFirst({Coins(4)}, 0, 400);
    AddSecond();
    auto* offer = FullTray();
    ASSERT_TRUE(offer);
    Press(offer, "CloseButton");
    RunFor(1);
    // The step number moves on when the wait begins, before the card is visible; the missing
    // did-show act on the next line tells the two apart.
    EXPECT_EQ(Outlet(offer)->CurrentStep(), 1) << "waiting for step 1";
    EXPECT_EQ(Count(ActType::PopupOutOfSpaceDidShowRetain), 0);
    // Long enough for the rest of the 400 frames to pass and for the card to appear.
    RunFor(8);
    EXPECT_EQ(slow->asked, 1) << "the press used the running preload";
    EXPECT_EQ(Outlet(offer)->CurrentStep(), 1) << "not passed over to step 2";
}

// A reset closes the card that was loaded ahead. The next press has to notice this and load a new
// one instead of showing the closed view.
TEST_F(RetentionTest, AResetOutletNeverHandsOutAClosedView) {
    auto* first = AddFirst({Coins(30)});
    auto* offer = FullTray();
    auto* outlet = Outlet(offer);
    ASSERT_TRUE(outlet);
    ASSERT_EQ(first->asked, 1) << "step 1 preloaded";
    bool reset = false;
    outlet->StartRoutine(
        outlet->ResetOutlet([&reset](std::exception_ptr, bool done) { reset = done; }, nullptr));
    // Checked without running any frames, so the reset must finish within the call that starts it.
    ASSERT_TRUE(reset);
    Press(offer, "CloseButton");
    RunFor(1);
    EXPECT_EQ(first->asked, 2) << "the preloaded card was closed, so step 1 is loaded again";
    EXPECT_EQ(outlet->CurrentStep(), 1);
    // A single count of 30 shows that the new card is filled and that nothing of the closed one is
    // left beside it.
    EXPECT_EQ(CardCounts(outlet), (std::vector<int>{30}));
}

// The quit popup shares the outlet with the out-of-space popup but reports under its own acts and
// source, and its quit button ends it without going through the remaining steps.
TEST_F(RetentionTest, TheQuitPopupClosesThroughItsOutletAndItsQuitIsAnAct) {
    AddFirst({Coins(3)});
    Open("L1");
    PressSettings();
    // The quit popup is reached through the settings popup, as a player would reach it.
    Press(Shown<CorePlaySettingsPopup>(), "QuitButton");
    RunFor(1);
    auto* quit = Shown<QuitLevelPopup>();
    ASSERT_TRUE(quit);
    ASSERT_TRUE(Outlet(quit));
    Press(quit, "CloseButton");
    RunFor(1);
    ASSERT_TRUE(Shown<QuitLevelPopup>()) << "the coins at stake are shown first";
    EXPECT_EQ(Count(ActType::PopupQuitClickClose), 1);
    EXPECT_EQ(Count(ActType::PopupQuitDidShowRetain), 1);
    Press(quit, "QuitButton");
    RunFor(1);
    EXPECT_EQ(Count(ActType::PopupQuitClickQuit), 1);
    ASSERT_FALSE(upEvents->events.empty());
    const auto& quitClick = upEvents->events.back();
    EXPECT_EQ(quitClick.name, "retail_popup_click");
    // Click type 4 is the quit button, as opposed to 3 for a close press.
    EXPECT_EQ(Logic::Value::IntValue(quitClick.data.Get("click_type")), 4);
    EXPECT_EQ(Logic::Value::StringValue(quitClick.data.Get("source")).value_or(""), "quit");
}

// The service's table: acts reach it through the act stream; a game calculation resets the step.
TEST_F(RetentionTest, TheServiceReportsThePopupsActsWhileAStepIsShown) {
    struct Case {
        ActType act;
        std::string event;
        int clickType;  // -1: none
        std::string source;
    };
    // The pay rows use clickType for the button that led to the purchase, 1 for continue and 2 for
    // the ad button, and have an empty source because their reports carry none.
    const Case cases[] = {
        {ActType::PopupOutOfSpaceClickContinue, "retail_popup_click", 1, "no_more_space"},
        {ActType::PopupOutOfSpaceClickAd, "retail_popup_click", 2, "no_more_space"},
        {ActType::PopupTimeIsUpClickClose, "retail_popup_click", 3, "time_is_up"},
        {ActType::PopupOutOfSpaceContinueIapFail, "retail_popup_pay", 1, ""},
        {ActType::PopupTimeIsUpAdIapSuccess, "retail_popup_pay", 2, ""},
        {ActType::PopupQuitDidShowRetain, "retail_popup_show", -1, "quit"},
    };
    // Sends an act the way the popups do, through the static entry point, so the stream between
    // popup and service is covered too.
    auto act = [](ActType type, Logic::Object data = {}) {
        ArtCore::IArtActService::Act(type, data, ArtCore::ActSource());
    };
    act(ActType::PopupOutOfSpaceClickContinue);
    // The service takes acts from the stream in a routine, so frames have to run before its
    // reports can be checked.
    RunFor(0.1);
    EXPECT_TRUE(upEvents->events.empty()) << "step 0 reports nothing";

    // The step in the did-show data is what switches reporting on; the service keeps it for the
    // acts that follow.
    act(ActType::PopupOutOfSpaceDidShowRetain, Logic::Dictionary{{"step", Logic::Object(1)}});
    RunFor(0.1);
    EXPECT_EQ(service->Step(), 1);
    EXPECT_EQ(upEvents->events.size(), 1u) << "the show itself";
    for (const Case& c : cases) {
        upEvents->events.clear();
        // Step 1 is sent with every act, so the did-show row in the table leaves the service on
        // the same step for the rest of the loop.
        act(c.act, Logic::Dictionary{{"step", Logic::Object(1)}});
        RunFor(0.1);
        ASSERT_EQ(upEvents->events.size(), 1u) << static_cast<int>(c.act);
        const auto& e = upEvents->events.front();
        EXPECT_EQ(e.name, c.event);
        const bool pay = c.event == "retail_popup_pay";
        EXPECT_EQ(e.data.ContainsKey("type"), !pay) << "pay reports carry no step";
        EXPECT_EQ(e.data.ContainsKey("source"), !pay);
        if (pay) {
            const bool failed = c.act == ActType::PopupOutOfSpaceContinueIapFail;
            // The value is 0 for the failed purchase and 1 for the successful one, while
            // click_type still tells which button it was.
            EXPECT_EQ(Logic::Value::IntValue(e.data.Get("pay_request")), failed ? 0 : 1)
                << "a failed purchase is told from a paid one";
        }
        if (c.clickType >= 0) {
            EXPECT_EQ(Logic::Value::IntValue(e.data.Get("click_type")), c.clickType);
        }
        if (!c.source.empty()) {
            EXPECT_EQ(Logic::Value::StringValue(e.data.Get("source")).value_or(""), c.source);
        }
    }

    upEvents->events.clear();
    // Both acts are sent before any frame runs, so this also checks that the service handles them
    // in the order they were sent.
    act(ActType::PopupQuitDidShowRetain, Logic::Dictionary{{"step", Logic::Object(0)}});
    act(ActType::PopupQuitClickQuit);
    RunFor(0.1);
    EXPECT_TRUE(upEvents->events.empty()) << "a did-show of step 0 resets the step";

    act(ActType::PopupQuitDidShowRetain, Logic::Dictionary{{"step", Logic::Object(2)}});
    RunFor(0.1);
    bool called = false;
    // Run to its end within the start call, as the check of called right after it shows. The flag
    // is a local captured by reference, so the routine must not outlast the test.
    RuvelCoroutine::StartCoroutine(
        service->Calculate([&called](std::exception_ptr) { called = true; }, nullptr, nullptr));
    EXPECT_TRUE(called);
    // The did-show of step 2 was itself reported, so the log is emptied before the quit click that
    // must leave no trace.
    upEvents->events.clear();
    act(ActType::PopupQuitClickQuit);
    RunFor(0.1);
    EXPECT_TRUE(upEvents->events.empty()) << "the game calculation resets the step";
}

// For the info {2, 3, 7} the first type prints the second and third values as "3/7" and the other
// prints the count as "x2". An unknown type and a missing one both give an empty text.
TEST(RemainExtraInfo, LavaAndBallItemsHaveTheirExtraLineOthersNone) {
    using ArtCurrency::Def::CurrencyInfo;
    auto info = std::make_shared<CurrencyInfo>(CurrencyInfo{2, 3, 7});
    EXPECT_EQ(ArtRemain::ExtraInfoText(std::string(Item::ExtraInfoTypeViziReruv), info), "3/7");
    EXPECT_EQ(ArtRemain::ExtraInfoText(std::string(Item::ExtraInfoTypeDivoVaruv), info), "x2");
    EXPECT_EQ(ArtRemain::ExtraInfoText(std::string("Other"), info), "");
    EXPECT_EQ(ArtRemain::ExtraInfoText(std::nullopt, info), "");
}

}  // namespace
