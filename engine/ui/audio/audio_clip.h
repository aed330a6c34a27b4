#pragma once
// Sound clips: PCM samples kept as interleaved floats in [-1, 1], read from packaged WAV files
// (RIFF PCM, 8 or 16 bits, mono or stereo).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/catalog_types.h"

namespace engine::audio {

// A WAV file that cannot be read; the message names the file and what is wrong with it.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    // `samples` holds frames of `channels` interleaved samples; std::invalid_argument for
    // channel counts other than 1 and 2, a rate outside 1..384000 or a partial last frame.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    // WavError when `bytes` is not a WAV file this engine plays.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name);
    // Reads a WAV file; WavError when it is missing or broken.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    // A clip of the packaged content folder, by its path below it ("Audio/demo_tone.wav").
    static std::shared_ptr<AudioClip> LoadPackaged(const std::string& relativePath);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Sample frames (one sample per channel).
    std::int64_t Samples() const { return static_cast<std::int64_t>(data_.size()) / channels_; }
    double Length() const { return static_cast<double>(Samples()) / frequency_; }
    const std::vector<float>& Data() const { return data_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace engine::audio

// Loaded through the content catalogs as audio assets.
namespace engine::catalog {
template <>
constexpr AssetType AssetTypeOf<audio::AudioClip>() {
    return AssetType::Audio;
}
}  // namespace engine::catalog
