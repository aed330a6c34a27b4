// The keyed audio manager over its player: switches, the play limit per clip, tokens, music
// workers and fades, all on the manual clock.
#include "ui_kit/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/ui/audio/audio_backend.h"
#include "testing/log_capture.h"

namespace {

using Infrastructure::Audio::AudioManager;
using Infrastructure::Audio::AudioPlayer;
using Infrastructure::Audio::ClipPtr;

constexpr double Frame = 1 / 60.0;

// At 1000 samples a second, 0.5 s becomes 500 samples, which keeps clip lengths exact for the
// frame counts used below.
ClipPtr Clip(const std::string& name, double seconds) {
    const int rate = 1000;
    return std::make_shared<engine::audio::AudioClip>(
        name, 1, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f));
}

// Sends the switch change over the event bus instead of calling the manager, so the tests also
// cover its subscription and its matching of the key.
void Switch(const std::string& key, bool on) {
    Basic::EventBus::GenericEventParam<std::string, bool> change(key, on);
    Basic::EventBus::EventBus::Trigger(Basic::EventBus::EventBusConst::ApplicationSwitchChange, change);
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        engine::audio::Audio::SetBackend(std::make_unique<engine::audio::SilentAudioBackend>());
        AudioManager::ResetForTests();
        AudioPlayer::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        // The keys are full addresses: the relative paths given to Init in InitAndLoad, with
        // AudioSource/local/ in front. A path missing here makes Load report an error.
        clips_ = {{"AudioSource/local/ui/click.wav", Clip("click", 0.5)},
                  {"AudioSource/local/music/home.wav", Clip("home", 10)},
                  {"AudioSource/local/music/level.wav", Clip("level", 10)}};
        // The loader captures this fixture, so the manager must not keep it beyond the test; the
        // destructor resets the manager for that reason.
        manager().SetClipLoader([this](std::string address, auto result) { return Load(address, result); });
    }
    // The body runs before the engine and clips_ are destroyed, so the singletons are reset while
    // what they may refer to still exists.
    ~AudioManagerTest() override {
        AudioManager::ResetForTests();
        AudioPlayer::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        engine::audio::Audio::SetBackend(nullptr);
    }

    // A load that answers a frame later, as the catalogs do.
    engine::Routine Load(std::string address, std::function<void(std::exception_ptr, ClipPtr)> result) {
        ++loads;
        co_yield engine::NextFrame;
        auto it = clips_.find(address);
        if (it == clips_.end())
            result(std::make_exception_ptr(std::runtime_error("missing " + address)), nullptr);
        else
            result(nullptr, it->second);
    }

    AudioManager& manager() { return AudioManager::Instance(); }
    AudioPlayer& player() { return *AudioPlayer::Instance(); }

    // Gives effects a volume of 0.8 and music 0.6, the values later tests expect on the sources.
    // The key "broken" is mapped on purpose to a path that has no clip, so its load fails.
    void InitAndLoad(bool sound = true, bool music = true) {
        manager().Init(sound, "sound_key", 0.8f, music, "music_key", 0.6f,
                       {{"click", "ui/click.wav"},
                        {"home", "music/home.wav"},
                        {"level", "music/level.wav"},
                        {"broken", "none.wav"}});
        bool done = false;
        manager().LoadResidentResources({"click", "home", "level"}, [&done] { done = true; });
        // One frame is enough for all three clips, since their loads wait side by side and not one
        // after another.
        engine.Tick(Frame);
        ASSERT_TRUE(done);
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::map<std::string, ClipPtr> clips_;
    int loads = 0;
};

// Completion means that no key is still pending, not that each one has a clip. Of the three keys
// in the second call, "click" is already loaded and "unknown" has no path, so only "broken" starts
// a load and the count goes from 3 to 4. An empty list completes within the call, without a frame.
TEST_F(AudioManagerTest, LoadsCountUnmappedLoadedAndFailedKeysAsFinished) {
    InitAndLoad();
    EXPECT_EQ(loads, 3);
    bool done = false;
    manager().LoadCorePlayResources({"click", "unknown", "broken"}, [&done] { done = true; });
    EXPECT_FALSE(done) << "the broken key's load is still running";
    engine.Tick(Frame);
    EXPECT_TRUE(done);
    EXPECT_EQ(loads, 4) << "a loaded key and an unmapped one load nothing";
    EXPECT_EQ(manager().Clip("broken"), nullptr);
    bool empty = false;
    manager().LoadResidentResources({}, [&empty] { empty = true; });
    EXPECT_TRUE(empty);
}

// Four plays of a clip may overlap. The fifth stops the one with token 1, so the list then starts
// at token 2 and ends with the same worker object, now carrying token 5.
TEST_F(AudioManagerTest, AFifthPlayOfOneClipCutsOffTheOldest) {
    InitAndLoad();
    std::vector<int> tokens;
    for (int i = 0; i < 4; ++i) tokens.push_back(player().PlayAudio(manager().Clip("click"), false, 1));
    // Taken before the fifth play, because that play removes this worker from the front of the
    // list.
    auto oldest = player().Playing("click").front();
    tokens.push_back(player().PlayAudio(manager().Clip("click"), false, 1));
    EXPECT_EQ(tokens, (std::vector<int>{1, 2, 3, 4, 5}));
    const auto playing = player().Playing("click");
    ASSERT_EQ(playing.size(), 4u);
    EXPECT_EQ(playing.front()->Token(), 2);
    EXPECT_EQ(playing.back(), oldest) << "the cut-off worker is reused for the fifth play";
    EXPECT_EQ(player().WorkerCount(), 4);
}

TEST_F(AudioManagerTest, AOneShotReturnsItsWorkerAFrameAfterItsLength) {
    InitAndLoad();
    manager().PlayWithKey("click", false);
    ASSERT_TRUE(player().IsPlayAudio(manager().Clip("click")));
    EXPECT_FLOAT_EQ(player().Playing("click").front()->Source()->Volume(), 0.8f);
    // At 60 frames a second, 30 frames cover the 0.5 s clip; the two ticks after them leave time
    // for the worker to be returned. The second play then finds it free, so the worker count stays
    // at 1.
    engine.RunFrames(30, Frame);  // 0.5 s
    engine.Tick(Frame);
    engine.Tick(Frame);
    EXPECT_FALSE(player().IsPlayAudio(manager().Clip("click")));
    manager().PlayWithKey("click", false);
    EXPECT_EQ(player().WorkerCount(), 1);
}

// The token after 2147483646 is 0, so 2147483647, the largest 32-bit int, is never handed out and
// the counter cannot overflow. Zero is therefore a real token: stopping it ends one of the three
// plays and leaves two. They are started looping so that none ends by itself.
TEST_F(AudioManagerTest, TokensWrapBeforeTheLargestInteger) {
    InitAndLoad();
    player().SetLastTokenForTests(2147483645);
    EXPECT_EQ(player().PlayAudio(manager().Clip("click"), true, 1), 2147483646);
    EXPECT_EQ(player().PlayAudio(manager().Clip("click"), true, 1), 0);
    EXPECT_EQ(player().PlayAudio(manager().Clip("click"), true, 1), 1);
    player().StopAudio(0);
    EXPECT_EQ(player().Playing("click").size(), 2u);
    player().StopAudio(12345);  // nobody holds it
    // The overload that takes a clip ends the remaining plays of it, whatever their tokens.
    player().StopAudio(manager().Clip("click"));
    EXPECT_FALSE(player().IsPlayAudio(manager().Clip("click")));
}

// Switching sound off mutes running effects without stopping them, while new plays are refused, so
// the list stays at one. Switching it on again sets the same worker's volume to 1. A change for an
// unrelated key must leave the sound switch alone.
TEST_F(AudioManagerTest, SoundOffSilencesWhatPlaysAndStartsNothingNew) {
    InitAndLoad();
    manager().PlayWithKey("click", false);
    auto* worker = player().Playing("click").front();
    Switch("sound_key", false);
    EXPECT_FALSE(manager().IsPlayerSoundOn());
    EXPECT_EQ(worker->Source()->Volume(), 0);
    EXPECT_TRUE(worker->Source()->IsPlaying()) << "it keeps playing, silently";
    manager().PlayWithKey("click", false);
    EXPECT_EQ(player().Playing("click").size(), 1u);
    Switch("sound_key", true);
    EXPECT_EQ(worker->Source()->Volume(), 1);
    Switch("other_key", false);
    EXPECT_TRUE(manager().IsPlayerSoundOn());
}

// Two music keys can play at once, each with its own worker, but only the last one started is
// recorded. Switching music off removes both workers, and switching it on brings back "level"
// alone, looping at the music volume of 0.6.
TEST_F(AudioManagerTest, MusicOffStopsAllMusicAndOnReplaysTheLastKeyFromTheStart) {
    InitAndLoad();
    manager().PlayWithKey("home", true);
    manager().PlayWithKey("level", true);
    // A second of playback moves the position away from zero, so the later check of Time tells a
    // restart from a resume.
    engine.RunFrames(60, Frame);
    Switch("music_key", false);
    EXPECT_EQ(player().BgmWorker("home"), nullptr);
    EXPECT_EQ(player().BgmWorker("level"), nullptr);
    manager().PlayWithKey("home", true);
    EXPECT_EQ(player().BgmWorker("home"), nullptr) << "music is off";
    EXPECT_EQ(manager().BgmName(), "level") << "a refused play keeps the recorded key";
    Switch("music_key", true);
    auto* level = player().BgmWorker("level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Source()->IsPlaying());
    EXPECT_TRUE(level->Source()->Loop());
    EXPECT_EQ(level->Source()->Time(), 0);
    EXPECT_FLOAT_EQ(level->Source()->Volume(), 0.6f);
}

// LoadBGM records its key even though music is off and nothing starts; the switch then plays that
// key. The null callback shows that a caller need not wait for the load.
TEST_F(AudioManagerTest, ALoadedMusicKeyRecordedWhileMusicIsOffPlaysWhenItIsSwitchedOn) {
    InitAndLoad(true, false);
    manager().LoadBGM("home", nullptr);
    EXPECT_EQ(player().BgmWorker("home"), nullptr);
    Switch("music_key", true);
    ASSERT_NE(player().BgmWorker("home"), nullptr);
    EXPECT_TRUE(player().BgmWorker("home")->Source()->IsPlaying());
}

// Without a key, pause and resume apply to the recorded music, here "home". "level" is loaded but
// was never played, so pausing it finds no worker and must not disturb which music ResumeBgm
// picks. Stopping, unlike pausing, gives the worker up.
TEST_F(AudioManagerTest, PauseAndResumeActOnTheCurrentMusicOnly) {
    InitAndLoad();
    manager().PlayWithKey("home", true);
    auto* home = player().BgmWorker("home");
    manager().PauseBgm();
    EXPECT_TRUE(home->Source()->IsPaused());
    manager().PauseBgm("level");  // no worker: left alone
    manager().ResumeBgm();
    EXPECT_TRUE(home->Source()->IsPlaying());
    manager().StopBGM("home");
    EXPECT_EQ(player().BgmWorker("home"), nullptr);
}

TEST_F(AudioManagerTest, AFadeWaitsItsDelayThenRunsOnTheClock) {
    InitAndLoad();
    manager().PlayWithKey("home", true);
    auto* home = player().BgmWorker("home");
    bool finished = false;
    // Fades from 0 to 1 over 1 s after a delay of 0.5 s. The starting volume is applied at once,
    // before the delay has passed.
    manager().AudioGradientChange("home", 0, 1, 1.0f, 0.5f, [&finished] { finished = true; });
    EXPECT_EQ(home->Source()->Volume(), 0);
    engine.RunFrames(24, Frame);  // 0.4 s: still in the delay
    EXPECT_EQ(home->Source()->Volume(), 0);
    // 24 and 36 frames make 1 s, which is 0.5 s into the fade. The bounds are wide so that the
    // test does not depend on the exact frame or the shape of the curve.
    engine.RunFrames(36, Frame);  // half way through the fade
    EXPECT_GT(home->Source()->Volume(), 0.2f);
    EXPECT_LT(home->Source()->Volume(), 0.9f);
    EXPECT_FALSE(finished);
    // Now 2 s have passed and the fade ended at 1.5 s, so the volume must be exactly at its target
    // and the callback must have run.
    engine.RunFrames(60, Frame);
    EXPECT_FLOAT_EQ(home->Source()->Volume(), 1);
    EXPECT_TRUE(finished);
}

// Clearing isAudioOn on the player blocks effects and music alike, whatever the manager's own
// switches say. A direct play reports this through its return value, while the manager simply
// creates no worker.
TEST_F(AudioManagerTest, NothingPlaysWhileTheAudioIsOff) {
    InitAndLoad();
    player().isAudioOn = false;
    EXPECT_EQ(player().PlayAudio(manager().Clip("click"), false, 1), AudioPlayer::AudioPlayerNotPlayed);
    manager().PlayWithKey("home", true);
    EXPECT_EQ(player().BgmWorker("home"), nullptr);
    // This key was not given to Init, so the call has no clip to play and only has to return
    // quietly.
    manager().PlayWithKey("never_loaded", false);
    EXPECT_EQ(player().PlayAudio(nullptr, false, 1), AudioPlayer::AudioPlayerNotPlayed);
}

}  // namespace
