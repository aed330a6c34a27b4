// The demo scene in the window backend: a tween moves an image, a particle system sprays and a
// sound loops. Two screenshots taken at different times show the image moved and the particles
// drawn. The test starts its own virtual display; a machine without Xvfb skips it, except in CI.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/audio/audio_backend.h"
#include "engine/ui/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fx/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/tests/window_fixture.h"
#include "engine/ui/texture.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/tween/tweener.h"
#include "engine/ui/window/window_renderer.h"

namespace {

using namespace engine;
using namespace engine::ui;
using engine::testing::Env;
using engine::testing::SetOrRestore;

class FxDemoWindowTest : public engine::testing::WindowFixture {
protected:
    void SetUp() override {
        // The device path without a sound card, and no noise on a desktop.
        oldDriver_ = Env("SDL_AUDIODRIVER");
        if (!oldDriver_) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        WindowFixture::SetUp();
    }
    void TearDown() override {
        tween::Tweens::Clear();
        audio::Audio::SetBackend(nullptr);
        WindowFixture::TearDown();
        SetOrRestore("SDL_AUDIODRIVER", oldDriver_);
    }

    std::optional<std::string> oldDriver_;
};

TEST_F(FxDemoWindowTest, TheTweenMovesTheImageParticlesAppearAndTheSoundPlays) {
    auto* root = RectTransform::Create("canvas");
    root->GetGameObject()->AddComponent<Canvas>();
    Box("backdrop", root->GetGameObject(), {0, 0}, {320, 240})
        ->GetGameObject()
        ->AddComponent<Image>()
        ->SetColor({0, 0, 0, 1});

    // A red square slides from the left to the right over one second.
    auto* mover = Box("mover", root->GetGameObject(), {20, 150}, {40, 40});
    mover->GetGameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    tween::DOAnchorPos(mover, {240, 150}, 1.0f)->SetEase(tween::Ease::Linear);

    // White sparks rise from a point near the bottom middle.
    auto* sparks = Box("sparks", root->GetGameObject(), {160, 30}, {0, 0});
    auto* system = sparks->GetGameObject()->AddComponent<fx::ParticleSystem>();
    system->Main().duration = 1;
    system->Main().startLifetime = 2;
    system->Main().startSpeed = fx::MinMaxValue(20, 40);
    system->Main().startSize = 6;
    system->Main().maxParticles = 200;
    system->Shape().arc = 60;
    system->Emission().rateOverTime = 40;
    system->SetUseAutoRandomSeed(false);
    system->SetRandomSeed(7);
    sparks->GetGameObject()->AddComponent<fx::ParticleSystemRenderer>();
    system->Play();

    // A looping tone, through the audio device when one opens.
    audio::Audio::UseDevice();
    auto* speaker = GameObject::Create("speaker")->AddComponent<audio::AudioSource>();
    speaker->SetPlayOnAwake(false);
    speaker->SetClip(audio::AudioClip::LoadPackaged("Audio/demo_tone.wav"));
    speaker->SetLoop(true);
    speaker->Play();

    engine_->RunFrames(6);  // 0.1 s
    const Shot early = Screenshot("fx_demo_early.png");
    engine_->RunFrames(60);  // 1.1 s
    const Shot late = Screenshot("fx_demo_late.png");
    ASSERT_EQ(early.width, 320);
    ASSERT_EQ(late.height, 240);

    EXPECT_EQ(early.At(45, 170), 0xFF0000u) << "the square near its start";
    EXPECT_EQ(late.At(45, 170), 0x000000u) << "it has left";
    EXPECT_EQ(early.At(265, 170), 0x000000u);
    EXPECT_EQ(late.At(265, 170), 0xFF0000u) << "the square at its end";

    // Sparks: lit pixels above the emitter, more of them later, and not in the same places.
    int earlyLit = 0, lateLit = 0, changed = 0;
    for (int y = 30; y < 140; ++y)
        for (int x = 100; x < 220; ++x) {
            earlyLit += early.At(x, y) != 0;
            lateLit += late.At(x, y) != 0;
            changed += early.At(x, y) != late.At(x, y);
        }
    EXPECT_GT(earlyLit, 0);
    EXPECT_GT(lateLit, earlyLit);
    EXPECT_GT(changed, 0);
    EXPECT_GT(system->ParticleCount(), 20);

    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_NEAR(speaker->Time(), std::fmod(66.0 / 60.0, 0.4), 1e-6) << "wrapped twice on the frame clock";
}

}  // namespace
