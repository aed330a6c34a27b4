#pragma once
// The game's keyed sound service: clips named by keys of a configuration map, played as music or
// as short sounds under the player's sound and music switches, with music fades.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_bus/event_param.h"
#include "core/pattern/singleton.h"
#include "engine/routine.h"
#include "ui_kit/audio/audio_player.h"

namespace Infrastructure::Audio {

// Well-known sound keys.
namespace AudioOppotunityConst {
inline constexpr const char* button_click = "button_click";
inline constexpr const char* common_popup_show = "common_popup_show";
inline constexpr const char* story_action_click = "story_action_click";
inline constexpr const char* story_star_consume = "story_star_consume";
inline constexpr const char* story_house_renovation = "story_house_renovation";
inline constexpr const char* story_dress_up = "story_dress_up";
inline constexpr const char* story_finish = "story_finish";
inline constexpr const char* story_star_collect = "story_star_collect";
inline constexpr const char* story_action_finish = "story_action_finish";
}  // namespace AudioOppotunityConst

class AudioManager : public QxLib::Basic::Pattern::Singleton<AudioManager> {
public:
    static constexpr const char* BaseAudioPath = "AudioSource/local";

    // Loads the clip asset at an address and answers once, with the clip or an error.
    using ClipLoader = std::function<engine::Routine(
        std::string address, std::function<void(std::exception_ptr, ClipPtr)> result)>;

    AudioManager();
    ~AudioManager();

    void Init(bool soundSwitch, std::string soundKey, float soundVolume, bool musicSwitch,
              std::string musicKey, float musicVolume, std::map<std::string, std::string> audioConfig);

    bool IsPlayerSoundOn() const { return _isPlayerSoundOn; }
    bool IsPlayerMusicOn() const { return _isPlayerMusicOn; }

    void LoadResidentResources(const std::vector<std::string>& resources, std::function<void()> callback);
    void LoadCorePlayResources(const std::vector<std::string>& resources, std::function<void()> callback);
    void LoadBGM(const std::string& bgmName, std::function<void()> callback);

    void PlayWithKey(const std::string& key, bool isBGM);
    void PlaySound(const ClipPtr& audioClip, bool loop);
    void StopSound(const ClipPtr& clip);
    void SetSoundVolume(float volume);

    void StopBGM(const std::string& key);
    void PauseBgm(const std::string& key);
    void ResumeBgm(const std::string& key);
    void PauseBgm();
    void ResumeBgm();
    void StopAllBgm();
    void SetBgmVolume(const std::string& bgmKey, float volume);

    // Sets the key's music volume to startValue now, then after delay seconds fades it to
    // endValue over duration seconds.
    void AudioGradientChange(const std::string& audioKey, float startValue, float endValue, float duration,
                             float delay, std::function<void()> finishAction);

    // The loaded clip of a key, or null.
    ClipPtr Clip(const std::string& key) const;
    const std::optional<std::string>& BgmName() const { return _bgmName; }

    // The loader clips come through (the content catalogs unless replaced).
    void SetClipLoader(ClipLoader loader) { loader_ = std::move(loader); }

private:
    void OnSwitchChange(Basic::EventBus::EventParam* param);
    void LoadAudioResources(const std::vector<std::string>& resources, std::function<void()> allFinished);
    void LoadAudioResource(const std::string& key, std::function<void()> oneFinished);

    std::map<std::string, std::string> _audioConfig;
    std::map<std::string, ClipPtr> _audioClips;
    bool _isPlayerSoundOn = false;
    bool _isPlayerMusicOn = false;
    std::string _soundKey;
    std::string _musicKey;
    float _soundVolume = 1;
    float _musicVolume = 1;
    std::optional<std::string> _bgmName;
    ClipLoader loader_;
};

}  // namespace Infrastructure::Audio
