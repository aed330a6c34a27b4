/*
 * Drives TileHome, the api through which modules follow levels and popups, change settings, buy,
 * report play time and ask for the rate prompt. The fixtures build on each other: the base one
 * owns a TileHome and can show and pop a popup, and derived ones add the player's switches or a
 * popup manager with real templates. Tests trigger the game side through store logics,
 * PopupManager or the act bus and then count what reached the registered callbacks. Much of that
 * state is shared by the whole process, so the derived fixtures reset what they start.
 */
#include "modules/host/tile_home.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_bus_const.h"
#include "core/event_bus/event_param.h"
#include "engine/app_paths.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/popup/popup_base.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/modules/popup_prefab_path_provider.h"
#include "level/popups/level_popups.h"
#include "level/popups/rate_alert_popup.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/host/tests/host_support.h"
#include "modules/tile_acts/zur_tile_acts.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/audio/vibration_manager.h"

namespace {

using Corvane::Home::Popup::PopupManager;
using Corvane::Launch::Modules::TileHome;

class TestPopup final : public Corvane::Home::Popup::PopupBaseV2<Corvane::Home::Popup::PopupNoneParam> {};

class TileHomeTest : public hosttest::HostTest {
protected:
    TestPopup& MakePopup() { return *engine::GameObject::Create("popup")->AddComponent<TestPopup>(); }
    // Gives one open and one close notification per registered popup callback, in that order.
    void ShowAndPop() {
        TestPopup& popup = MakePopup();
        PopupManager::Instance().Show(*popup.GetGameObject());
        PopupManager::Instance().Pop(popup);
    }
    // Held by pointer so that a test can destroy the host midway and build a new one, as a
    // relaunch does.
    std::unique_ptr<TileHome> home = std::make_unique<TileHome>();
};

struct BlockingCase {
    // Becomes the suffix of the test name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    std::string name;
    bool registerBlock;
    bool blockAnswer;
    bool expectBlocked;
};

// Uses WithParamInterface because TileHomeTest already derives from the gtest base; TestWithParam
// would bring in a second one.
class TileHomeBlockingTest : public TileHomeTest, public ::testing::WithParamInterface<BlockingCase> {};

// The continuation must run exactly once in each case. Without a blocker, or with one that answers
// false, OnEnterLevelBlocking runs it before returning false. When the blocker answers true, the
// call returns true and the handler owns the continuation.
TEST_P(TileHomeBlockingTest, HandsTheContinuationToABlockerThatTakesOver) {
    const BlockingCase& c = GetParam();
    int handled = 0;
    std::function<void()> held;
    if (c.registerBlock)
        home->RegisterBlocking([answer = c.blockAnswer] { return answer; },
                               [&](std::function<void()> enter) {
                                   // Only stores the continuation, so the checks below can tell a
                                   // level entered at once from one that is waiting.
                                   ++handled;
                                   held = std::move(enter);
                               });
    int entered = 0;
    EXPECT_EQ(home->OnEnterLevelBlocking([&entered] { ++entered; }), c.expectBlocked);
    EXPECT_EQ(entered, c.expectBlocked ? 0 : 1);
    EXPECT_EQ(handled, c.expectBlocked ? 1 : 0);
    // Empty unless the blocker took over; then this is the late entry that brings the count from 0
    // to 1.
    if (held) held();
    EXPECT_EQ(entered, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileHomeBlockingTest,
                         ::testing::Values(BlockingCase{"NoBlocker", false, false, false},
                                           BlockingCase{"BlockerSaysNo", true, false, false},
                                           BlockingCase{"BlockerTakesOver", true, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TileHomeTest, PopupCallbacksRunPerRegistrationAndAThrowingOneStopsNoOther) {
    std::vector<bool> seen;
    // One named callback is registered twice and later unregistered, so its identity has to
    // survive being passed around; a fresh lambda each time would not match.
    ZurTile::PopupOpenCloseCallback record([&seen](bool open) { seen.push_back(open); });
    // Registered first so that its exception comes before the recording callbacks have had their
    // turn.
    home->RegisterPopUpOpenClose([](bool) { throw std::runtime_error("module down"); });
    home->RegisterPopUpOpenClose(record);
    home->RegisterPopUpOpenClose(record);
    ShowAndPop();
    // Two registrations of the same callback are both told: twice on show, then twice on pop.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));

    seen.clear();
    // Takes away one of the two equal registrations, which leaves a single open and close pair
    // below.
    home->UnregisterPopUpOpenClose(record);
    ShowAndPop();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(TileHomeTest, CallbacksOfAModuleTornDownAreDroppedAndARelaunchDoesNotMultiplyThem) {
    int levels = 0;
    int popups = 0;
    // Each round registers both callbacks under an owner and then destroys it, so after three
    // rounds no callback may be left. If the owners were ignored, the counts at the end would be 4
    // instead of 1.
    for (int launch = 0; launch < 3; ++launch) {
        auto* module = engine::GameObject::Create("module");
        home->OnLevelChanged([&levels](std::int32_t) { ++levels; }, module->GetTransform());
        home->RegisterPopUpOpenClose([&popups](bool) { ++popups; }, module->GetTransform());
        engine::Object::Destroy(module);
        // Lets the destruction take effect before the next round begins.
        engine.RunFrames(1);
    }
    auto* live = engine::GameObject::Create("module");
    std::vector<std::int32_t> newLevels;
    home->OnLevelChanged([&](std::int32_t level) { newLevels.push_back(level); }, live->GetTransform());
    home->RegisterPopUpOpenClose([&popups](bool) { ++popups; }, live->GetTransform());

    ASSERT_TRUE(Run("level_jump", {Logic::Object(12)}));
    ASSERT_TRUE(Run("level_pass_with_coin"));
    ShowAndPop();
    EXPECT_EQ(levels, 0);
    // The jump reports its target, 12, and the win that follows moves on to 13.
    EXPECT_EQ(newLevels, (std::vector<std::int32_t>{12, 13}));
    // One open and one close, both from the live module's callback; the three dropped ones share
    // this counter and would raise it.
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(home->LevelCallbackCount(), 1u);
    EXPECT_EQ(home->PopupCallbackCount(), 1u);
}

TEST_F(TileHomeTest, ADestroyedHostLeavesNoObserverOrListenerBehind) {
    int calls = 0;
    home->OnLevelChanged([&calls](std::int32_t) { ++calls; });
    home->RegisterPopUpOpenClose([&calls](bool) { ++calls; });
    // Both callbacks were registered without an owner, so only the end of the host can take them
    // away.
    home.reset();
    ASSERT_TRUE(Run("level_jump", {Logic::Object(3)}));
    ShowAndPop();
    EXPECT_EQ(calls, 0);
    // A new host (a relaunch) is told once, not twice.
    home = std::make_unique<TileHome>();
    // The counter still stands at 0 here, so a leftover observer of the first host would show up
    // as a second call.
    home->OnLevelChanged([&calls](std::int32_t) { ++calls; });
    ASSERT_TRUE(Run("level_jump", {Logic::Object(4)}));
    EXPECT_EQ(calls, 1);
}

// The player's switches as the common managers start them, and the listeners that follow them.
class TileHomeSettingsTest : public TileHomeTest {
protected:
    // The base class has already built the TileHome when this runs. The switches are started
    // before the audio and vibration managers that follow them, and the test's own listener is
    // added last, so that it records only changes made by a test.
    TileHomeSettingsTest() {
        Corvane::Launch::CommonManagerLaunchModule::InitApplicationSwitch();
        Corvane::Launch::CommonManagerLaunchModule::InitAudio();
        Corvane::Launch::CommonManagerLaunchModule::InitVibration();
        Basic::EventBus::EventBus::AddListener(
            Basic::EventBus::EventBusConst::ApplicationSwitchChange,
            Basic::EventBus::EventCallback(this, &TileHomeSettingsTest::Heard));
    }
    // Removal builds an equal callback from the same object and method, which is how the bus finds
    // the one to drop. It must happen before this object goes, since the callback points to it.
    // The managers are reset afterwards so that no switch value carries over into another test.
    ~TileHomeSettingsTest() override {
        Basic::EventBus::EventBus::RemoveListener(
            Basic::EventBus::EventBusConst::ApplicationSwitchChange,
            Basic::EventBus::EventCallback(this, &TileHomeSettingsTest::Heard));
        Infrastructure::Audio::AudioManager::ResetForTests();
        Infrastructure::Vibration::VibrationManager::ResetForTests();
        Basic::Switches::ApplicationSwitchManager::ResetForTests();
    }
    // Records a change as text, such as the key followed by " on". A parameter of another type
    // fails the cast and is ignored.
    void Heard(Basic::EventBus::EventParam* param) {
        if (auto* change = dynamic_cast<Basic::EventBus::GenericEventParam<std::string, bool>*>(param))
            heard.push_back(change->P1 + (change->P2 ? " on" : " off"));
    }
    std::vector<std::string> heard;
};

TEST_F(TileHomeSettingsTest, ASettingAModuleChangesReachesTheSwitchListeners) {
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    using ZurTile::SettingsItem;
    auto& audio = Infrastructure::Audio::AudioManager::Instance();
    auto& vibration = Infrastructure::Vibration::VibrationManager::Instance();
    // Pairs an item of the module api with the switch key it must change and with a question to
    // the manager that acts on it.
    struct Case {
        SettingsItem item;
        const char* key;
        std::function<bool()> listenerSees;
    };
    const Case cases[] = {
        {SettingsItem::Sound, Keys::SoundKey, [&audio] { return audio.IsPlayerSoundOn(); }},
        {SettingsItem::Music, Keys::MusicKey, [&audio] { return audio.IsPlayerMusicOn(); }},
        {SettingsItem::Vibration, Keys::VibrationKey, [&vibration] { return vibration.IsVibrationOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each value is checked along the whole path: the host's own answer, the stored switch,
        // the manager that listens, and the event. Clearing the list first means every call must
        // raise exactly one event.
        for (bool on : {true, false}) {
            heard.clear();
            home->SetUserSettings(c.item, on);
            EXPECT_EQ(home->UserSettingsIsOn(c.item), on);
            EXPECT_EQ(Basic::Switches::ApplicationSwitchManager::Instance().IsSwitchOn(c.key), on);
            EXPECT_EQ(c.listenerSees(), on);
            EXPECT_EQ(heard, std::vector<std::string>{std::string(c.key) + (on ? " on" : " off")});
        }
    }
}

TEST_F(TileHomeSettingsTest, SettingsOutsideTheThreeItemsAreOffAndChangeNothing) {
    // A value outside the three handled items. The host must answer off and must not send a switch
    // event.
    const auto other = static_cast<ZurTile::SettingsItem>(7);
    home->SetUserSettings(other, true);
    EXPECT_FALSE(home->UserSettingsIsOn(other));
    EXPECT_TRUE(heard.empty());
}

// No popup template is set up here, so the purchase popup cannot open. The caller still gets its
// close callback once, and would otherwise wait for an answer that never comes.
TEST_F(TileHomeTest, ABuyPopupThatCannotOpenClosesWithoutAPurchase) {
    int bought = 0;
    int closed = 0;
    home->BuyProduct(
        ZurTile::AssetEnum::undo, [&bought] { ++bought; }, [&closed] { ++closed; });
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(closed, 1);
    // Both callbacks are optional: the same path must get through with neither of them given.
    home->BuyProduct(ZurTile::AssetEnum::undo, nullptr, nullptr);
}

TEST_F(TileHomeTest, PlayTimeReportsEachThresholdOnceOnTheActBus) {
    std::vector<std::int32_t> minutes;
    auto* bus = Zur::IZurActService::GetInstance();
    ASSERT_NE(bus, nullptr);
    // The handler captures a local list by reference, so the returned function has to be called
    // before the test ends.
    auto off = bus->On<Zur::ZurTileActSpendTimeXMins>([&](auto, const std::string&, const auto& act) {
        minutes.push_back(act.times);
        return engine::Routine();
    });
    // 901 seconds is just over 15 minutes, so this one report passes both the 10 and the 15 minute
    // threshold.
    home->ZurTileActSpendTimeXMins("play", 901);
    engine.RunFrames(2);
    // The same total again passes no new threshold, so the list must stay at two entries.
    home->ZurTileActSpendTimeXMins("play", 901);
    engine.RunFrames(2);
    EXPECT_EQ(minutes, (std::vector<std::int32_t>{10, 15}));
    off();
}

TEST_F(TileHomeTest, LevelEndTellsThePluginsThenEndsTheLevel) {
    struct LevelPlay final : Corvane::Home::Level::IInGameService {
        std::vector<std::string>* log;
        explicit LevelPlay(std::vector<std::string>* l) : log(l) {}
        void GameStart() override { log->push_back("start"); }
        // The status is logged as its number, so the expected text depends on the enum's numeric
        // values.
        void LevelEnd(Corvane::Home::Level::PartStatus s, std::int32_t coin) override {
            log->push_back("end " + std::to_string(static_cast<int>(s)) + " " + std::to_string(coin));
        }
        void ShowLevelFailedPopup(Callback, Callback, const std::string&) override {}
        void TryAgainOrExit(bool, Callback, Callback) override {}
        void ShowBumperDuelArtGameMainTips(engine::Transform*) override {}
        void ShowFinishPop(std::int32_t, const CollectItems&, Callback, Callback) override {}
        void ShowQuitLevelPopup(Callback, Callback, Callback) override {}
        void ClickExitLevelGameCalculate() override {}
    };
    struct Plugin final : Corvane::Home::Level::IGamePlay {
        std::vector<std::string>* log;
        explicit Plugin(std::vector<std::string>* l) : log(l) {}
        void OnEnter() override { log->push_back("enter"); }
        void OnWillExit() override { log->push_back("exit"); }
    };
    std::vector<std::string> log;
    // The service instance and the plugin list are reached through static accessors, so this is
    // where TileHome finds them; neither is passed to it.
    Corvane::Home::Level::IInGameService::SetInstance(std::make_shared<LevelPlay>(&log));
    Corvane::Home::Level::GamePlayPlugins::Plugins().push_back(std::make_shared<Plugin>(&log));
    home->StartGame(nullptr);
    home->LevelEnd(false, 7);
    // On start the service goes first and the plugin enters after it. On end the plugin leaves
    // first, while the level is still running, and the service follows with status 2 for a lost
    // level and the 7 coins passed in.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "enter", "exit", "end 2 7"}));
}

struct RateCase {
    std::string name;
    std::string rateSwitch;
    std::int32_t currentLevel;
    bool asks;
};

class TileHomeRateTest : public TileHomeTest, public ::testing::WithParamInterface<RateCase> {
protected:
    using RateAlertHelper = Corvane::GamePlayer::View::RateAlert::RateAlertHelper;
    using RateAlertPopup = Corvane::GamePlayer::View::RateAlert::RateAlertPopup;

    // Opening the real prompt needs three things in place: the components its view names, a
    // provider that maps the popup type to a path, and a loader that turns the path into an
    // object.
    TileHomeRateTest() {
        RateAlertHelper::ResetForTests();
        Corvane::GamePlayer::Popup::RegisterLevelPopupComponents();
        auto& popups = PopupManager::Instance();
        popups.Init({std::make_shared<Corvane::Launch::PopupPrefabPathProvider>()});
        // Reads the view from the packaged content and builds it under the parent the popup
        // manager hands in.
        popups.SetTemplateLoader([](const std::string& path, bool, engine::GameObject* parent) {
            return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
                ->Instantiate(parent);
        });
    }
    // Pops the popups before the component registry and the prompt's state are reset.
    ~TileHomeRateTest() override {
        PopupManager::Instance().PopAll();
        RateAlertHelper::ResetForTests();
        engine::view::ComponentRegistry::ResetForTests();
    }
};

// A module asks with the zero-based current level index, as the pass popup does after a win.
TEST_P(TileHomeRateTest, AModuleAsksForTheRatePromptAtTheConfiguredLevelsAndShowsItOnce) {
    const RateCase& c = GetParam();
    const std::string value = c.rateSwitch;
    // The table has three heading rows before the data. The switch value is repeated in every
    // value column, so the result does not depend on which player group's column is read.
    tables->SetTableText("config_client_game",
                         "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,"
                         "string,string\n-,-,-,-,-,-\nrate_alert_switch," +
                             value + "," + value + "," + value + "," + value + "," + value + "\n");
    storetest::Root().mutable_level()->set_current_level(c.currentLevel);
    // Asserted rather than expected, because a wrong answer would make the display steps below
    // meaningless.
    ASSERT_EQ(home->IsNeedShowRateAlert(), c.asks);
    if (!c.asks) return;
    // Showing the prompt also uses it up: the level and the switch stay the same, yet the next
    // question is answered with no.
    home->DisPlayRateAlert();
    auto* parent = PopupManager::Instance().PopupParent();
    ASSERT_TRUE(parent);
    EXPECT_TRUE(parent->GetComponentInChildren<RateAlertPopup>()) << "the prompt opens";
    EXPECT_FALSE(home->IsNeedShowRateAlert()) << "once a run";
}

// The last two cases each change one thing from the first: the switch at the same level 11, or the
// level with the switch still on.
INSTANTIATE_TEST_SUITE_P(Cases, TileHomeRateTest,
                         ::testing::Values(RateCase{"TenthLevelPassed", "T", 11, true},
                                           RateCase{"SwitchOff", "F", 11, false},
                                           RateCase{"NotAConfiguredLevel", "T", 12, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
