// Feeds arbitrary bytes to the WAV reader. A file it cannot play must end in WavError; a clip it
// reads has the format's channels and rate, whole sample frames, samples within [-1, 1], and no
// more samples than the file has bytes for. Anything else, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::audio::AudioClip;
    std::shared_ptr<AudioClip> clip;
    try {
        clip = AudioClip::FromWav(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav");
    } catch (const engine::audio::WavError&) {
        return 0;
    }
    if (!clip || (clip->Channels() != 1 && clip->Channels() != 2)) std::abort();
    if (clip->Frequency() < 1 || clip->Frequency() > 384000) std::abort();
    const auto& samples = clip->Data();
    if (samples.size() % static_cast<std::size_t>(clip->Channels()) != 0 || samples.size() > size)
        std::abort();
    if (clip->Samples() * clip->Channels() != static_cast<std::int64_t>(samples.size())) std::abort();
    for (float s : samples)
        if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    if (!(clip->Length() >= 0)) std::abort();
    return 0;
}
