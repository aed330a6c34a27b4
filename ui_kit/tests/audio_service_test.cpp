// The audio service over a recording backend: play keys, the clip cache, the music item and its
// resume position under the music switch, readiness and haptic feedback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/storage/storage_service.h"
#include "engine/game_object.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_kit/audio/art_audio_service.h"
#include "ui_kit/tests/audio_fixture.h"

namespace {

using ArtAudio::ArtAudioService;
using ArtAudio::ArtVibrationType;
using ArtAudio::IArtAudioService;
using audiotest::AudioTest;
using engine::audio::AudioEvent;

// An empty component. The tests add it to an object only to have something on which StartRoutine
// can run a coroutine.
struct Host : engine::Behaviour {};

// The inherited fixture supplies the recording backend, the asset and haptics recorders and the
// switch helpers. Each test starts with a new service built with false, so it answers at once. The
// one test of storage mode builds its own service with true.
class AudioServiceTest : public AudioTest {
protected:
    std::shared_ptr<ArtAudioService> audio = std::make_shared<ArtAudioService>(false);

    // The voice playing a clip now, or null.
    const engine::audio::Voice* Playing(const std::string& clip) const {
        // The recorded starts are walked oldest first, and the backend is asked for each matching
        // voice by its id. A start whose voice has ended finds nothing and is passed over, so
        // having been started once does not count as playing.
        for (const auto& start : backend->Starts())
            if (start.voice.clip && start.voice.clip->Name() == clip)
                if (const auto* live = backend->Find(start.id)) return live;
        return nullptr;
    }
};

TEST_F(AudioServiceTest, SoundsFollowTheSoundSwitchAndItsVolumeAndKeysDecideWhatOverlaps) {
    // The switch goes off before the request, and two frames pass so that a wrongly started load
    // or voice would have time to show.
    SwitchSound(false);
    audio->Sound("click", 1, std::nullopt);
    Frames(2);
    EXPECT_TRUE(backend->Events().empty());
    EXPECT_TRUE(assets->loads.empty()) << "a sound that is off is not even loaded";

    SwitchSound(true);
    // Both requests are made in the same frame, before the clip can arrive, so the second one
    // meets a load already under way.
    audio->Sound("click", 0.6f, std::nullopt).Sound("click", 1, std::nullopt);
    Frames(1);
    EXPECT_EQ(assets->loads["click"], 1) << "two requests while loading share one load";
    ASSERT_EQ(backend->Starts().size(), 2u);
    EXPECT_FLOAT_EQ(backend->Starts()[0].voice.volume, 0.3f) << "0.6 x the sound volume 0.5";
    EXPECT_FALSE(backend->Starts()[0].voice.loop);
    EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"click", "click"}))
        << "unkeyed sounds overlap";

    // Two unkeyed voices are still playing. The first "tap" makes three, and the second takes the
    // place of the first, so the count stays at 3 instead of reaching 4.
    audio->Sound("click", 1, std::string("tap")).Sound("click", 1, std::string("tap"));
    EXPECT_EQ(backend->PlayingClips().size(), 3u) << "a cached clip plays at once; the same key replaces";
    EXPECT_TRUE(audio->IsPlay("tap"));

    // The one-shots end with their clip and free their keys.
    Seconds(0.6);
    EXPECT_TRUE(backend->PlayingClips().empty());
    EXPECT_FALSE(audio->IsPlay("tap"));
}

TEST_F(AudioServiceTest, MusicSwitchedOffKeepsItsPlaceAndComesBackThere) {
    SwitchMusic(false);
    audio->Music("home", 0.5f);
    Frames(2);
    EXPECT_EQ(Playing("home"), nullptr);
    // The item is kept although nothing plays: the switch silences the music but does not discard
    // the request.
    ASSERT_TRUE(audio->CurrentMusic());
    EXPECT_FLOAT_EQ(audio->CurrentMusic()->Volume, 0.4f) << "0.5 x the music volume 0.8, fixed when asked";

    // The settings are replaced as a whole, so the lambda starts from the current ones and changes
    // two fields. If the volume were worked out at the start of play, the voice below would have
    // 0.5 x 1 = 0.5 and not the 0.4 fixed earlier.
    Settings([] {
        auto s = Current();
        s.Music = true;
        s.MusicVolume = 1;  // later volume changes apply to later requests only
        return s;
    }());
    Frames(2);
    const auto* voice = Playing("home");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->loop);
    EXPECT_FLOAT_EQ(voice->volume, 0.4f);

    Seconds(12.5);
    // The position is read while the voice is still live, because the switch below ends it. It is
    // then compared with the time saved in the music item and with the position of the next start.
    const double at = audio->Source(IArtAudioService::KeyMusic)->Time();
    SwitchMusic(false);
    EXPECT_EQ(Playing("home"), nullptr);
    EXPECT_FALSE(audio->IsPlay(IArtAudioService::KeyMusic));
    EXPECT_NEAR(audio->CurrentMusic()->Time, at, 1e-4);
    SwitchMusic(true);
    EXPECT_NE(Playing("home"), nullptr) << "the clip is cached: it plays at once";
    EXPECT_NEAR(backend->Starts().back().voice.position, at, 1e-4) << "resumed where it was stopped";

    // Stop is the opposite case to the switch: it drops the item itself. The switch is on at this
    // point, so it has to go off and on again to show that nothing is left to resume.
    audio->Stop(IArtAudioService::KeyMusic);
    SwitchMusic(false);
    SwitchMusic(true);
    Frames(1);
    EXPECT_EQ(Playing("home"), nullptr) << "a stopped music item is forgotten";
}

TEST_F(AudioServiceTest, AKeyStoppedOrFailedWhileItsClipLoadsStaysSilentAndIsFree) {
    // The key is taken at the moment of the request, so IsPlay is already true while the clip is
    // still loading and no frame has run.
    audio->Play("level", "bg", true, 1, 0);
    EXPECT_TRUE(audio->IsPlay("bg"));
    audio->Stop("bg");
    // These frames let the load come to its end. The clip that arrives must find its key gone and
    // start no voice.
    Frames(2);
    EXPECT_TRUE(backend->Starts().empty());
    EXPECT_FALSE(audio->IsPlay("bg"));

    // A clip that does not load ends the key's wait and leaves no key behind.
    audio->Play("missing", "broken", false, 1, 0);
    bool waited = false;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // The lambda captures nothing and takes its pointers as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda object, which is gone before
    // the routine resumes.
    host->StartRoutine([](IArtAudioService* a, bool* done) -> engine::Routine {
        engine::Routine wait = a->Wait("broken");
        co_yield std::move(wait);
        *done = true;
    }(audio.get(), &waited));
    Frames(3);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(audio->IsPlay("broken"));
    // A failed address is not cached: it is tried again.
    audio->Play("missing", "broken", false, 1, 0);
    Frames(2);
    EXPECT_EQ(assets->loads["missing"], 2);

    // A key asked again while a failing load was on its way keeps the later request.
    audio->Play("missing", "k", false, 1, 0).Play("pop", "k", false, 1, 0);
    Frames(2);
    EXPECT_TRUE(audio->IsPlay("k"));
    // Both requests used the key "k". The end of the failed load must not clear the key, since by
    // then it belongs to "pop".
    EXPECT_NE(Playing("pop"), nullptr);

    // Channel operations on keys that never played do nothing.
    audio->Pause("none").Resume("none").Stop("none");
    EXPECT_FALSE(audio->IsPlay("none"));
}

TEST_F(AudioServiceTest, NamesStandForAddressesAndGetAnswersFromTheCache) {
    // Use ties the name "tap" to the address "click" and also starts the load, which is why one
    // load is counted before anything has been played.
    audio->Use("tap", "click");
    Frames(1);
    EXPECT_EQ(assets->loads["click"], 1);
    audio->Play("tap", "k", false, 1, 0);
    EXPECT_NE(Playing("click"), nullptr) << "registered by Use and already loaded";

    int answers = 0;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // No frame runs between this call and the check of the count, so the answer has to come while
    // the routine is being started.
    host->StartRoutine(audio->Get("click", [&answers](ArtAudio::AudioClipPtr clip, std::exception_ptr error) {
        ++answers;
        EXPECT_NE(clip, nullptr);
        EXPECT_EQ(error, nullptr);
    }));
    EXPECT_EQ(answers, 1) << "a cached clip answers in the first step";
    EXPECT_EQ(assets->loads["click"], 1);
}

TEST_F(AudioServiceTest, VibrationPlaysTheConfiguredPatternWhileItIsOn) {
    // The amplitude is compared only for rows where emphasis is true; the other rows are compared
    // by preset number.
    struct Case {
        int pattern;
        bool emphasis;
        float amplitude;
        bool played;
    };
    // The rows lie around the borders of the accepted numbers: -1 and 4 come out as presets, 9 and
    // 10 as emphasis events with amplitudes of their own, while -2 and 11 play nothing.
    const Case cases[] = {{4, false, 0, true},     {-1, false, 0, true},  {9, true, 0.45f, true},
                          {10, true, 0.22f, true}, {11, false, 0, false}, {-2, false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern));
        haptics->Clear();
        auto settings = Current();
        settings.HeavyVibrationType = c.pattern;
        settings.LightVibrationType = 0;
        Settings(settings);
        audio->Vibration(ArtVibrationType::Heavy);
        ASSERT_EQ(haptics->Played().size(), c.played ? 1u : 0u);
        if (!c.played) continue;
        const auto& played = haptics->Played().front();
        EXPECT_EQ(played.kind == engine::HapticEvent::Kind::Emphasis, c.emphasis);
        if (c.emphasis) {
            EXPECT_FLOAT_EQ(played.amplitude, c.amplitude);
            EXPECT_FLOAT_EQ(played.frequency, 0.95f);
        } else {
            EXPECT_EQ(played.preset, c.pattern);
        }
    }
    // Light feedback reads its own setting, which each row above left at 0, so preset 0 is
    // expected here.
    haptics->Clear();
    audio->Vibration(ArtVibrationType::Light);
    ASSERT_EQ(haptics->Played().size(), 1u);
    EXPECT_EQ(haptics->Played().front().preset, 0);
    auto settings = Current();
    settings.Vibration = false;
    Settings(settings);
    audio->Vibration(ArtVibrationType::Heavy);
    EXPECT_EQ(haptics->Played().size(), 1u);
}

TEST_F(AudioServiceTest, InStorageModeRequestsWaitForTheStoredSettingsAndRunInOrder) {
    // Declared before the store and the service, so the folder is removed after both of them.
    corvane::testing::TempDir temp{"audio-storage"};
    auto store = std::make_shared<Logic::Storage::StorageService>((temp.Path() / "B").string(), nullptr);
    // The store has to be reachable under its prefix before the service in storage mode is built,
    // because that service reads its settings from there.
    Logic::Pb::IBoot::GetInstance()->Use("storage://", store);
    // With the settings taken out of the tree, whatever Current returns further down must have
    // been put there by the new service.
    ArtAudio::Gen::App::Instance()->Data()->Remove({"audioSettings"});

    auto stored = std::make_shared<ArtAudioService>(true);
    EXPECT_FALSE(stored->IsReady());
    // Both requests come while the service is not ready. They are held, and once it is ready they
    // run in the order they were made.
    stored->Music("home", 1).Sound("click", 1, std::nullopt);
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [&] { return stored->IsReady(); }, 5000));
    Frames(2);
    const auto settings = Current();
    EXPECT_TRUE(settings.Sound);
    EXPECT_TRUE(settings.Music);
    EXPECT_EQ(settings.HeavyVibrationType, 4) << "the defaults went into the tree";
    ASSERT_EQ(backend->Starts().size(), 2u);
    EXPECT_EQ(backend->Starts()[0].voice.clip->Name(), "home") << "in the order they were asked";
    EXPECT_FLOAT_EQ(backend->Starts()[0].voice.volume, 1.0f);
    EXPECT_EQ(backend->Starts()[1].voice.clip->Name(), "click");
    // The store's queued writes end, and the store goes, before its folder does.
    bool flushed = false;
    // The statement changes nothing. It only marks a place in the store's queue: when its callback
    // runs, the writes queued earlier are done.
    Logic::Pb::IBoot::GetInstance()->Post(
        store->Send(store->NewContext("flush"), "/table/exec",
                    Logic::Object(Logic::Dictionary{{"sql", "SELECT 1"}, {"args", Logic::List{}}}),
                    [&flushed](const Logic::Object&, std::exception_ptr) { flushed = true; }));
    ASSERT_TRUE(corvane::testing::PumpFrames(engine, [&] { return flushed; }));
    // The order matters: first the service that uses the store, then the boot it was registered
    // with, then the test's own reference.
    stored.reset();
    Logic::Boot::ResetForTests();
    store.reset();
}

TEST_F(AudioServiceTest, AnObjectOutsideEveryViewGetsTheGlobalService) {
    // The new object has no parent and so no view above it, which makes the lookup fall back to
    // this global instance.
    IArtAudioService::Instance = audio;
    auto* object = engine::GameObject::Create("plain");
    EXPECT_EQ(IArtAudioService::Get(object), audio.get());
}

}  // namespace
