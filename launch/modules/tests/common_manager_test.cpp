/*
 * Runs the common manager launch module, or single static steps of it, over the packaged config
 * tables and checks what each step leaves in the global services: texts and evaluator, audio,
 * bubbles, common log fields, store and level manager. The steps are independent: one that throws
 * is logged as fatal and the next still runs, so tests look at the fatal lines as well as the
 * state. Many of these services are static and are reset in TearDown or at the end of the test
 * that set them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "core/evaluate/i_evaluate_service.h"
#include "core/logic/value.h"
#include "engine/platform/store.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/language/language_manager.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/modules/tests/modules_support.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/es_app_common_fields.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/config/csv_table_source.h"
#include "ui_binding/data/data_format.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/views/art_data_format_evaluate_service.h"
#include "ui_binding/views/i_art_language_service.h"
#include "ui_binding/views/language_key.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/bubble/i_bubble.h"

namespace modulestest {
namespace {

using Corvane::Launch::CommonManagerLaunchModule;

// A load that ends without a clip.
engine::Routine NoClip() {
    // Makes the function a coroutine; with an empty body it would be an ordinary function that
    // returns no routine.
    co_return;
}

// The player's sound and music switches: sound off, music on.
class SoundOffMusicOn final : public Basic::Switches::IApplicationSwitchsProvider {
public:
    Basic::Switches::ApplicationSwitchMap ProvideSwitches() override {
        using Basic::Switches::ApplicationSwitch;
        namespace Keys = Basic::Switches::ApplicationSwitchConst;
        Basic::Switches::ApplicationSwitchMap map;
        // Opposite values show whether the audio manager mixes the two switches up. Vibration is
        // left out.
        map.emplace(Keys::SoundKey, ApplicationSwitch(Keys::SoundKey, false));
        map.emplace(Keys::MusicKey, ApplicationSwitch(Keys::MusicKey, true));
        return map;
    }
};

class CommonManagerTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        // Evaluators are registered globally, so one left by an earlier test would be found in
        // place of the module's.
        RuvelEvaluate::IEvaluateService::ResetForTests();
        const char* built = std::getenv("CORVANE_CONTENT_DIR");
        ASSERT_TRUE(built && *built);
        // Stops the test when no table was loaded, since the module's steps read their rows from
        // here.
        ASSERT_GT(tables->LoadFolder(fs::path(built) / "config_tables"), 0u);
    }
    void TearDown() override {
        // Takes down the services the module's steps installed. The base fixture comes last, as
        // its SetUp ran first.
        ArtCore::IArtLanguageService::SetInstance(nullptr);
        RuvelEvaluate::IEvaluateService::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        Corvane::Config::ConfigTableSource::Set(nullptr);
        Infrastructure::Audio::AudioManager::ResetForTests();
        Basic::Switches::ApplicationSwitchManager::ResetForTests();
        ModulesTest::TearDown();
    }

    // Installed during construction, so SetUp and the tests fill the source that the config
    // already reads from.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables = Corvane::Config::CsvTableSource::Install();
};

TEST_F(CommonManagerTest, GivesTheViewsTheGamesTextsAndTheDataFormatEvaluator) {
    CommonManagerLaunchModule module;
    EXPECT_EQ(module.Uid(), "CommonManager");
    Run(module);
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
    // No step failed. (The level manager looks up game values these client-only tables lack.)
    EXPECT_TRUE(Fatals("冷启动异常").empty());
    // An empty filter gives all fatal lines; of these, only missing config keys are accepted.
    for (const auto& fatal : Fatals("")) EXPECT_NE(fatal.find("config key 404"), std::string::npos) << fatal;
    // The level manager handed in is the one the level facade serves from.
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().BoundManager(), module.LevelManager().get());

    Logic::Data::DataObserver tree;
    tree.Set({"item"},
             Logic::Dictionary{{"name", static_cast<std::int32_t>(ArtConst::LanguageKey::Key_100002)}});
    // The format first reads item.name from the tree, then "lang" turns that key, 100002, into its
    // text. This works only if the module has registered both the evaluator and the language
    // service.
    EXPECT_EQ(*Logic::Data::DataFormat("{item.name:lang}").GetValue(tree).As<std::string>(),
              "You have played every level. More levels are coming soon!");
    EXPECT_EQ(Basic::Language::LanguageManager::Instance().GetTextWithId(100003, ""), "Hard Level");

    // Run again, as a second entry point might: still one evaluator.
    CommonManagerLaunchModule::InitDataFormatEvaluate();
    auto evaluators =
        Corvane::Assets::Bootstrap::GetComponentsInChildren<ArtCore::ArtDataFormatEvaluateService>();
    EXPECT_EQ(evaluators.size(), 1u);
    RuvelEvaluate::IEvaluateService* service = RuvelEvaluate::IEvaluateService::Get("DataFormat");
    ASSERT_NE(service, nullptr);
    // The service found by name has to be that one component, not a second object.
    EXPECT_EQ(service, evaluators.front());
}

TEST_F(CommonManagerTest, StartsTheAudioManagerWithThePlayersSwitchesAndTheEnabledAudioRows) {
    // "button_click" occurs twice, and the later row wins, so sfx_old gives way to sfx_click.
    // "coin_add" is switched off and dropped, which leaves two entries.
    tables->SetTableText("config_client_audio",
                         "Opportunity,Filename,OpportunitySwitch,Des\n"
                         "string,string,bool,int\n"
                         "-,-,-,-\n"
                         "button_click,sfx_old,T,1\n"
                         "coin_add,sfx_coin,F,2\n"
                         "button_click,sfx_click,T,3\n"
                         "home_bgm,bgm_home,T,4\n");
    auto config = CommonManagerLaunchModule::GetAudioConfig();
    EXPECT_EQ(config,
              (std::map<std::string, std::string>{{"button_click", "sfx_click"}, {"home_bgm", "bgm_home"}}));

    SoundOffMusicOn provider;
    // Has to come before InitAudio, which takes the player's switches from this manager.
    Basic::Switches::ApplicationSwitchManager::Instance().Init(provider);
    std::vector<std::string> loads;
    auto& audio = Infrastructure::Audio::AudioManager::Instance();
    // Records each requested address and loads nothing. It is set before InitAudio so that no load
    // at the start is missed.
    audio.SetClipLoader([&loads](std::string address, auto) {
        loads.push_back(address);
        return NoClip();
    });
    CommonManagerLaunchModule::InitAudio();
    EXPECT_FALSE(audio.IsPlayerSoundOn());
    EXPECT_TRUE(audio.IsPlayerMusicOn());
    // Of the resident sounds only the mapped one loads.
    EXPECT_EQ(loads, (std::vector<std::string>{"AudioSource/local/sfx_click"}));
}

TEST_F(CommonManagerTest, RegistersTheSharedBubbleViewsProviderForItsFiveNames) {
    using Infrastructure::Bubble::BubbleManager;
    using Infrastructure::Bubble::BubbleParam;
    CommonManagerLaunchModule::InitBubbles();
    // Only the name matters here: it selects the provider.
    auto param = [](const char* name) {
        return std::make_shared<BubbleParam<int>>(name, nullptr, nullptr, 0);
    };
    for (const char* name : {"BubbleViewTeam", "ArtCardBubble", "ArtAssetBubble", "ArtAssetRewardTips"}) {
        try {
            BubbleManager::Instance().ShowBubble(param(name));
            ADD_FAILURE() << name << ": its view asset is not shipped yet";
        } catch (const Infrastructure::Bubble::BubbleProviderMissing&) {
            ADD_FAILURE() << name << " has no provider";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos)
                << "the error names the view asset";
        }
    }
    // The tile bubbles' provider serves the text bubble: a view asset it cannot make is logged
    // and shows nothing, rather than failing the tap that asked for it.
    EXPECT_NO_THROW(BubbleManager::Instance().ShowBubble(param("ArtTextBubble")));
    EXPECT_EQ(BubbleManager::Instance().Controller().CurrentBubble(), nullptr);
    // A name nobody registered does throw, so the quiet case above comes from its provider and not
    // from the manager.
    EXPECT_THROW(BubbleManager::Instance().ShowBubble(param("Nope")),
                 Infrastructure::Bubble::BubbleProviderMissing);
}

// The game's common fields the launch registers carry the team's and the activity's fields as
// their subsystems answer them (teams not joined, no Zodid Azodadev task without the activities).
TEST_F(CommonManagerTest, RegistersTheGamesCommonFieldsWithTheTeamAndActivityFields) {
    using Infrastructure::ServerLogs::Platforms::EsAppCommonFields;
    // The fields are registered globally, so the test begins without those of an earlier one.
    EsAppCommonFields::ResetForTests();
    auto store = StoreModule();
    Run(*store);
    CommonManagerLaunchModule module;
    Run(module);
    Logic::Dictionary event;
    EsAppCommonFields::GetParamAfterAddAppCommonFields(event);
    auto text = [&event](const char* key) {
        const Logic::Object* value = event.Find(key);
        return value ? Logic::Value::ToJson(*value) : std::string("<none>");
    };
    EXPECT_EQ(text("team_id"), "\"unjoined\"");
    EXPECT_EQ(text("team_job"), "\"unjoined\"");
    EXPECT_EQ(text("free_lives_num"), "0");
    EXPECT_EQ(text("activity_pve_task_progress"), "<none>") << "no activity runs";
    EXPECT_NE(event.Find("buff_hold_time"), nullptr);

    // Answers the task and nothing else: no activity info, system or script, and 0 as the top
    // type.
    struct PveLookup final : Corvane::Activities::IActivityLookup {
        std::shared_ptr<const Corvane::Activities::IInfo> GetInfo(std::int32_t) override { return nullptr; }
        std::shared_ptr<Corvane::Activities::ISystem> GetSystem(std::int32_t) override { return nullptr; }
        Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t) override {
            return nullptr;
        }
        std::int32_t TopActivityType() override { return 0; }
        std::optional<Corvane::Activities::ZodidAzodadevTask> GetZodidAzodadevTask() override {
            return Corvane::Activities::ZodidAzodadevTask{31, 2, 10, 4};
        }
    };
    // The module is not run again. The registered fields ask the lookup at each call, so the new
    // answer shows in the next event.
    Corvane::Activities::ActivityZurHelper::SetLookup(std::make_shared<PveLookup>());
    Logic::Dictionary later;
    EsAppCommonFields::GetParamAfterAddAppCommonFields(later);
    const Logic::Object* pve = later.Find("activity_pve_task_progress");
    ASSERT_NE(pve, nullptr);
    // The four numbers are joined in order with underscores: 31, 2, 10 and 4 give 31_2_10_4.
    EXPECT_EQ(Logic::Value::ToJson(*pve), "\"31_2_10_4\"");
    // Both are static, and the fixture's TearDown does not reset them.
    Corvane::Activities::ActivityZurHelper::ResetForTests();
    EsAppCommonFields::ResetForTests();
}

// A store that counts the game's starts of it and the products it is started with.
class CountingStore final : public engine::IStore {
public:
    void Initialize(const std::vector<std::string>& productIds,
                    std::weak_ptr<engine::IStoreListener>) override {
        // Counted before the throw, so a failed start counts as well.
        ++starts;
        ids = productIds;
        if (fail) throw std::runtime_error("no store");
    }
    bool VerifyReceipt(const engine::StorePurchase&) const override { return false; }
    int starts = 0;
    bool fail = false;
    std::vector<std::string> ids;
};

TEST_F(CommonManagerTest, StartsTheStoreServiceAndGoesOnWhenTheStoreFails) {
    auto store = std::make_shared<CountingStore>();
    // Set before the module runs, because the store is started during Run.
    engine::Store::SetService(store);
    {
        CommonManagerLaunchModule module;
        Run(module);
        EXPECT_EQ(store->starts, 1);
        // Looks for one known product, so the rest of the list may change freely.
        EXPECT_NE(std::find(store->ids.begin(), store->ids.end(), "coin_pack_1"), store->ids.end());
        EXPECT_TRUE(dynamic_cast<Corvane::Shop::StoreIAPManager*>(&Corvane::Shop::IAPManager::Instance()));
        EXPECT_TRUE(Fatals("IAPManager could not start the store").empty());
    }
    store->fail = true;
    CommonManagerLaunchModule module;
    Run(module);
    // The same store is used for both runs, so the total is 2, and the second start is the one
    // that threw.
    EXPECT_EQ(store->starts, 2);
    EXPECT_EQ(Fatals("IAPManager could not start the store").size(), 1u);
    EXPECT_EQ(module.State(), LaunchState::Success) << "the steps after it still ran";
    // The level manager is bound even though the store step threw, so the failure did not end the
    // launch.
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().BoundManager(), module.LevelManager().get());
    // The fixture does not clear the store service or the shop singletons, so the test does it
    // here.
    engine::Store::SetService(nullptr);
    Corvane::Shop::IAPManager::SetInstance(nullptr);
    Corvane::Shop::IIAPHelper::SetInstance(nullptr);
}

TEST_F(CommonManagerTest, AFailingStepIsLoggedAndTheRestGoOn) {
    bool after = false;
    // SafelyDoAction must not let the exception out; otherwise the next step would never run.
    CommonManagerLaunchModule::SafelyDoAction("InitIAP", [] { throw std::runtime_error("no store"); });
    CommonManagerLaunchModule::SafelyDoAction("InitLevelManager", [&after] { after = true; });
    EXPECT_TRUE(after);
    // One line for two actions: the step that went well logs nothing.
    ASSERT_EQ(Fatals("").size(), 1u);
    // The step's name is appended to a fixed text, and the exception is kept apart from it, so its
    // own message "no store" is read from the exception field.
    EXPECT_EQ(lines.back().msg, "Launch - 冷启动异常：InitIAP");
    EXPECT_EQ(lines.back().module, std::optional<std::string>("Launch"));
    EXPECT_EQ(lines.back().level, "P0");
    EXPECT_EQ(corvane::testing::WhatOf(lines.back().exception), "no store");
}

TEST_F(CommonManagerTest, WithoutALevelManagerItMakesATileLevelMgr) {
    CommonManagerLaunchModule module;
    // The module is not run here, so the manager is available without a launch. The cast gives
    // null for any other kind.
    EXPECT_NE(dynamic_cast<Corvane::Home::Level::LevelMgr::TileLevelMgr*>(module.LevelManager().get()),
              nullptr);
}

}  // namespace
}  // namespace modulestest
