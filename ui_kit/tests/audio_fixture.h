/*
 * Builds a complete audio environment around a test and dismantles it afterwards, so tests can
 * drive audio by stepping frames and then read the recording backend, the haptics or the load
 * counts. The constructor resets the global services, boots, installs the doubles and writes a
 * first settings record without notice; the destructor undoes this roughly in reverse. A clip
 * request passes through ClipAssets, which picks the answer at once but delivers it only after the
 * engine has run a frame. Later settings changes go through the shared tree with a notice, which
 * is how listeners learn of them.
 */
#pragma once
// The audio service's world in tests: a fresh engine and boot, a recording audio backend and
// scripted haptics, an asset service that hands out generated clips a frame after they are asked
// for (counting loads, failing unknown addresses), and the settings record in the shared tree.
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/platform/coroutine_util.h"
#include "engine/engine.h"
#include "engine/platform/haptics.h"
#include "engine/ui/audio/audio_backend.h"
#include "engine/ui/audio/audio_clip.h"
#include "testing/log_capture.h"
#include "ui_binding/app.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_kit/audio/art_audio_app.h"
#include "ui_kit/audio/art_audio_service.h"

namespace audiotest {

constexpr double Frame = 1 / 60.0;

// Mono at 1000 Hz, so lengths are exact.
inline std::shared_ptr<engine::audio::AudioClip> Clip(const std::string& name, double seconds) {
    // The sample count is the length times the rate, cut to a whole number: 0.25 s gives 250
    // samples. The samples are a constant 0.1.
    return std::make_shared<engine::audio::AudioClip>(
        name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}

class ClipAssets final : public ArtCore::IArtAssetsService {
public:
    std::map<std::string, std::shared_ptr<engine::audio::AudioClip>> clips;
    std::map<std::string, int> loads;

    bool IsSupport(const ArtCore::ArtAssetType&, const std::string&) override { return true; }
    bool Has(const ArtCore::ArtAssetType&, const std::string& key) override { return clips.contains(key); }
    engine::Routine Get(const ArtCore::ArtAssetType&, Context, std::string key, Progress, AssetResult result,
                        engine::GameObject*) override {
        // Get is a plain function, not a coroutine, so the count and the lookup happen at the
        // call. Unknown keys are counted too, and editing clips afterwards does not change an
        // answer already on its way.
        ++loads[key];
        auto found = clips.find(key);
        return Answer(found == clips.end() ? nullptr : found->second, key, std::move(result));
    }
    engine::Routine Load(const ArtCore::ArtAssetType&, Context, std::string, Progress,
                         LoadResult result) override {
        // Answers null before returning, unlike Get, and hands back an empty routine.
        if (result) result(nullptr);
        return {};
    }

private:
    // Takes its arguments by value because the coroutine outlives the call to Get; references
    // would dangle after the yield.
    static engine::Routine Answer(std::shared_ptr<engine::audio::AudioClip> clip, std::string key,
                                  AssetResult result) {
        co_yield engine::NextFrame;
        if (!result) co_return;
        if (clip)
            result(ArtCore::ArtAsset(clip), nullptr);
        else
            result(nullptr, std::make_exception_ptr(std::runtime_error("no clip at " + key)));
    }
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        Logic::Ui::App::ResetForTests();
        Logic::Boot::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
        Logic::Boot::OnInit();
        auto recording = std::make_unique<engine::audio::RecordingAudioBackend>();
        // The raw pointer must be taken before the move below empties the unique_ptr. Tests read
        // through it while the backend stays installed.
        backend = recording.get();
        engine::audio::Audio::SetBackend(std::move(recording));
        engine::Haptics::SetService(haptics);
        ArtCore::IArtAssetsService::Instance(assets);
        assets->clips = {{"click", Clip("click", 0.5)},
                         {"pop", Clip("pop", 0.25)},
                         {"home", Clip("home", 10)},
                         {"level", Clip("level", 10)}};
        ArtAudio::AudioSettings settings;
        settings.SoundVolume = 0.5f;
        settings.MusicVolume = 0.8f;
        Settings(settings, false);
    }
    // Runs while the members are still alive, so the globals let go of the haptics and assets
    // before the fixture drops its own references.
    ~AudioTest() override {
        ArtAudio::IArtAudioService::Instance = nullptr;
        ArtCore::IArtAssetsService::Instance(nullptr);
        engine::Haptics::SetService(nullptr);
        engine::audio::Audio::SetBackend(nullptr);
        QxFramework::CoroutineUtil::ResetForTests();
        Logic::Boot::ResetForTests();
        Logic::Ui::App::ResetForTests();
    }

    // Writes the record, telling the tree's observers when `notify`.
    static void Settings(const ArtAudio::AudioSettings& settings, bool notify = true) {
        auto tree = ArtAudio::Gen::App::Instance()->Data();
        const auto& key = ArtAudio::Def::AppScheme::Instance().audioSettings;
        auto record = Logic::Object::Make<ArtAudio::AudioSettings>(settings);
        if (notify)
            key.Set(nullptr, *tree, record);
        else
            key.Set(*tree, record);
    }
    static ArtAudio::AudioSettings Current() {
        return ArtAudio::Def::AppScheme::Instance().audioSettings.As(*ArtAudio::Gen::App::Instance()->Data());
    }
    // Starts from the current record so that the volumes and the sound switch survive the write.
    static void SwitchMusic(bool on) {
        auto settings = Current();
        settings.Music = on;
        Settings(settings);
    }
    static void SwitchSound(bool on) {
        auto settings = Current();
        settings.Sound = on;
        Settings(settings);
    }
    void Frames(int count) { engine.RunFrames(count, Frame); }
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses no
    // frame: 0.5 s gives 30 frames, while 0.005 s gives none.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Frame + 0.5)); }

    // Declared before the engine, so it is destroyed after it and still captures what the engine
    // logs while shutting down.
    corvane::testing::LogCapture log;
    engine::Engine engine;
    engine::audio::RecordingAudioBackend* backend = nullptr;
    std::shared_ptr<engine::ScriptedHapticsService> haptics =
        std::make_shared<engine::ScriptedHapticsService>();
    std::shared_ptr<ClipAssets> assets = std::make_shared<ClipAssets>();
};

}  // namespace audiotest
