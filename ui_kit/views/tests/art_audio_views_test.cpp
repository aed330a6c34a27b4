// The sound and music views against a recording audio service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "ui_kit/audio/i_art_audio_service.h"
#include "ui_kit/views/art_audio_view_components.h"
#include "ui_kit/views/art_music_view.h"
#include "ui_kit/views/art_sound_view.h"

namespace {

using ArtAudio::IArtAudioService;

// Notes each call as one line.
class RecordingAudio final : public IArtAudioService {
public:
    // Calls in the order they arrive; the tests compare whole lines, so the wording built below is
    // part of what they expect.
    std::vector<std::string> calls;

    IArtAudioService& Use(const std::string&, const std::string&) override { return *this; }
    IArtAudioService& Play(const std::string& src, const std::string& key, bool loop, float volume,
                           float time) override {
        // For example "play wind as wind looping at 0.5 from 0": source, key, loop flag, volume
        // and start time.
        calls.push_back("play " + src + " as " + key + (loop ? " looping" : "") + " at " + Number(volume) +
                        " from " + Number(time));
        return *this;
    }
    // The overloads taking a clip note nothing, so a view that used one would show up as a line
    // absent from the calls.
    IArtAudioService& Play(ArtAudio::AudioClipPtr, const std::string&, bool, float, float) override {
        return *this;
    }
    engine::Routine Wait(std::string) override { return {}; }
    IArtAudioService& Stop(const std::string& key) override {
        calls.push_back("stop " + key);
        return *this;
    }
    IArtAudioService& Pause(const std::string&) override { return *this; }
    IArtAudioService& Resume(const std::string&) override { return *this; }
    IArtAudioService& Sound(const std::string& src, float volume,
                            const std::optional<std::string>& key) override {
        // The key is added only when one is given, so the views' plain sounds end at the volume.
        calls.push_back("sound " + src + " at " + Number(volume) + (key ? " as " + *key : ""));
        return *this;
    }
    IArtAudioService& Sound(ArtAudio::AudioClipPtr, float, const std::optional<std::string>&) override {
        return *this;
    }
    IArtAudioService& Music(const std::string&, float) override { return *this; }
    IArtAudioService& Vibration(ArtAudio::ArtVibrationType type) override {
        // Every type other than Heavy is noted as light.
        calls.push_back(type == ArtAudio::ArtVibrationType::Heavy ? "heavy" : "light");
        return *this;
    }
    bool IsPlay(const std::string&) const override { return false; }
    engine::Routine Get(std::string,
                        std::function<void(ArtAudio::AudioClipPtr, std::exception_ptr)>) override {
        return {};
    }

private:
    static std::string Number(float v) {
        // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and is cut to "0.5".
        // For 1 the zeros go first, leaving "1.", and then the point. Trimming stops at the point,
        // so the zeros of a whole number such as 10 survive.
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

class ArtAudioViewsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the recorder already exists when it becomes
    // the shared service.
    ArtAudioViewsTest() { IArtAudioService::Instance = audio; }
    ~ArtAudioViewsTest() override {
        // This runs before the members are destroyed, so the service is already unset when the
        // engine goes.
        IArtAudioService::Instance = nullptr;
        // The registry outlives a single test, so what one test registered is cleared before the
        // next.
        engine::view::ComponentRegistry::ResetForTests();
    }

    engine::Engine engine;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

TEST_F(ArtAudioViewsTest, ASoundViewPlaysItsSoundAndItsVibrationWhenSet) {
    auto* view = engine::GameObject::Create("sound")->AddComponent<ArtCore::ArtSoundView>();
    view->volume = 0.5f;
    view->vibrationType = ArtAudio::ArtVibrationType::Heavy;
    view->OnButtonClick();
    view->vibration = false;
    view->OnPlay("pop");
    // The first click gives two lines, sound then vibration; the second gives only its sound
    // because vibration was switched off in between.
    EXPECT_EQ(audio->calls,
              (std::vector<std::string>{"sound button_click at 0.5", "heavy", "sound pop at 0.5"}));

    // The fixture still holds its own pointer to the recorder, so the calls can be read after the
    // service is unset.
    IArtAudioService::Instance = nullptr;
    view->OnPlay("pop");
    EXPECT_EQ(audio->calls.size(), 3u) << "without a service nothing happens";
}

TEST_F(ArtAudioViewsTest, AMusicViewLoopsItsItemsWhileShown) {
    auto* object = engine::GameObject::Create("ambience");
    // Switched off before the view is added, so the items are in place by the time it is first
    // enabled.
    object->SetActive(false);
    auto* view = object->AddComponent<ArtCore::ArtMusicView>();
    // The entry with an empty source must be skipped: neither a play nor a stop for it is expected
    // below.
    view->items = {{"wind", 0.5f}, {"", 1}, {"birds", 1}};
    object->SetActive(true);
    engine.RunFrames(2);  // the start after the first enable plays nothing more
    object->SetActive(false);
    object->SetActive(true);
    // Three rounds: both items start on the first enable, both stop on hiding, and both start
    // again on the second enable.
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"play wind as wind looping at 0.5 from 0",
                                                      "play birds as birds looping at 1 from 0", "stop wind",
                                                      "stop birds", "play wind as wind looping at 0.5 from 0",
                                                      "play birds as birds looping at 1 from 0"}));
    EXPECT_TRUE(view->Playing());
    audio->calls.clear();
    // Destroying a shown view must stop its music too. The list was cleared just before, so the
    // first line can only come from the destruction.
    engine::Object::Destroy(object);
    engine.RunFrames(1);
    EXPECT_EQ(audio->calls.front(), "stop wind");
}

TEST_F(ArtAudioViewsTest, ViewAssetsCarryBothViewsWithTheirFields) {
    // The types must be registered before the asset is parsed, since the JSON refers to them by
    // name.
    ArtCore::RegisterArtAudioViews();
    auto* view = engine::view::ViewAsset::Parse(
                     R"({"format": 1, "root": {"name": "V", "components": [
                         {"type": "ArtSoundView", "fields": {"volume": 0.3, "vibration": false, "vibrationType": 1}},
                         {"type": "ArtMusicView", "fields": {"items": [{"src": "wind", "volume": 0.5}, {"src": "rain"}]}}]}})",
                     "V.view")
                     ->Instantiate(nullptr);
    auto* sound = view->GetComponent<ArtCore::ArtSoundView>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->volume, 0.3f);
    EXPECT_FALSE(sound->vibration);
    // The asset gives the vibration type as a number, and 1 is read as Heavy.
    EXPECT_EQ(sound->vibrationType, ArtAudio::ArtVibrationType::Heavy);
    engine.RunFrames(1);
    // "rain" has no volume in the asset and plays at 1, the default for an item.
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"play wind as wind looping at 0.5 from 0",
                                                      "play rain as rain looping at 1 from 0"}));
}

}  // namespace
