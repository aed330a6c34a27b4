/*
 * Turns WAV bytes into clips of interleaved float samples. LoadPackaged checks a relative path and
 * hands it to LoadWav, which reads the whole file and passes the bytes to FromWav. FromWav walks
 * the chunks, remembers the format and the data range, and converts samples only after the walk,
 * so the two chunks may come in either order. The AudioClip constructor then checks its arguments
 * again, since it can also be called directly.
 */
#include "engine/ui/audio/audio_clip.h"

#include <cstring>
#include <utility>

#include "engine/app_paths.h"
#include "engine/read_file.h"

namespace engine::audio {
namespace {

constexpr int kMaxFrequency = 384000;

// Reads little-endian whatever the host's byte order: bytes 44 AC 00 00 (hex) give 44100. The
// caller must make sure that at + 4 bytes exist.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return std::uint32_t{static_cast<unsigned char>(b[at])} |
           (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 8) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 3])} << 24);
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

struct Format {
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(samples)) {
    // The checks read the members because the name and samples parameters have been moved from.
    // This one comes first so that the modulo below cannot divide by zero.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("clip '" + name_ + "': " + std::to_string(channels_) + " channels");
    if (frequency_ < 1 || frequency_ > kMaxFrequency)
        throw std::invalid_argument("clip '" + name_ + "': sample rate " + std::to_string(frequency_));
    if (data_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("clip '" + name_ + "': partial sample frame");
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view b, std::string name) {
    auto fail = [&name](const std::string& why) { return WavError("WAV '" + name + "': " + why); };
    // The length test must come first, as substr(8, 4) throws std::out_of_range on fewer than 8
    // bytes. The RIFF size field at offset 4 is not read.
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        throw fail("not a RIFF WAVE file");

    Format format;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes; a shorter tail is ignored. If a chunk id repeats, the last one
    // wins.
    while (at + 8 <= b.size()) {
        const auto id = b.substr(at, 4);
        const std::size_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes left rather than by adding to body, so a huge size cannot
        // overflow. The loop condition keeps body within the file, so the subtraction cannot wrap.
        if (size > b.size() - body)
            throw fail("chunk '" + std::string(id) + "' runs past the end of the file");
        if (id == "fmt ") {
            // 16 bytes cover the fields read below, the last being the two bytes at offset 14.
            if (size < 16) throw fail("format chunk too short");
            std::uint16_t tag = U16(b, body);
            // WAVE_FORMAT_EXTENSIBLE carries the real tag at the front of its sub-format GUID.
            if (tag == 0xFFFE && size >= 40) tag = U16(b, body + 24);
            // An extensible chunk shorter than 40 bytes still has tag 0xFFFE here and is refused.
            if (tag != 1) throw fail("not PCM (format " + std::to_string(tag) + ")");
            format.channels = U16(b, body + 2);
            const std::uint32_t rate = U32(b, body + 4);
            const int blockAlign = U16(b, body + 12);
            format.bits = U16(b, body + 14);
            if (format.channels != 1 && format.channels != 2)
                throw fail(std::to_string(format.channels) + " channels (mono or stereo only)");
            if (format.bits != 8 && format.bits != 16)
                throw fail(std::to_string(format.bits) + "-bit samples (8 or 16 only)");
            if (rate < 1 || rate > kMaxFrequency) throw fail("sample rate " + std::to_string(rate));
            // 16-bit stereo needs 2 * 16 / 8 = 4 bytes per frame.
            if (blockAlign != format.channels * format.bits / 8)
                throw fail("block size does not match the format");
            format.frequency = static_cast<int>(rate);
            haveFormat = true;
        } else if (id == "data") {
            data = b.substr(body, size);
            haveData = true;
        }
        // A 5-byte chunk is followed by one pad byte, so the next header starts 6 bytes after
        // body. If the pad is missing at the end of the file, the position passes the end and the
        // loop stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) throw fail("no format chunk");
    if (!haveData) throw fail("no data chunk");

    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format.channels);
    // An empty data chunk passes and gives a clip of length 0.
    if (data.size() % frameBytes != 0) throw fail("data ends inside a sample frame");
    std::vector<float> samples(data.size() / bytesPerSample);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (format.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and
            // 255 becomes 0.9921875.
            samples[i] = (static_cast<float>(static_cast<unsigned char>(data[i])) - 128.0f) / 128.0f;
        } else {
            // The cast restores the sign: 0x8000 becomes -32768 and then -1.0.
            const auto v = static_cast<std::int16_t>(U16(data, i * 2));
            samples[i] = static_cast<float>(v) / 32768.0f;
        }
    }
    return std::make_shared<AudioClip>(std::move(name), format.channels, format.frequency,
                                       std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) throw WavError("WAV '" + file.string() + "': cannot be opened");
    return FromWav(*bytes, file.string());
}

std::shared_ptr<AudioClip> AudioClip::LoadPackaged(const std::string& relativePath) {
    const std::filesystem::path rel(relativePath);
    // Packaged names stay inside the content folder.
    if (rel.empty() || rel.is_absolute())
        throw WavError("WAV '" + relativePath + "': not a path inside the content folder");
    // Compares whole path components, so "a..b.wav" passes while "Audio/../x.wav" is refused
    // although it would resolve inside the folder.
    for (const auto& part : rel)
        if (part == "..") throw WavError("WAV '" + relativePath + "': not a path inside the content folder");
    return LoadWav(AppPaths::ContentPath() / rel);
}

}  // namespace engine::audio
