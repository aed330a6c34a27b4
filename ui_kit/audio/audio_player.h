#pragma once
// The owner of the game's audio sources: a pool of sound workers, at most four plays of one clip
// at a time (a fifth cuts off the oldest), and one music worker per music key.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/pattern/mono_singleton.h"
#include "engine/behaviour.h"
#include "engine/ui/audio/audio_clip.h"
#include "engine/ui/audio/audio_source.h"

namespace Infrastructure::Audio {

using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;

class AudioPlayerWorker;

// One audio source playing one sound at a time.
class AudioPlayerWorker {
public:
    using Finished = std::function<void(const std::string& clipName, int token, AudioPlayerWorker* worker)>;

    AudioPlayerWorker(engine::Behaviour* host, engine::audio::AudioSource* source)
        : host_(host), _audioSource(source) {}

    void PlayAudio(int token, ClipPtr audioClip, bool loop, float volume, Finished finished);
    void StopPlayAudio();
    void SetVolume(float volume);
    int Token() const { return _token; }
    engine::audio::AudioSource* Source() const { return _audioSource; }

private:
    engine::Behaviour* host_;
    engine::audio::AudioSource* _audioSource;
    int _token = -1;
    ClipPtr _audioClip;
    Finished _finished;
    engine::RoutineHandle end_;
};

// The source of one music key.
class AudioPlayerBgmWorker {
public:
    AudioPlayerBgmWorker(engine::Behaviour* host, engine::audio::AudioSource* source)
        : host_(host), _audioSource(source) {}

    void PlayBgm(ClipPtr audioClip, float volume, bool loop, std::function<void()> finished);
    void StopBgm();
    void PauseBgm();
    void ResumeBgm();
    void SetVolume(float volume);
    engine::audio::AudioSource* Source() const { return _audioSource; }

private:
    engine::Behaviour* host_;
    engine::audio::AudioSource* _audioSource;
    ClipPtr _audioClip;
    std::function<void()> _finished;
    engine::RoutineHandle end_;
};

class AudioPlayer final : public QxLib::Basic::Pattern::MonoSingleton<AudioPlayer> {
public:
    static constexpr int MaxAudioSourceCount = 4;
    static constexpr int AudioPlayerNotPlayed = -1;

    bool isAudioOn = true;

    // The token of the play, or AudioPlayerNotPlayed.
    int PlayAudio(const ClipPtr& audioClip, bool loop, float volume);
    void StopAudio(int token);
    void StopAudio(const ClipPtr& clip);
    void SetSoundVolume(float volume);
    bool IsPlayAudio(const ClipPtr& clip) const;

    void PlayBgm(const ClipPtr& audioClip, float volume, bool loop, const std::string& bgmKey);
    void StopBgm(const std::string& bgmKey);
    void PauseBgm(const std::string& bgmKey);
    void ResumeBgm(const std::string& bgmKey);
    void StopAllBgm();
    void SetBgmVolume(const std::string& bgmKey, float volume);

    // The music worker of a key, or null.
    AudioPlayerBgmWorker* BgmWorker(const std::string& bgmKey) const;
    // The workers playing a clip name, oldest first.
    std::vector<AudioPlayerWorker*> Playing(const std::string& clipName) const;
    int WorkerCount() const { return static_cast<int>(pool_.size()); }

    // Tests only: the next token handed out follows this one.
    void SetLastTokenForTests(int token);

private:
    int NextToken();
    engine::audio::AudioSource* NewSource();
    void ReuseAudioSource(const std::string& clipName, int token, AudioPlayerWorker* worker);

    std::vector<std::unique_ptr<AudioPlayerWorker>> pool_;
    std::map<std::string, std::vector<AudioPlayerWorker*>> _countDictionary;
    std::map<int, AudioPlayerWorker*> _workers;
    std::deque<AudioPlayerWorker*> _unusingQueue;
    std::map<std::string, std::unique_ptr<AudioPlayerBgmWorker>> _bgmWorkers;
    int _nowToken = 0;
    std::mutex _tokenLockObject;
};

}  // namespace Infrastructure::Audio
