// The device backend's mixer, and the fall-back to silence when no device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/audio/audio_backend.h"
#include "engine/ui/audio/mixer.h"

namespace {

using namespace engine::audio;

// Samples are interleaved by channel. Fields other than the clip keep the defaults of Voice until
// a test sets them.
Voice Of(std::vector<float> samples, int channels, int rate) {
    Voice v;
    v.clip = std::make_shared<AudioClip>("clip", channels, rate, std::move(samples));
    return v;
}

TEST(AudioMixer, AppliesVolumeAndSpreadsMonoThenDropsAOneShotAtItsEnd) {
    Mixer mixer(4, 2);
    auto v = Of({0.2f, 0.4f, 0.6f}, 1, 4);
    v.volume = 0.5f;
    mixer.Start(1, v);
    std::vector<float> out(8);
    mixer.Mix(out.data(), 4);
    // At equal rates each mono sample is halved and written to both channels. The clip has three
    // frames, so the fourth is silence and the voice is gone afterwards.
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0}));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, PitchAndRateStepThroughTheClipAndLoopsWrap) {
    // A clip at twice the output rate, pitch 1: every second sample.
    Mixer mixer(2, 1);
    auto v = Of({0.0f, 0.1f, 0.2f, 0.3f}, 1, 4);
    v.loop = true;
    mixer.Start(7, v);
    std::vector<float> out(3);
    // Each output frame moves 4 / 2 = 2 samples ahead, so the reads fall on samples 0, 2 and 4,
    // which wraps to 0. The next would be sample 2, or 0.5 s at 4 Hz.
    mixer.Mix(out.data(), 3);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.0f) << "wrapped to the start";
    EXPECT_DOUBLE_EQ(mixer.Position(7), 0.5);

    // Half pitch at the clip's own rate interpolates between samples.
    Mixer slow(4, 1);
    auto h = Of({0.0f, 0.4f, 0.8f, 0.8f}, 1, 4);
    // The step is half a sample: frame 1 lies midway between 0.0 and 0.4, and frame 2 falls on
    // 0.4.
    h.pitch = 0.5f;
    slow.Start(1, h);
    std::vector<float> two(3);
    slow.Mix(two.data(), 3);
    EXPECT_FLOAT_EQ(two[1], 0.2f);
    EXPECT_FLOAT_EQ(two[2], 0.4f);
}

TEST(AudioMixer, PausedVoicesAreSilentAndStereoFoldsToMonoAndTheSumIsClamped) {
    Mixer mixer(4, 1);
    // A stereo frame folds to the mean of its channels, here (0.2 + 0.6) / 2 = 0.4.
    auto stereo = Of({0.2f, 0.6f, 1.0f, 1.0f}, 2, 4);
    mixer.Start(1, stereo);
    auto loud = Of({0.9f, 0.9f}, 1, 4);
    mixer.Start(2, loud);
    std::vector<float> out(1);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.4 + 0.9, clamped";

    stereo.paused = true;
    mixer.Update(1, stereo, false);
    mixer.Stop(2);
    // The one frame mixed before the pause put the voice at 1 / 4 = 0.25 s, and this silent one
    // must not move it.
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_DOUBLE_EQ(mixer.Position(1), 0.25) << "held where it was paused";
    // A negative position means the mixer has no voice of that id.
    EXPECT_LT(mixer.Position(2), 0);
}

TEST(AudioDevice, WithoutADeviceSoundsStaySilentAndNothingFails) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::optional<std::string> saved;
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    if (old) saved = old;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_FALSE(Audio::UseDevice(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Audio::Backend().Name(), "silent");

    // SDL's dummy driver takes the device path end to end without hardware.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = Audio::UseDevice(&why);
    if (opened) {
        EXPECT_EQ(Audio::Backend().Name(), "sdl");
        auto v = Of(std::vector<float>(800, 0.1f), 1, 8000);
        const VoiceId id = Audio::Backend().Start(v);
        v.volume = 0.5f;
        Audio::Backend().Update(id, v, true);
        Audio::Backend().Stop(id);
        Audio::Backend().Stop(id + 100);  // unknown: ignored
    }
    Audio::SetBackend(nullptr);
    EXPECT_EQ(Audio::Backend().Name(), "silent");
    if (saved)
        ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    // The skip returns from the test, so it comes after the backend and the environment variable
    // are put back.
    if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver: " << why;
}

}  // namespace
