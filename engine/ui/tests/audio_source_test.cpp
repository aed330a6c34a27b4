// Audio sources keep their play position on the frame clock; the backend only hears about it.
#include "engine/ui/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tests/test_support.h"
#include "engine/ui/audio/audio_backend.h"

namespace {

using namespace engine;
using namespace engine::audio;

// One second at 1000 Hz, mono.
std::shared_ptr<AudioClip> Second() {
    return std::make_shared<AudioClip>("second", 1, 1000, std::vector<float>(1000, 0.25f));
}

class AudioSourceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SilentAudioBackend>();
        backend_ = backend.get();
        Audio::SetBackend(std::move(backend));
        source_ = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source_->SetClip(Second());
    }
    void TearDown() override { Audio::SetBackend(nullptr); }

    // The only voice of the backend, or null.
    const Voice* OnlyVoice() const {
        if (backend_->VoiceCount() != 1) return nullptr;
        for (VoiceId id = 1; id < 100; ++id)
            if (auto* v = backend_->Find(id)) return v;
        return nullptr;
    }

    SilentAudioBackend* backend_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, APlayPositionAdvancesWithFramesAndAOneShotEndsAtItsLength) {
    source_->Play();
    ASSERT_TRUE(source_->IsPlaying());
    ASSERT_NE(OnlyVoice(), nullptr);
    EXPECT_EQ(OnlyVoice()->position, 0.0);

    engine.Tick(0.1);  // the frame it started in had passed already
    EXPECT_NEAR(source_->Time(), 0.1, 1e-12);
    Time::SetTimeScale(0);  // sound runs on unscaled time, like the device
    engine.RunFrames(5, 0.1);
    Time::SetTimeScale(1);
    EXPECT_NEAR(source_->Time(), 0.6, 1e-12);
    EXPECT_EQ(source_->TimeSamples(), 600);

    engine.RunFrames(3, 0.1);
    EXPECT_TRUE(source_->IsPlaying());
    engine.Tick(0.15);
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(source_->Time(), 1.0) << "a finished one-shot shows its full length";
    EXPECT_EQ(backend_->VoiceCount(), 0u);

    source_->Play();  // from the start again
    EXPECT_EQ(source_->Time(), 0.0);
    EXPECT_TRUE(source_->IsPlaying());
}

// Started from inside a frame, before the source's own update in that frame: the frame's time
// had passed before the sound began, whatever the update order.
TEST_F(AudioSourceTest, TheFrameASoundStartsInDoesNotCount) {
    struct Starter : Behaviour {
        AudioSource* source = nullptr;
        void Update() override {
            if (source && !source->IsPlaying()) source->Play();
        }
    };
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    auto* late = GameObject::Create("late speaker")->AddComponent<AudioSource>();
    late->SetClip(Second());
    engine.Tick(0.1);
    starter->source = late;
    engine.Tick(0.1);
    ASSERT_TRUE(late->IsPlaying());
    EXPECT_EQ(late->Time(), 0.0);
    engine.Tick(0.1);
    EXPECT_NEAR(late->Time(), 0.1, 1e-12);
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAndKeepsPlaying) {
    source_->SetLoop(true);
    source_->Play();
    engine.RunFrames(15, 0.1);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), 0.5, 1e-9);
    ASSERT_NE(OnlyVoice(), nullptr);
    EXPECT_TRUE(OnlyVoice()->loop);

    source_->SetLoop(false);  // now it ends at the next end of the clip
    engine.RunFrames(6, 0.1);
    EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionResumeGoesOnAndStopRewinds) {
    source_->Play();
    engine.RunFrames(3, 0.1);
    source_->Pause();
    EXPECT_TRUE(source_->IsPaused());
    EXPECT_FALSE(source_->IsPlaying());
    ASSERT_NE(OnlyVoice(), nullptr);
    EXPECT_TRUE(OnlyVoice()->paused);
    engine.RunFrames(5, 0.1);
    EXPECT_NEAR(source_->Time(), 0.3, 1e-12);

    source_->Resume();
    EXPECT_FALSE(OnlyVoice()->paused);
    engine.RunFrames(2, 0.1);
    EXPECT_NEAR(source_->Time(), 0.5, 1e-12);

    source_->Stop();
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(source_->Time(), 0.0);
    EXPECT_EQ(backend_->VoiceCount(), 0u);

    // Pause, resume and stop on a source that never played do nothing.
    auto* idle = GameObject::Create("idle")->AddComponent<AudioSource>();
    idle->Pause();
    idle->Resume();
    idle->Stop();
    idle->Play();  // no clip
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(backend_->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PitchScalesTheRate) {
    struct Case {
        float pitch;
        double expected;  // seconds after half a second
    };
    for (const Case c : {Case{1, 0.5}, Case{0.5f, 0.25}, Case{1.5f, 0.75}, Case{0, 0}, Case{9, 0.5}}) {
        source_->SetPitch(c.pitch);
        source_->SetLoop(true);
        source_->Play();
        engine.RunFrames(5, 0.1);
        // 9 is held at 3: 1.5 s into a looping second
        EXPECT_NEAR(source_->Time(), c.expected, 1e-9) << "pitch " << c.pitch;
        source_->Stop();
    }
    EXPECT_EQ(source_->Pitch(), 3.0f);
}

TEST_F(AudioSourceTest, PlayStartsFromTheSetPositionAndRestartsOtherwise) {
    source_->SetTime(0.7);
    source_->Play();
    EXPECT_EQ(OnlyVoice()->position, 0.7);
    engine.RunFrames(2, 0.1);
    EXPECT_NEAR(source_->Time(), 0.9, 1e-12);

    source_->Play();  // while playing: from the start
    EXPECT_EQ(source_->Time(), 0.0);
    source_->SetTime(5);  // clamped to the clip
    EXPECT_EQ(source_->Time(), 1.0);
    EXPECT_EQ(OnlyVoice()->position, 1.0) << "a seek reaches the voice";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesAndAnewBackendGetsTheVoice) {
    source_->SetLoop(true);
    source_->Play();
    engine.RunFrames(2, 0.1);

    auto fresh = std::make_unique<SilentAudioBackend>();
    auto* second = fresh.get();
    Audio::SetBackend(std::move(fresh));
    backend_ = second;
    engine.Tick(0.1);
    ASSERT_NE(OnlyVoice(), nullptr) << "the source moved to the new backend";
    EXPECT_NEAR(OnlyVoice()->position, 0.2, 1e-12);

    source_->SetEnabled(false);
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(backend_->VoiceCount(), 0u);
    source_->Play();  // a dormant source cannot play
    EXPECT_FALSE(source_->IsPlaying());

    source_->SetEnabled(true);
    source_->Play();
    EXPECT_EQ(backend_->VoiceCount(), 1u);
    Object::Destroy(source_->GetGameObject());
    engine.Tick(0.1);
    EXPECT_EQ(backend_->VoiceCount(), 0u);
}

}  // namespace
