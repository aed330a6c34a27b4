/*
 * Runs a clip's play state and position on the frame clock and mirrors them to the current backend
 * as one voice. Setters change the fields first and then push the complete settings; the position
 * goes along only when a voice starts or SetTime seeks. A voice id counts only together with the
 * generation it was started in, so calls to a replaced backend are dropped and Update starts a new
 * voice.
 */
#include "engine/ui/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine::audio {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushSettings(false);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so it is caught first; SetPitch does the same.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    PushSettings(false);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
    PushSettings(false);
}

void AudioSource::SetTime(double seconds) {
    const double length = clip_ ? clip_->Length() : 0.0;
    position_ = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
    positionSet_ = true;
    PushSettings(true);
}

std::int64_t AudioSource::TimeSamples() const {
    if (!clip_) return 0;
    return std::min(clip_->Samples(), static_cast<std::int64_t>(position_ * clip_->Frequency()));
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("audio: cannot play '" + clip_->Name() + "' on an inactive source '" + Name() +
                          "'");
        return;
    }
    // After SetTime(2) on a longer clip, Play starts at 2. Without SetTime a playing or paused
    // source restarts at 0, and so does a position at the clip's end.
    if ((!positionSet_ && state_ != State::Stopped) || position_ >= clip_->Length()) position_ = 0;
    positionSet_ = false;
    // StartVoice overwrites voice_, so an old voice left running could no longer be stopped.
    StopVoice();
    state_ = State::Playing;
    startFrame_ = engine::Time::FrameCount();
    StartVoice();
}

void AudioSource::Stop() {
    StopVoice();
    state_ = State::Stopped;
    position_ = 0;
    positionSet_ = false;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    PushSettings(false);
}

void AudioSource::Resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    startFrame_ = engine::Time::FrameCount();
    PushSettings(false);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_ && state_ == State::Stopped) Play();
}

void AudioSource::Update() {
    if (state_ != State::Playing || !clip_) return;
    // Paused sources returned above; theirs restarts in the first Update after Resume.
    if (voice_ != 0 && voiceGeneration_ != Audio::Generation()) StartVoice();  // the backend was replaced
    if (engine::Time::FrameCount() == startFrame_) return;
    const double length = clip_->Length();
    position_ += engine::Time::UnscaledDeltaTime() * pitch_;
    if (position_ < length) return;
    if (loop_ && length > 0) {
        // Keeps the overshoot: with length 2, position 2.05 becomes 0.05. An empty clip ends
        // instead, since fmod by 0 is NaN.
        position_ = std::fmod(position_, length);
        return;
    }
    // Played to its end.
    position_ = length;
    // Calling Stop() here would reset the position to 0.
    state_ = State::Stopped;
    StopVoice();
}

void AudioSource::OnDisable() {
    // A source that goes dormant falls silent, as on the platforms the game ran on.
    Stop();
}

void AudioSource::OnDestroy() {
    StopVoice();
}

Voice AudioSource::MakeVoice() const {
    Voice v;
    v.clip = clip_;
    v.position = position_;
    v.loop = loop_;
    v.volume = volume_;
    v.pitch = pitch_;
    // Callers must set state_ before they start or push a voice.
    v.paused = state_ == State::Paused;
    return v;
}

void AudioSource::StartVoice() {
    voiceGeneration_ = Audio::Generation();
    voice_ = Audio::Backend().Start(MakeVoice());
}

void AudioSource::StopVoice() {
    if (voice_ == 0) return;
    // Backends number voices on their own, so an old id could name another source's voice in the
    // new one.
    if (voiceGeneration_ == Audio::Generation()) Audio::Backend().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PushSettings(bool seek) {
    if (voice_ == 0 || voiceGeneration_ != Audio::Generation()) return;
    Audio::Backend().Update(voice_, MakeVoice(), seek);
}

}  // namespace engine::audio
