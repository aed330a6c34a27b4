#pragma once
// The audio service: background music on the "music" channel, sound effects on play keys of
// their own, and light or heavy haptic feedback, all under the player's audio settings read from
// the shared data tree. Clips load by asset address through the view packages' asset service,
// are cached for the service's life, and one load serves every request made while it runs.
//
//   auto audio = std::make_shared<ArtAudio::ArtAudioService>(false);
//   ArtAudio::IArtAudioService::Instance = audio;
//   audio->Music("Packages/.../home.wav", 0.8f).Sound("button_click", 1, std::nullopt);
//
// Sources are components on the boot's host object, destroyed when their play ends. Main thread
// only.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/logic/pb/boot.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/event_emitter.h"
#include "engine/ref.h"
#include "engine/ui/audio/audio_source.h"
#include "ui_kit/audio/audio_settings.h"
#include "ui_kit/audio/i_art_audio_service.h"

namespace ArtAudio {

// The music that should be playing: what was asked for, its final volume and where to resume.
struct MusicItem {
    std::string Src;
    float Volume = 1;
    float Time = 0;
};

class ArtAudioService final : public IArtAudioService {
public:
    using ClipResult = std::function<void(AudioClipPtr clip, std::exception_ptr error)>;

    // Without storage the settings record must be in the data tree already.
    explicit ArtAudioService(bool useStorage);
    ArtAudioService(const ArtAudioService&) = delete;
    ArtAudioService& operator=(const ArtAudioService&) = delete;
    ~ArtAudioService() override;

    IArtAudioService& Use(const std::string& name, const std::string& uri) override;
    IArtAudioService& Play(const std::string& src, const std::string& playKey, bool loop, float volume,
                           float time) override;
    IArtAudioService& Play(AudioClipPtr clip, const std::string& playKey, bool loop, float volume,
                           float time) override;
    engine::Routine Wait(std::string playKey) override;
    IArtAudioService& Stop(const std::string& playKey) override;
    IArtAudioService& Pause(const std::string& playKey) override;
    IArtAudioService& Resume(const std::string& playKey) override;
    IArtAudioService& Sound(const std::string& src, float volume,
                            const std::optional<std::string>& playKey) override;
    IArtAudioService& Sound(AudioClipPtr clip, float volume,
                            const std::optional<std::string>& playKey) override;
    IArtAudioService& Music(const std::string& src, float volume) override;
    IArtAudioService& Vibration(ArtVibrationType type) override;
    bool IsPlay(const std::string& playKey) const override;
    engine::Routine Get(std::string uri, ClipResult onResult) override;

    // Runs the action now when ready, else once the service turns ready, in arrival order.
    void Ready(std::function<void()> action);
    bool IsReady() const { return _readyed; }
    const std::optional<MusicItem>& CurrentMusic() const { return _musicItem; }
    // The source playing under the key, or null.
    engine::audio::AudioSource* Source(const std::string& playKey) const;

    // The haptics for a pattern number: -1..8 presets, 9 and 10 emphasis, others nothing.
    static void OnVibration(std::int32_t pattern);

private:
    // What routines and callbacks hold: null once the service is gone.
    using Life = std::shared_ptr<ArtAudioService*>;

    void OnSettingsChanged(const ArtCore::ContextPtr& ctx, Logic::Data::IDataObserver& data,
                           const Logic::Data::KeyPath& keys);
    std::optional<AudioSettings> CurrentSettings() const;
    void OnAudioSettings(const AudioSettings& settings);
    void GetAudioClip(const std::string& uri, ClipResult onResult);
    void OnPlay(const std::string& playKey, const AudioClipPtr& clip, bool loop, float volume, float time);
    void StopSource(const std::string& playKey);
    void ReleaseKey(const std::string& playKey, std::uint64_t request);
    void TurnReady();
    static engine::Routine Loading(Life self, std::string uri);
    static engine::Routine StopAudioSource(Life self, std::string playKey,
                                           engine::Ref<engine::audio::AudioSource> source, double length);
    static engine::Routine WaitSteps(Life self, std::string playKey);
    static engine::Routine GetSteps(Life self, std::string uri, ClipResult onResult);
    static engine::Routine UseStorage(Life self);
    static void OnStorageChanged(Life self, const std::shared_ptr<Logic::Pb::IContext>& ctx,
                                 const Logic::Object& data);

    std::map<std::string, std::string> _uriByNames;
    std::map<std::string, AudioClipPtr> _audioClips;
    std::map<std::string, std::vector<ClipResult>> _loadingSet;
    std::map<std::string, engine::Ref<engine::audio::AudioSource>> _playingSourceSet;
    std::set<std::string> _playingKeySet;
    bool _readyed = false;
    std::optional<MusicItem> _musicItem;
    std::deque<std::function<void()>> _readyCallbacks;
    // The latest play request per key, so a failed load releases only a key nobody asked again.
    std::map<std::string, std::uint64_t> requestOfKey_;
    std::uint64_t lastRequest_ = 0;
    bool useStorage_;
    Life life_;
    // Where the subscriptions are, held weakly: the global service may outlive them at exit.
    std::weak_ptr<Logic::Data::IDataObserver> data_;
    Logic::Data::KeyPath settingsKeys_;
    std::weak_ptr<Logic::Pb::IBoot> storageBoot_;
    Logic::Pb::EventCallback storageListener_;
};

}  // namespace ArtAudio
