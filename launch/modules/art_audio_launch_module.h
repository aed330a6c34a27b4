#pragma once
// The view layer's audio: the audio source table's "audiosource://" route, the settings record
// from the application switches (kept up to date on "ApplicationSwitchChange"), the global audio
// service, and the act-driven sound player over the sound opportunity table (rebuilt when the
// remote configuration is applied, "brindex"). Ends at once, in success.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_param.h"
#include "launch/framework/manager/launch_module_base.h"
#include "ui_kit/audio/audio_settings.h"
#include "ui_kit/audio/tile_audio_entry.h"

namespace Corvane::Launch {

class ArtAudioLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "ArtAudio";
    // The root emitter's event of an applied configuration change.
    static constexpr const char* ConfigChangedEvent = "brindex";

    using CueTable = std::map<std::string, std::vector<ArtAudio::TileAudioMetaPtr>>;

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    // A new record from the switches and the client configuration.
    static ArtAudio::AudioSettings GetAudioSettings();
    // The opportunity rows by act name, each list in table order, read afresh.
    static CueTable BuildCueTable();
    // The table the sound player looks acts up in.
    static const CueTable& Cues();

private:
    static void OnApplicationSwitchChange(Basic::EventBus::EventParam* param);
};

}  // namespace Corvane::Launch
