#include "engine/ui/audio/audio_backend.h"

#include <utility>

#include "engine/log.h"
#include "engine/ui/audio/sdl_audio_backend.h"

namespace engine::audio {

VoiceId SilentAudioBackend::Start(const Voice& voice) {
    const VoiceId id = next_++;
    voices_.emplace(id, voice);
    return id;
}

void SilentAudioBackend::Update(VoiceId id, const Voice& voice, bool seek) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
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
        if (!Current().backend) SetBackend(nullptr);
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

}  // namespace engine::audio
