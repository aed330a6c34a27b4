// The audio launch module: the settings record from the switches, its refresh on a switch
// change, the global audio service, the "audiosource://" route and the cue table; and the
// vibration manager the common managers start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "launch/modules/art_audio_launch_module.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/modules/tests/modules_support.h"
#include "state/config/csv_table_source.h"
#include "testing/waiting.h"
#include "ui_binding/app.h"
#include "ui_kit/audio/art_audio_app.h"
#include "ui_kit/audio/art_audio_service.h"
#include "ui_kit/audio/art_audio_source_service.h"
#include "ui_kit/audio/vibration_manager.h"

namespace modulestest {
namespace {

using Corvane::Launch::ArtAudioLaunchModule;
namespace Keys = Basic::Switches::ApplicationSwitchConst;

// Sound off, music and vibration on.
class Switches final : public Basic::Switches::IApplicationSwitchsProvider {
public:
    Basic::Switches::ApplicationSwitchMap ProvideSwitches() override {
        using Basic::Switches::ApplicationSwitch;
        Basic::Switches::ApplicationSwitchMap map;
        // Sound starts off so that switching it on later is a real change; the two others start
        // on, which also shows that the values are not mixed up.
        map.emplace(Keys::SoundKey, ApplicationSwitch(Keys::SoundKey, false));
        map.emplace(Keys::MusicKey, ApplicationSwitch(Keys::MusicKey, true));
        map.emplace(Keys::VibrationKey, ApplicationSwitch(Keys::VibrationKey, true));
        return map;
    }
};

// Prepares what the audio module reads: an empty app tree, a started boot, the packaged tables
// with one replaced, and the switches.
class ArtAudioModuleTest : public ModulesTest {
protected:
    void SetUp() override {
        ModulesTest::SetUp();
        // The app tree and boot are static, so records and handlers of an earlier test have to go
        // before boot starts again.
        Logic::Ui::App::ResetForTests();
        Logic::Boot::ResetForTests();
        Logic::Boot::OnInit();
        const char* built = std::getenv("CORVANE_CONTENT_DIR");
        // Covers both an unset and an empty variable, and stops before a path is built from it.
        ASSERT_TRUE(built && *built);
        ASSERT_GT(tables->LoadFolder(fs::path(built) / "config_tables"), 0u);
        // Has to follow LoadFolder so that these rows replace the packaged table. They set the
        // heavy vibration to 9 and the music volume to 60, and give neither a light vibration nor
        // a sound volume.
        tables->SetTableText("config_client_game",
                             "Key,Value,U0_0,U1_0,U2_0,U0_2\n"
                             "string,string,string,string,string,string\n-,-,-,-,-,-\n"
                             "setting_vibration_heavy,9,9,9,9,9\nmusic_volume,60,60,60,60,60\n");
        Basic::Switches::ApplicationSwitchManager::Instance().Init(provider);
    }
    void TearDown() override {
        // The services the module installed go first, then the event bus with its subscriptions,
        // then the boot and app state they worked on. The members are destroyed only after this,
        // so the tables object still exists while its global pointer is cleared.
        ArtAudio::IArtAudioService::Instance = nullptr;
        ArtAudio::IArtAudioSourceService::SetInstance(nullptr);
        Basic::EventBus::EventBus::ResetForTests();
        Corvane::Config::ConfigTableSource::Set(nullptr);
        Logic::Boot::ResetForTests();
        Logic::Ui::App::ResetForTests();
        ModulesTest::TearDown();
    }
    static ArtAudio::AudioSettings Stored() {
        // Reads the record from the app tree at each call and returns a copy, so a test has to
        // call it again after a change.
        return ArtAudio::Def::AppScheme::Instance().audioSettings.As(*ArtAudio::Gen::App::Instance()->Data());
    }

    Switches provider;
    // Installed while the fixture is being constructed, so it is in place before SetUp fills it.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables = Corvane::Config::CsvTableSource::Install();
};

TEST_F(ArtAudioModuleTest, WritesTheSettingsStartsTheServiceAndFollowsTheSwitches) {
    auto tree = ArtAudio::Gen::App::Instance()->Data();
    int notified = 0;
    // Observes before the module runs, so that a notification for the first write would be
    // counted.
    ArtAudio::Def::AppScheme::Instance().audioSettings.On(
        *tree,
        Logic::Data::OnDataObserver([&notified](const ArtCore::ContextPtr& ctx, Logic::Data::IDataObserver&,
                                                const Logic::Data::KeyPath&) {
            ++notified;
            // A missing context compares as an empty name and fails here.
            EXPECT_EQ(ctx ? ctx->Name() : "", "ApplicationSwitchChange");
        }));
    ArtAudioLaunchModule module;
    EXPECT_EQ(module.Uid(), "ArtAudio");
    Run(module);
    EXPECT_EQ(module.State(), LaunchState::Success);
    EXPECT_EQ(Calls(module), 1);
    EXPECT_EQ(notified, 0) << "the first record is written silently";
    auto settings = Stored();
    EXPECT_FALSE(settings.Sound);
    EXPECT_TRUE(settings.Music);
    EXPECT_TRUE(settings.Vibration);
    // The table names no light type, so 4 is the fallback, while 9 comes from the table.
    EXPECT_EQ(settings.LightVibrationType, 4);
    EXPECT_EQ(settings.HeavyVibrationType, 9);
    EXPECT_FLOAT_EQ(settings.SoundVolume, 1.0f);
    // The table holds a percentage: 60 becomes 0.6. The sound volume has no row and stays at 1.
    EXPECT_FLOAT_EQ(settings.MusicVolume, 0.6f);
    EXPECT_NE(std::dynamic_pointer_cast<ArtAudio::ArtAudioService>(ArtAudio::IArtAudioService::Instance),
              nullptr);

    Basic::Switches::ApplicationSwitchManager::Instance().SetSwitch(Keys::SoundKey, true);
    // No frame runs between the switch and this check, so the record is refreshed within
    // SetSwitch.
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(Stored().Sound);

    // The cue table groups the opportunity rows by act, in table order.
    const auto& cues = ArtAudioLaunchModule::Cues();
    ASSERT_TRUE(cues.contains("tile_home_enter"));
    EXPECT_EQ(cues.at("tile_home_enter").front()->AudioType(), ArtAudio::ITileAudioMeta::AudioTypeMusic);
    // Two rows share one act, and the act checked above is left out of the new table.
    tables->SetTableText("config_client_audio_opportunity",
                         "OpportunityId,Opportunity,StopOpportunity,AudioId,OpportunitySwitch,AudioDelayTime,"
                         "AudioType,AudioFadeIn,AudioFadeOut,Des\n"
                         "int,string,string,string,bool,int,int,int,int,string\n-,-,-,-,-,-,-,-,-,-\n"
                         "5,button_click,,2,T,0,2,0,0,a\n6,button_click,,3,T,0,2,0,0,b\n");
    auto boot = Logic::Pb::IBoot::GetInstance();
    // The module regroups the table on this event. The reference was taken before it, so the same
    // map has to be refilled in place.
    boot->Emit(boot->NewContext("test"), ArtAudioLaunchModule::ConfigChangedEvent, {});
    ASSERT_TRUE(cues.contains("button_click"));
    ASSERT_EQ(cues.at("button_click").size(), 2u);
    // Rows 5 and 6 land under one key, with 5 first as in the table.
    EXPECT_EQ(cues.at("button_click")[0]->OpportunityId(), 5);
    EXPECT_EQ(cues.at("button_click")[1]->OpportunityId(), 6);
    // The old act is gone, so the reload replaces the groups instead of adding to them.
    EXPECT_FALSE(cues.contains("tile_home_enter"));

    // The source table answers at its route.
    Logic::Object answer;
    bool answered = false;
    boot->Post(boot->Send(boot->NewContext("test"), "audiosource:///list", {},
                          [&](const Logic::Object& result, std::exception_ptr) {
                              answer = result;
                              answered = true;
                          }));
    // The answer comes through a callback, so frames run until it has arrived.
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    EXPECT_FALSE(Logic::Value::Get(answer, "items").IsNull());
}

TEST_F(ArtAudioModuleTest, TheCommonManagersStartVibrationWithTheSwitchAndThePatterns) {
    // Called directly, without running the module: the on state comes from the switch, the types 4
    // and 9 from the config.
    Corvane::Launch::CommonManagerLaunchModule::InitVibration();
    auto& vibration = Infrastructure::Vibration::VibrationManager::Instance();
    EXPECT_TRUE(vibration.IsVibrationOn());
    EXPECT_EQ(Infrastructure::Vibration::VibrationUtil::GetWeakType(), 4);
    EXPECT_EQ(Infrastructure::Vibration::VibrationUtil::GetStrongType(), 9);
    // InitVibration is not called again, so the manager itself has to follow the switch.
    Basic::Switches::ApplicationSwitchManager::Instance().SetSwitch(Keys::VibrationKey, false);
    EXPECT_FALSE(vibration.IsVibrationOn());
}

}  // namespace
}  // namespace modulestest
