#include "launch/modules/art_audio_launch_module.h"

#include <utility>

#include "core/event_bus/event_bus.h"
#include "core/logic/pb/boot.h"
#include "launch/framework/switches/application_switch.h"
#include "launch/framework/switches/application_switch_manager.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "ui_kit/audio/art_audio_app.h"
#include "ui_kit/audio/art_audio_service.h"
#include "ui_kit/audio/art_audio_source_service.h"

namespace Corvane::Launch {
namespace {

using Config::ClientConfig;
using Config::ConfigClientAudioOpportunityRawMeta;

ArtAudioLaunchModule::CueTable& Table() {
    static ArtAudioLaunchModule::CueTable table;
    return table;
}

std::shared_ptr<const ArtAudio::ITileAudioMeta> MetaOf(const ConfigClientAudioOpportunityRawMeta& row) {
    auto meta = std::make_shared<ArtAudio::TileAudioMeta>();
    meta->opportunityId = row.OpportunityId;
    meta->opportunity = row.Opportunity;
    meta->stopOpportunity = row.StopOpportunity;
    meta->audioId = row.AudioId;
    meta->opportunitySwitch = row.OpportunitySwitch;
    meta->audioDelayTime = row.AudioDelayTime;
    meta->audioType = row.AudioType;
    meta->audioFadeIn = row.AudioFadeIn;
    meta->audioFadeOut = row.AudioFadeOut;
    meta->des = row.Des;
    return meta;
}

void RebuildCues(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Logic::Object&) {
    Table() = ArtAudioLaunchModule::BuildCueTable();
}

void WriteSettings(const std::shared_ptr<Logic::Pb::IContext>& ctx, bool notify) {
    auto tree = ArtAudio::Gen::App::Instance()->Data();
    if (!tree) return;
    const auto& key = ArtAudio::Def::AppScheme::Instance().audioSettings;
    Logic::Object record =
        Logic::Object::Make<ArtAudio::AudioSettings>(ArtAudioLaunchModule::GetAudioSettings());
    if (notify)
        key.Set(ctx, *tree, record);
    else
        key.Set(*tree, record);
}

}  // namespace

ArtAudio::AudioSettings ArtAudioLaunchModule::GetAudioSettings() {
    namespace Keys = Basic::Switches::ApplicationSwitchConst;
    auto& switches = Basic::Switches::ApplicationSwitchManager::Instance();
    ArtAudio::AudioSettings settings;
    settings.Sound = switches.IsSwitchOn(Keys::SoundKey);
    settings.Music = switches.IsSwitchOn(Keys::MusicKey);
    settings.Vibration = switches.IsSwitchOn(Keys::VibrationKey);
    settings.LightVibrationType = ClientConfig::GameIntValue("setting_vibration_light", 4);
    settings.HeavyVibrationType = ClientConfig::GameIntValue("setting_vibration_heavy", 7);
    settings.SoundVolume = static_cast<float>(ClientConfig::GameIntValue("sound_volume", 100)) / 100.0f;
    settings.MusicVolume = static_cast<float>(ClientConfig::GameIntValue("music_volume", 100)) / 100.0f;
    return settings;
}

ArtAudioLaunchModule::CueTable ArtAudioLaunchModule::BuildCueTable() {
    CueTable table;
    ClientConfig::RemoveCache<ConfigClientAudioOpportunityRawMeta>();
    auto rows = ClientConfig::GetRawMetas<ConfigClientAudioOpportunityRawMeta>();
    if (!rows) return table;
    for (const auto& row : *rows)
        if (row) table[row->Opportunity].push_back(MetaOf(*row));
    return table;
}

const ArtAudioLaunchModule::CueTable& ArtAudioLaunchModule::Cues() {
    return Table();
}

void ArtAudioLaunchModule::OnApplicationSwitchChange(Basic::EventBus::EventParam*) {
    auto boot = Logic::Pb::IBoot::GetInstance();
    WriteSettings(boot ? boot->NewContext("ApplicationSwitchChange") : nullptr, true);
}

engine::Routine ArtAudioLaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (boot)
        if (auto router =
                std::dynamic_pointer_cast<Logic::Pb::IRouter>(ArtAudio::IArtAudioSourceService::Instance()))
            boot->Use(ArtAudio::IArtAudioSourceService::Pattern, router);
    WriteSettings(nullptr, false);
    Basic::EventBus::EventBus::AddListener(Basic::EventBus::EventBusConst::ApplicationSwitchChange,
                                           Basic::EventBus::EventCallback(&OnApplicationSwitchChange));
    ArtAudio::IArtAudioService::Instance = std::make_shared<ArtAudio::ArtAudioService>(false);
    Table() = BuildCueTable();
    if (boot) boot->On(ConfigChangedEvent, Logic::Pb::EventCallback(&RebuildCues));
    ArtAudio::TileAudioEntry::Init([](const std::string& name) {
        auto found = Table().find(name);
        return found == Table().end() ? std::vector<ArtAudio::TileAudioMetaPtr>{} : found->second;
    });
    Finish(callback);
    co_return;
}

}  // namespace Corvane::Launch
