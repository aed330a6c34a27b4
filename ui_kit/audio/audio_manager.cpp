/*
 * Loads clips by configured key and passes play requests on to AudioPlayer, subject to the sound
 * and music switches. Init must come before loading, because keys are resolved to paths through
 * the map it stores, and a clip has to be loaded before its key can play. The manager remembers
 * one current music key, which the argument-free pause and resume use and which is played again
 * when the music switch turns on. Switch changes arrive over the event bus, and calls to the
 * player do nothing while no AudioPlayer instance exists.
 */
#include "ui_kit/audio/audio_manager.h"

#include <exception>

#include "core/event_bus/event_bus.h"
#include "core/platform/coroutine_util.h"
#include "engine/log.h"
#include "engine/ui/tween/tweener.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"

namespace Infrastructure::Audio {

namespace {

// The default loader. It takes the address and callback by value because they must survive until
// the routine runs.
engine::Routine LoadFromCatalogs(std::string address,
                                 std::function<void(std::exception_ptr, ClipPtr)> result) {
    co_yield Corvane::Assets::SnapAddressable::LoadAssetAsync<engine::audio::AudioClip>(std::move(address),
                                                                                        std::move(result));
}

// Runs a load routine and calls done once after it ended, whatever it answered.
engine::Routine LoadOne(engine::Routine load, std::function<void()> done) {
    co_yield std::move(load);
    if (done) done();
}

}  // namespace

// The destructor removes the listener with a callback built from the same object and method, so
// the two must be changed together.
AudioManager::AudioManager() : loader_(&LoadFromCatalogs) {
    Basic::EventBus::EventBus::AddListener(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        Basic::EventBus::EventCallback(this, &AudioManager::OnSwitchChange));
}

AudioManager::~AudioManager() {
    Basic::EventBus::EventBus::RemoveListener(
        Basic::EventBus::EventBusConst::ApplicationSwitchChange,
        Basic::EventBus::EventCallback(this, &AudioManager::OnSwitchChange));
}

// Only stores the settings. It neither loads clips nor changes anything already playing.
void AudioManager::Init(bool soundSwitch, std::string soundKey, float soundVolume, bool musicSwitch,
                        std::string musicKey, float musicVolume,
                        std::map<std::string, std::string> audioConfig) {
    _isPlayerSoundOn = soundSwitch;
    _soundKey = std::move(soundKey);
    _soundVolume = soundVolume;
    _isPlayerMusicOn = musicSwitch;
    _musicKey = std::move(musicKey);
    _musicVolume = musicVolume;
    _audioConfig = std::move(audioConfig);
}

void AudioManager::LoadResidentResources(const std::vector<std::string>& resources,
                                         std::function<void()> callback) {
    LoadAudioResources(resources, std::move(callback));
}

void AudioManager::LoadCorePlayResources(const std::vector<std::string>& resources,
                                         std::function<void()> callback) {
    LoadAudioResources(resources, std::move(callback));
}

void AudioManager::LoadBGM(const std::string& bgmName, std::function<void()> callback) {
    // Remembered before the clip arrives, so it is already the current music. Until the load
    // succeeds, PlayWithKey finds no clip for it and stays silent.
    _bgmName = bgmName;
    LoadAudioResources({bgmName}, std::move(callback));
}

void AudioManager::LoadAudioResources(const std::vector<std::string>& resources,
                                      std::function<void()> allFinished) {
    // With no keys the counter would never be decremented, so the callback has to be called here.
    if (resources.empty()) {
        if (allFinished) allFinished();
        return;
    }
    struct Counter {
        std::size_t left;
        std::function<void()> done;
    };
    // The counter starts at the full size before the loop, because a key may finish at once inside
    // it. With three keys, one of them already loaded, it goes from 3 to 2 during the loop and
    // reaches 0 only when the other two loads end. Failed loads count too, so the callback means
    // that all were tried, not that all are available.
    auto counter = std::make_shared<Counter>(Counter{resources.size(), std::move(allFinished)});
    for (const auto& key : resources)
        LoadAudioResource(key, [counter] {
            if (--counter->left == 0 && counter->done) counter->done();
        });
}

void AudioManager::LoadAudioResource(const std::string& key, std::function<void()> oneFinished) {
    auto path = _audioConfig.find(key);
    // A key that isn't configured or is already loaded counts as finished at once, so it can't
    // hold up the group's callback.
    if (path == _audioConfig.end() || _audioClips.contains(key) || !loader_) {
        if (oneFinished) oneFinished();
        return;
    }
    // Runs inside the load, before LoadOne calls oneFinished, so a clip that loaded is already in
    // _audioClips when the callback looks for it.
    auto store = [this, key](std::exception_ptr error, ClipPtr clip) {
        if (error || !clip) {
            // A sound is optional (a run without content catalogs, such as the bot's, has none).
            engine::Debug::LogWarning("AudioManager: sound \"" + key + "\" did not load");
            return;
        }
        _audioClips[key] = std::move(clip);
    };
    // A configured path "ui/click" is loaded from "AudioSource/local/ui/click".
    QxFramework::CoroutineUtil::StartCoroutine(
        LoadOne(loader_(std::string(BaseAudioPath) + "/" + path->second, store), std::move(oneFinished)));
}

ClipPtr AudioManager::Clip(const std::string& key) const {
    auto it = _audioClips.find(key);
    return it == _audioClips.end() ? nullptr : it->second;
}

// Silently does nothing if the clip isn't loaded or its switch is off. Music loops at
// _musicVolume; a sound plays once at _soundVolume.
void AudioManager::PlayWithKey(const std::string& key, bool isBGM) {
    auto clip = Clip(key);
    if (!clip) return;
    if (isBGM) {
        // Returns before _bgmName is set, so music requested while the switch is off doesn't
        // become the current one.
        if (!_isPlayerMusicOn) return;
        _bgmName = key;
        if (auto* player = AudioPlayer::Instance()) player->PlayBgm(clip, _musicVolume, true, key);
        return;
    }
    if (_isPlayerSoundOn)
        if (auto* player = AudioPlayer::Instance()) player->PlayAudio(clip, false, _soundVolume);
}

void AudioManager::PlaySound(const ClipPtr& audioClip, bool loop) {
    if (!_isPlayerSoundOn || !audioClip) return;
    if (auto* player = AudioPlayer::Instance()) player->PlayAudio(audioClip, loop, _soundVolume);
}

void AudioManager::StopSound(const ClipPtr& clip) {
    if (auto* player = AudioPlayer::Instance()) player->StopAudio(clip);
}

// Reaches only the sounds playing now. New plays still use _soundVolume as given to Init.
void AudioManager::SetSoundVolume(float volume) {
    if (auto* player = AudioPlayer::Instance()) player->SetSoundVolume(volume);
}

void AudioManager::StopBGM(const std::string& key) {
    if (auto* player = AudioPlayer::Instance()) player->StopBgm(key);
}

void AudioManager::PauseBgm(const std::string& key) {
    if (auto* player = AudioPlayer::Instance()) player->PauseBgm(key);
}

void AudioManager::ResumeBgm(const std::string& key) {
    if (auto* player = AudioPlayer::Instance()) player->ResumeBgm(key);
}

// The music key stays remembered after pausing or stopping, so these calls may name music that no
// longer has a worker; the player then ignores them.
void AudioManager::PauseBgm() {
    if (_bgmName) PauseBgm(*_bgmName);
}

void AudioManager::ResumeBgm() {
    if (_bgmName) ResumeBgm(*_bgmName);
}

void AudioManager::StopAllBgm() {
    if (auto* player = AudioPlayer::Instance()) player->StopAllBgm();
}

void AudioManager::SetBgmVolume(const std::string& bgmKey, float volume) {
    if (auto* player = AudioPlayer::Instance()) player->SetBgmVolume(bgmKey, volume);
}

// The fade goes through the key at every step rather than holding a worker, so steps after the
// music was stopped have no effect. _musicVolume isn't changed, so the next PlayWithKey starts at
// the configured volume again.
void AudioManager::AudioGradientChange(const std::string& audioKey, float startValue, float endValue,
                                       float duration, float delay, std::function<void()> finishAction) {
    SetBgmVolume(audioKey, startValue);
    // Shared by the getter and setter, which both outlive this call; it holds the current volume
    // of the fade.
    auto value = std::make_shared<float>(startValue);
    auto tween = engine::tween::To([value] { return *value; },
                                   [this, value, audioKey](const float& v) {
                                       *value = v;
                                       SetBgmVolume(audioKey, v);
                                   },
                                   endValue, duration);
    tween->SetDelay(delay);
    if (finishAction) tween->OnComplete(std::move(finishAction));
}

void AudioManager::OnSwitchChange(Basic::EventBus::EventParam* param) {
    auto* change = dynamic_cast<Basic::EventBus::GenericEventParam<std::string, bool>*>(param);
    if (!change) return;
    // Empty keys are excluded so that an event with an empty name can't flip a switch that was
    // never configured.
    if (!_soundKey.empty() && change->P1 == _soundKey) {
        _isPlayerSoundOn = change->P2;
        // Running sounds are muted rather than stopped, so a looping sound goes on unheard and can
        // be heard again when the switch returns.
        SetSoundVolume(change->P2 ? 1.0f : 0.0f);
    } else if (!_musicKey.empty() && change->P1 == _musicKey) {
        // Must be set before PlayWithKey below, which refuses music while the flag is false.
        _isPlayerMusicOn = change->P2;
        // Stopping leaves _bgmName in place, which is what lets turning the switch back on restart
        // the same music from the beginning.
        if (!change->P2)
            StopAllBgm();
        else if (_bgmName)
            PlayWithKey(*_bgmName, true);
    }
}

}  // namespace Infrastructure::Audio
