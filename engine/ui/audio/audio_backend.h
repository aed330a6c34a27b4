#pragma once
// Where sources' sounds go. Sources keep their own time on the frame clock; a backend only
// renders the voices it is told about. The silent backend (the default, and the fallback when no
// device opens) renders nothing; the device backend mixes into an SDL audio device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/audio/audio_clip.h"

namespace engine::audio {

using VoiceId = std::uint64_t;

// What a voice plays and how.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool paused = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string Name() const = 0;
    // Starts a voice at voice.position.
    virtual VoiceId Start(const Voice& voice) = 0;
    // New loop, volume, pitch and pause settings; the position is taken only when `seek`.
    virtual void Update(VoiceId id, const Voice& voice, bool seek) = 0;
    // Unknown ids are ignored.
    virtual void Stop(VoiceId id) = 0;
};

// Renders nothing but keeps the voices, so tests can see what would be heard.
class SilentAudioBackend final : public IAudioBackend {
public:
    std::string Name() const override { return "silent"; }
    VoiceId Start(const Voice& voice) override;
    void Update(VoiceId id, const Voice& voice, bool seek) override;
    void Stop(VoiceId id) override;

    std::size_t VoiceCount() const { return voices_.size(); }
    // The voice's settings, or null when it is not playing.
    const Voice* Find(VoiceId id) const;

private:
    VoiceId next_ = 1;
    std::unordered_map<VoiceId, Voice> voices_;
};

// What a backend was told, with the frame and the unscaled time it was told in.
struct AudioEvent {
    enum class Kind { Start, Update, Stop };
    Kind kind = Kind::Start;
    VoiceId id = 0;
    Voice voice;        // Start and Update only
    bool seek = false;  // Update only
    std::int64_t frame = 0;
    double time = 0;
};

// A silent backend that also keeps the history of its voices, so tests can tell what played,
// when and how loud.
class RecordingAudioBackend final : public IAudioBackend {
public:
    std::string Name() const override { return "recording"; }
    VoiceId Start(const Voice& voice) override;
    void Update(VoiceId id, const Voice& voice, bool seek) override;
    void Stop(VoiceId id) override;

    std::size_t VoiceCount() const { return live_.VoiceCount(); }
    const Voice* Find(VoiceId id) const { return live_.Find(id); }
    const std::vector<AudioEvent>& Events() const { return events_; }
    // The starts, in order.
    std::vector<AudioEvent> Starts() const;
    // The clip names of the voices playing now, in the order they started.
    std::vector<std::string> PlayingClips() const;
    void Clear() { events_.clear(); }

private:
    SilentAudioBackend live_;
    std::vector<VoiceId> order_;
    std::vector<AudioEvent> events_;
};

// The backend in use (main thread).
class Audio {
public:
    // A SilentAudioBackend until SetBackend or UseDevice.
    static IAudioBackend& Backend();
    // Null brings back a silent backend. Sources move their voices to the new backend.
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Counts backend changes, so sources notice that their voices are gone.
    static std::uint64_t Generation();
    // Plays through the default audio device when one opens; otherwise (no device, no driver,
    // a virtual display) keeps a silent backend, with the reason in `why`. Never throws.
    static bool UseDevice(std::string* why = nullptr);
};

}  // namespace engine::audio
