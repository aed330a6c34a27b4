/*
 * Plays sounds on a pool of reusable workers and music on one worker per key, with all audio
 * sources added to the player's own game object. A sound is listed under both its token and its
 * clip name while it plays. When it is stopped or runs out, its worker calls back into
 * AudioPlayer, which removes both entries and queues the worker for reuse. Music workers aren't
 * pooled: stopping a key through AudioPlayer removes its worker and destroys its source.
 */
#include "ui_kit/audio/audio_player.h"

#include <limits>

#include "engine/game_object.h"
#include "engine/waits.h"

namespace Infrastructure::Audio {

namespace {

// A one-shot ends its play a frame after its length, as the device hears it end.
engine::Routine EndAfter(double seconds, std::function<void()> stop) {
    co_yield engine::WaitSeconds(seconds);
    co_yield engine::NextFrame;
    stop();
}

}  // namespace

// The clip must not be null, since its length is read below; AudioPlayer checks that first. The
// worker has to be idle, as its token and callback are overwritten here.
void AudioPlayerWorker::PlayAudio(int token, ClipPtr audioClip, bool loop, float volume, Finished finished) {
    _token = token;
    _audioClip = std::move(audioClip);
    _finished = std::move(finished);
    if (_audioSource->IsPlaying()) _audioSource->Stop();
    _audioSource->SetClip(_audioClip);
    _audioSource->SetVolume(volume);
    _audioSource->SetTime(0);
    _audioSource->SetLoop(loop);
    _audioSource->Play();
    // A looping sound gets no end routine and plays until it is stopped. The same goes for a
    // one-shot started while the host is inactive: its worker isn't returned until someone stops
    // it.
    if (!loop && host_->IsActiveAndEnabled())
        end_ = host_->StartRoutine(EndAfter(_audioClip->Length(), [this] {
            end_ = {};  // the routine ending is this one: nothing to stop
            StopPlayAudio();
        }));
}

// Used both for early stops and for the natural end of a one-shot, so every play returns its
// worker by the same route.
void AudioPlayerWorker::StopPlayAudio() {
    // Cancels the pending end of a one-shot; otherwise it could fire later and cut off the next
    // sound given to this reused worker.
    if (end_.Running()) host_->StopRoutine(end_);
    end_ = {};
    if (_audioSource->IsPlaying()) _audioSource->Stop();
    _audioSource->SetClip(nullptr);
    auto clip = std::move(_audioClip);
    _audioClip = nullptr;
    // The clip, token and callback are taken into locals and the fields reset before the call,
    // because the callback puts the worker back in the free queue. It must be ready for a new play
    // by then.
    auto finished = _finished;
    const int token = _token;
    _token = -1;
    if (finished) finished(clip ? clip->Name() : std::string(), token, this);
}

void AudioPlayerWorker::SetVolume(float volume) {
    _audioSource->SetVolume(volume);
}

// May be called again on a worker that is already playing: the old clip is stopped and the new one
// starts from time zero.
void AudioPlayerBgmWorker::PlayBgm(ClipPtr audioClip, float volume, bool loop,
                                   std::function<void()> finished) {
    _audioClip = std::move(audioClip);
    _finished = std::move(finished);
    if (_audioSource->IsPlaying()) _audioSource->Stop();
    _audioSource->SetClip(_audioClip);
    _audioSource->SetVolume(volume);
    _audioSource->SetLoop(loop);
    _audioSource->SetTime(0);
    _audioSource->Play();
    if (!loop && host_->IsActiveAndEnabled())
        end_ = host_->StartRoutine(EndAfter(_audioClip->Length(), [this] {
            end_ = {};
            StopBgm();
        }));
}

void AudioPlayerBgmWorker::StopBgm() {
    if (end_.Running()) host_->StopRoutine(end_);
    end_ = {};
    // With no clip there is nothing to end, so a repeated stop doesn't call _finished again.
    if (!_audioClip) return;
    // Called while the source still has its clip, unlike the sound worker, which clears its state
    // first.
    if (_finished) _finished();
    if (_audioSource->IsPlaying()) _audioSource->Stop();
    _audioSource->SetClip(nullptr);
    _audioClip = nullptr;
}

void AudioPlayerBgmWorker::PauseBgm() {
    if (_audioSource->IsPlaying()) _audioSource->Pause();
}

void AudioPlayerBgmWorker::ResumeBgm() {
    // The check keeps a resume from touching music that is already playing.
    if (!_audioSource->IsPlaying()) _audioSource->Resume();
}

void AudioPlayerBgmWorker::SetVolume(float volume) {
    _audioSource->SetVolume(volume);
}

// Play-on-awake is turned off so that a new source stays silent until a worker starts it.
engine::audio::AudioSource* AudioPlayer::NewSource() {
    auto* source = GetGameObject()->AddComponent<engine::audio::AudioSource>();
    source->SetPitch(1);
    source->SetVolume(1);
    source->SetPlayOnAwake(false);
    return source;
}

int AudioPlayer::NextToken() {
    std::lock_guard lock(_tokenLockObject);
    // Wraps before the addition could overflow: after 2147483646 comes 0, and the largest int is
    // never handed out. Counting starts at 1 and doesn't go below 0, so a token can't be mistaken
    // for AudioPlayerNotPlayed.
    _nowToken = _nowToken + 1 == std::numeric_limits<int>::max() ? 0 : _nowToken + 1;
    return _nowToken;
}

void AudioPlayer::SetLastTokenForTests(int token) {
    std::lock_guard lock(_tokenLockObject);
    _nowToken = token;
}

// Returns AudioPlayerNotPlayed when audio is off or the clip is null. The pool grows only when no
// worker is free, and it doesn't shrink.
int AudioPlayer::PlayAudio(const ClipPtr& audioClip, bool loop, float volume) {
    if (!isAudioOn || !audioClip) return AudioPlayerNotPlayed;
    const std::string name = audioClip->Name();
    // Plays are counted by clip name, so different clips with the same name share the limit.
    // Stopping the oldest calls ReuseAudioSource before returning: a fifth play takes the list
    // from 4 to 3, and the freed worker is in the queue for the step below.
    if (auto& list = _countDictionary[name]; list.size() >= MaxAudioSourceCount)
        list.front()->StopPlayAudio();
    AudioPlayerWorker* worker = nullptr;
    if (!_unusingQueue.empty()) {
        worker = _unusingQueue.front();
        _unusingQueue.pop_front();
    } else {
        pool_.push_back(std::make_unique<AudioPlayerWorker>(this, NewSource()));
        worker = pool_.back().get();
    }
    const int token = NextToken();
    // Both entries are made before the worker starts, so that the finish callback finds them to
    // remove.
    _workers[token] = worker;
    _countDictionary[name].push_back(worker);
    worker->PlayAudio(token, audioClip, loop, volume,
                      [this](const std::string& clipName, int t, AudioPlayerWorker* w) {
                          ReuseAudioSource(clipName, t, w);
                      });
    return token;
}

void AudioPlayer::ReuseAudioSource(const std::string& clipName, int token, AudioPlayerWorker* worker) {
    // The name's entry stays in the map with an empty list, which is why IsPlayAudio also checks
    // for emptiness.
    if (auto it = _countDictionary.find(clipName); it != _countDictionary.end())
        std::erase(it->second, worker);
    // After the counter wraps, a long-running sound's token may have been given to another worker.
    // The comparison keeps the old one from removing the new one's entry.
    if (auto it = _workers.find(token); it != _workers.end() && it->second == worker) _workers.erase(it);
    _unusingQueue.push_back(worker);
}

// A token whose sound has ended is no longer in the map, so stopping it does nothing.
void AudioPlayer::StopAudio(int token) {
    if (auto it = _workers.find(token); it != _workers.end()) it->second->StopPlayAudio();
}

void AudioPlayer::StopAudio(const ClipPtr& clip) {
    if (!clip) return;
    auto it = _countDictionary.find(clip->Name());
    if (it == _countDictionary.end()) return;
    // Each stop removes its worker from the original list through ReuseAudioSource, so the loop
    // has to walk a copy.
    const auto copy = it->second;
    for (auto* worker : copy) worker->StopPlayAudio();
}

// Applies to sounds playing now and isn't remembered; each new play brings its own volume.
void AudioPlayer::SetSoundVolume(float volume) {
    for (auto& [token, worker] : _workers) worker->SetVolume(volume);
}

bool AudioPlayer::IsPlayAudio(const ClipPtr& clip) const {
    if (!clip) return false;
    auto it = _countDictionary.find(clip->Name());
    return it != _countDictionary.end() && !it->second.empty();
}

std::vector<AudioPlayerWorker*> AudioPlayer::Playing(const std::string& clipName) const {
    auto it = _countDictionary.find(clipName);
    return it == _countDictionary.end() ? std::vector<AudioPlayerWorker*>{} : it->second;
}

// Playing under a key that already has a worker replaces its music, while different keys play side
// by side. A worker whose music ran out stays under its key and is reused here.
void AudioPlayer::PlayBgm(const ClipPtr& audioClip, float volume, bool loop, const std::string& bgmKey) {
    if (!isAudioOn || !audioClip) return;
    auto& worker = _bgmWorkers[bgmKey];
    if (!worker) worker = std::make_unique<AudioPlayerBgmWorker>(this, NewSource());
    worker->PlayBgm(audioClip, volume, loop, [] {});
}

AudioPlayerBgmWorker* AudioPlayer::BgmWorker(const std::string& bgmKey) const {
    auto it = _bgmWorkers.find(bgmKey);
    return it == _bgmWorkers.end() ? nullptr : it->second.get();
}

void AudioPlayer::StopBgm(const std::string& bgmKey) {
    auto it = _bgmWorkers.find(bgmKey);
    if (it == _bgmWorkers.end()) return;
    // Taken out of the map first, so the key is already free while the music stops. The local
    // pointer keeps the worker alive until its source has been stopped and destroyed, in that
    // order.
    auto worker = std::move(it->second);
    _bgmWorkers.erase(it);
    worker->StopBgm();
    engine::Object::Destroy(worker->Source());
}

void AudioPlayer::PauseBgm(const std::string& bgmKey) {
    if (auto* worker = BgmWorker(bgmKey)) worker->PauseBgm();
}

void AudioPlayer::ResumeBgm(const std::string& bgmKey) {
    if (auto* worker = BgmWorker(bgmKey)) worker->ResumeBgm();
}

void AudioPlayer::SetBgmVolume(const std::string& bgmKey, float volume) {
    if (auto* worker = BgmWorker(bgmKey)) worker->SetVolume(volume);
}

// Works like StopBgm for every key, on a map moved out beforehand so the loop doesn't depend on
// _bgmWorkers. The clear is needed because a moved-from map isn't guaranteed to be empty.
void AudioPlayer::StopAllBgm() {
    auto workers = std::move(_bgmWorkers);
    _bgmWorkers.clear();
    for (auto& [key, worker] : workers) {
        worker->StopBgm();
        engine::Object::Destroy(worker->Source());
    }
}

}  // namespace Infrastructure::Audio
