/*
 * Keeps the process-wide current backend and implements two backends that make no sound. One
 * stores the latest settings of a voice under its id; the other wraps it and also logs the calls
 * it accepts. Replacing the backend raises a generation number, which sources compare with the one
 * they noted when their voice started, to tell whether their id still belongs to the current
 * backend.
 */
#include "engine/ui/audio/audio_backend.h"

#include <utility>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/audio/sdl_audio_backend.h"

namespace engine::audio {

VoiceId SilentAudioBackend::Start(const Voice& voice) {
    // Ids start at 1, which leaves 0 free for AudioSource to mean "no voice".
    const VoiceId id = next_++;
    voices_.emplace(id, voice);
    return id;
}

void SilentAudioBackend::Update(VoiceId id, const Voice& voice, bool seek) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Nothing here advances a position, so this is the one from the start or last seek. The whole
    // voice is overwritten next, so it has to be saved first.
    const double position = it->second.position;
    it->second = voice;
    if (!seek) it->second.position = position;
}

void SilentAudioBackend::Stop(VoiceId id) {
    voices_.erase(id);
}

const Voice* SilentAudioBackend::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

namespace {
AudioEvent Told(AudioEvent::Kind kind, VoiceId id) {
    AudioEvent e;
    e.kind = kind;
    e.id = id;
    e.frame = engine::Time::FrameCount();
    e.time = engine::Time::UnscaledTime();
    return e;
}
}  // namespace

VoiceId RecordingAudioBackend::Start(const Voice& voice) {
    const VoiceId id = live_.Start(voice);
    order_.push_back(id);
    AudioEvent e = Told(AudioEvent::Kind::Start, id);
    e.voice = voice;
    events_.push_back(std::move(e));
    return id;
}

void RecordingAudioBackend::Update(VoiceId id, const Voice& voice, bool seek) {
    // Tested before logging, so a call for a stopped or unknown id leaves no event.
    if (!live_.Find(id)) return;
    live_.Update(id, voice, seek);
    AudioEvent e = Told(AudioEvent::Kind::Update, id);
    e.voice = voice;
    e.seek = seek;
    events_.push_back(std::move(e));
}

void RecordingAudioBackend::Stop(VoiceId id) {
    if (!live_.Find(id)) return;
    live_.Stop(id);
    // The map in live_ has no start order, so PlayingClips relies on order_ holding exactly the
    // live ids.
    std::erase(order_, id);
    events_.push_back(Told(AudioEvent::Kind::Stop, id));
}

std::vector<AudioEvent> RecordingAudioBackend::Starts() const {
    std::vector<AudioEvent> starts;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Start) starts.push_back(e);
    return starts;
}

std::vector<std::string> RecordingAudioBackend::PlayingClips() const {
    std::vector<std::string> names;
    for (VoiceId id : order_)
        if (const Voice* v = live_.Find(id); v && v->clip) names.push_back(v->clip->Name());
    return names;
}

namespace {
struct Installed {
    std::unique_ptr<IAudioBackend> backend;
    std::uint64_t generation = 0;
};
Installed& Current() {
    static Installed installed;
    return installed;
}
}  // namespace

IAudioBackend& Audio::Backend() {
    auto& c = Current();
    // Creating the default must not raise the generation: AudioSource::StartVoice reads the
    // generation just before it calls Backend().
    if (!c.backend) c.backend = std::make_unique<SilentAudioBackend>();
    return *c.backend;
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    auto& c = Current();
    c.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    ++c.generation;
}

std::uint64_t Audio::Generation() {
    return Current().generation;
}

bool Audio::UseDevice(std::string* why) {
    std::string reason;
    auto device = OpenSdlAudioBackend(&reason);
    if (!device) {
        Debug::Log("audio: no device (" + reason + "), sounds stay silent");
        if (why) *why = reason;
        // A failed open leaves an installed backend, its voices and the generation untouched.
        if (!Current().backend) SetBackend(nullptr);
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

}  // namespace engine::audio
