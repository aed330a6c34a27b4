#pragma once
// A sound player on a game object. Its play position runs on the frame clock (unscaled time
// times pitch), so headless tests see exactly the position the device would play; the backend
// only renders it. A one-shot that has played to its end stops and keeps its position at the
// clip's length until it is played, stopped or moved again.
#include <cstdint>
#include <memory>

#include "engine/behaviour.h"
#include "engine/ui/audio/audio_backend.h"

namespace engine::audio {

class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the old one and starts from the beginning.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0..3
    // Plays the clip when the source goes live (false leaves starting to Play).
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // The play position in seconds; SetTime clamps to the clip and is where Play starts.
    double Time() const { return position_; }
    void SetTime(double seconds);
    std::int64_t TimeSamples() const;

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }

    // From the position set by SetTime, else from the start (also when it was playing, paused
    // or had ended). Without a clip, or on a source that is not live, nothing plays.
    void Play();
    // Back to the start, silent.
    void Stop();
    void Pause();
    void Resume();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    Voice MakeVoice() const;
    void StartVoice();
    void StopVoice();
    void PushSettings(bool seek);

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool playOnAwake_ = true;
    double position_ = 0;
    bool positionSet_ = false;
    State state_ = State::Stopped;
    // The frame in which it started or resumed: that frame's time had passed before.
    std::int64_t startFrame_ = -1;
    VoiceId voice_ = 0;
    std::uint64_t voiceGeneration_ = 0;
};

}  // namespace engine::audio
