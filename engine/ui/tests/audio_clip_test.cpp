// WAV clips: the PCM layouts the game packages, and clear errors for files that are not one.
#include "engine/ui/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::audio::AudioClip;
using engine::audio::WavError;

// Low byte first, as WAV stores numbers. Negative samples come out in two's complement: -32768
// gives the bytes 00 80.
void Put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The defaults describe a 16-bit mono PCM file at 8000 Hz, so a test sets just the fields it is
// about.
struct WavSpec {
    int tag = 1, channels = 1, rate = 8000, bits = 16;
    int blockAlign = -1;  // -1: the right one
    std::string data;
    bool withFormat = true, withData = true;
    std::string extraChunk;  // placed before the format chunk
};

// Builds the chunks into body first, because the RIFF size in front counts all that follows it,
// the "WAVE" tag included.
std::string Wav(const WavSpec& w) {
    std::string body = "WAVE" + w.extraChunk;
    if (w.withFormat) {
        body += "fmt ";
        Put32(body, 16);
        Put16(body, w.tag);
        Put16(body, w.channels);
        Put32(body, static_cast<std::uint32_t>(w.rate));
        Put32(body, static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8));
        // Bytes per frame: 2 channels of 16 bits give 4. A value of 0 or more in the spec replaces
        // the computed one, even a wrong one.
        Put16(body, w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8);
        Put16(body, w.bits);
    }
    if (w.withData) {
        body += "data";
        Put32(body, static_cast<std::uint32_t>(w.data.size()));
        body += w.data;
        // Chunks start on even offsets. The pad byte is left out of the chunk's own size but
        // counts in the RIFF size.
        if (w.data.size() & 1) body.push_back('\0');
    }
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

std::string Samples16(const std::vector<int>& values) {
    std::string s;
    for (int v : values) Put16(s, v);
    return s;
}

TEST(AudioClipWav, ReadsSixteenBitStereoAndEightBitMonoAfterOtherChunks) {
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 22050;
    // Two frames of left and right. Dividing by 32768 gives 0.5 for 16384 and exactly -1 for
    // -32768, while 32767 stays just under 1.
    stereo.data = Samples16({0, 16384, -32768, 32767});
    // A list chunk of odd size (padded) before the format chunk is skipped.
    stereo.extraChunk = std::string("LIST") + std::string("\x03\0\0\0abc\0", 8);
    auto clip = AudioClip::FromWav(Wav(stereo), "stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 2);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 22050);
    EXPECT_EQ(clip->Data(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));

    WavSpec mono;
    mono.bits = 8;
    // Eight-bit WAV samples are unsigned with silence at 0x80, so 0x00 becomes -1 and 0xC0 becomes
    // (192 - 128) / 128 = 0.5. The explicit length keeps the zero byte in the string.
    mono.data = std::string("\x80\x00\xC0", 3);  // odd size: padded
    clip = AudioClip::FromWav(Wav(mono), "mono");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_EQ(clip->Data(), (std::vector<float>{0.0f, -1.0f, 0.5f}));
}

TEST(AudioClipWav, ThePackagedDemoToneLoads) {
    auto clip = AudioClip::LoadPackaged("Audio/demo_tone.wav");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_NEAR(clip->Length(), 0.4, 1e-9);
    // A path that climbs out with ".." and an absolute path both end in the same error type as a
    // broken file.
    EXPECT_THROW(AudioClip::LoadPackaged("../CMakeLists.txt"), WavError);
    EXPECT_THROW(AudioClip::LoadPackaged("/etc/passwd"), WavError);
}

TEST(AudioClipWav, BrokenFilesAreClearErrors) {
    const std::string good = Samples16({1, 2});
    struct Case {
        const char* what;
        std::string bytes;
        const char* expect;  // part of the message
    };
    // Starts from a valid two-sample file and applies one change, so the expected message can be
    // traced to that change.
    auto spec = [&](auto change) {
        WavSpec w;
        w.data = good;
        change(w);
        return Wav(w);
    };
    std::string truncated = spec([](WavSpec&) {});
    // The data chunk still declares 4 bytes, but 2 are left.
    truncated.resize(truncated.size() - 2);
    const std::vector<Case> cases = {
        {"empty", "", "not a RIFF WAVE"},
        {"another format", "RIFF\x04\0\0\0AVI ", "not a RIFF WAVE"},
        {"no format chunk", spec([](WavSpec& w) { w.withFormat = false; }), "no format chunk"},
        {"no data chunk", spec([](WavSpec& w) { w.withData = false; }), "no data chunk"},
        {"float samples", spec([](WavSpec& w) { w.tag = 3; }), "not PCM"},
        {"24-bit", spec([](WavSpec& w) {
             w.bits = 24;
             // Six bytes are two whole 24-bit frames, so the length gives no second reason to
             // refuse the file.
             w.data = std::string(6, '\0');
         }),
         "24-bit"},
        {"three channels", spec([](WavSpec& w) {
             w.channels = 3;
             w.data = std::string(6, '\0');
         }),
         "3 channels"},
        {"no sample rate", spec([](WavSpec& w) { w.rate = 0; }), "sample rate"},
        {"wrong block size", spec([](WavSpec& w) { w.blockAlign = 3; }), "block size"},
        {"half a frame", spec([](WavSpec& w) {
             w.channels = 2;
             // Three 16-bit values are 6 bytes, one and a half stereo frames of 4.
             w.data = Samples16({1, 2, 3});
         }),
         "inside a sample frame"},
        {"cut short", truncated, "runs past the end"},
    };
    for (const auto& c : cases) {
        try {
            AudioClip::FromWav(c.bytes, "broken.wav");
            // Reached when FromWav returns without throwing; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const WavError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("broken.wav"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.expect), std::string::npos) << c.what << ": " << message;
        }
    }

    const auto missing = std::filesystem::path(::testing::TempDir()) / "no_such_clip.wav";
    EXPECT_THROW(AudioClip::LoadWav(missing), WavError);
}

}  // namespace
