#pragma once
// The player's audio settings as the audio service reads them from the shared data tree at
// "audioSettings": music and sound on or off with their volume factors, vibration on or off and
// the haptic pattern numbers of light and heavy feedback.
#include <cstdint>

#include "core/logic/fields.h"
#include "ui_binding/views/art_key.h"

namespace ArtAudio {

struct AudioSettings {
    bool Music = true;
    bool Sound = true;
    float MusicVolume = 1;
    float SoundVolume = 1;
    bool Vibration = true;
    std::int32_t LightVibrationType = 0;
    std::int32_t HeavyVibrationType = 4;

    // The record stored when storage mode finds none.
    static AudioSettings Defaults() { return {}; }
};
LOGIC_FIELDS(AudioSettings, {"Music", &AudioSettings::Music, "music"},
             {"Sound", &AudioSettings::Sound, "sound"},
             {"MusicVolume", &AudioSettings::MusicVolume, "musicVolume"},
             {"SoundVolume", &AudioSettings::SoundVolume, "soundVolume"},
             {"Vibration", &AudioSettings::Vibration, "vibration"},
             {"LightVibrationType", &AudioSettings::LightVibrationType, "lightVibrationType"},
             {"HeavyVibrationType", &AudioSettings::HeavyVibrationType, "heavyVibrationType"});

namespace Def {

// The record's key with one typed key per field below it.
class AudioSettingsScheme : public ArtCore::ArtKey<AudioSettings> {
public:
    AudioSettingsScheme(std::string key, const ArtCore::IArtKey<>* parent)
        : ArtCore::ArtKey<AudioSettings>(std::move(key), parent) {}
    AudioSettingsScheme(const AudioSettingsScheme&) = delete;
    AudioSettingsScheme& operator=(const AudioSettingsScheme&) = delete;

    ArtCore::ArtKey<bool> music{"music", this};
    ArtCore::ArtKey<bool> sound{"sound", this};
    ArtCore::ArtKey<float> musicVolume{"musicVolume", this};
    ArtCore::ArtKey<float> soundVolume{"soundVolume", this};
    ArtCore::ArtKey<bool> vibration{"vibration", this};
    ArtCore::ArtKey<std::int32_t> lightVibrationType{"lightVibrationType", this};
    ArtCore::ArtKey<std::int32_t> heavyVibrationType{"heavyVibrationType", this};
};

// The audio package's keys, rooted at the top of the shared data tree.
class AppScheme : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {
public:
    static constexpr const char* EnvArt = "art";
    static constexpr const char* EnvProduct = "product";

    AppScheme() = default;
    AppScheme(const AppScheme&) = delete;
    AppScheme& operator=(const AppScheme&) = delete;

    ArtCore::ArtKey<std::string> env{"env", this};
    AudioSettingsScheme audioSettings{"audioSettings", this};

    static const AppScheme& Instance();
};

}  // namespace Def
}  // namespace ArtAudio
