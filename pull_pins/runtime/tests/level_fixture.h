/*
 * Puts recording doubles in place of the process-wide act and audio services for the length of one
 * test, and owns the engine that the test steps by hand. Level code reaches the recorders through
 * the static service instances, so a test runs frames first and then reads what their vectors have
 * gathered. The fixture's constructor installs this shared state and its destructor takes it down,
 * so event bus contents do not pass from one test to the next. The level root is created inactive:
 * a test fills it, sets the fields, and then activates it.
 */
#pragma once
// What the level runtime's tests share: a fresh engine, recorders for the acts, the sounds and
// the scene view's actions, and small levels built of a few objects.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/time.h"
#include "engine/ui/tween/tween.h"
#include "pull_pins/runtime/pull_pins_audio.h"
#include "pull_pins/runtime/pull_pins_game.h"
#include "testing/log_capture.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_prefab.h"
#include "ui_kit/audio/i_art_audio_service.h"

namespace ArtPullPins::Raw::testing {

// Keeps only the act types, in call order, so a test can compare the whole vector. The
// using-declaration keeps any other Act overloads of the base callable; the override would hide
// them.
class ActRecorder final : public ArtCore::IArtActService {
public:
    using IArtActService::Act;
    void Act(const ArtCore::ContextPtr&, ArtCore::ActType actType, const Logic::Object&,
             const ArtCore::ActSource&) override {
        acts.push_back(actType);
    }
    // Both On overloads return null, so code that subscribes here gets no observer.
    std::shared_ptr<ArtCore::IArtActObserver> On(const std::vector<ArtCore::ActType>&) override {
        return nullptr;
    }
    std::shared_ptr<ArtCore::IArtActObserver> On() override { return nullptr; }
    std::vector<ArtCore::ActType> acts;
};

// Every music and sound asked for, as "music <key>" or "sound <key>".
class AudioRecorder final : public ArtAudio::IArtAudioService {
public:
    // Registrations go to `used`, apart from `played`, so they never mix with the playback a test
    // compares.
    IArtAudioService& Use(const std::string& name, const std::string& uri) override {
        used.push_back(name + " " + uri);
        return *this;
    }
    IArtAudioService& Play(const std::string&, const std::string&, bool, float, float) override {
        return *this;
    }
    IArtAudioService& Play(ArtAudio::AudioClipPtr, const std::string&, bool, float, float) override {
        return *this;
    }
    // Finishes without waiting for any playback.
    engine::Routine Wait(std::string) override { co_return; }
    IArtAudioService& Stop(const std::string&) override { return *this; }
    IArtAudioService& Pause(const std::string&) override { return *this; }
    IArtAudioService& Resume(const std::string&) override { return *this; }
    IArtAudioService& Sound(const std::string& src, float, const std::optional<std::string>&) override {
        played.push_back("sound " + src);
        return *this;
    }
    // A sound given as a clip has no key to log, so it leaves no entry.
    IArtAudioService& Sound(ArtAudio::AudioClipPtr, float, const std::optional<std::string>&) override {
        return *this;
    }
    IArtAudioService& Music(const std::string& src, float) override {
        played.push_back("music " + src);
        return *this;
    }
    IArtAudioService& Vibration(ArtAudio::ArtVibrationType) override { return *this; }
    bool IsPlay(const std::string&) const override { return false; }
    // Ends without calling the callback: neither a clip nor an error is delivered.
    engine::Routine Get(std::string,
                        std::function<void(ArtAudio::AudioClipPtr, std::exception_ptr)>) override {
        co_return;
    }
    std::vector<std::string> used, played;
};

// The scene view a level reports to: each action with the game time it came.
class SceneViewRecorder : public ArtCore::ArtPrefab {
public:
    struct Action {
        std::string uri;
        double time;
    };
    void OnAction(const std::optional<std::string>& uri) override {
        // A missing uri is stored as "", so it reads the same as an empty one.
        actions.push_back({uri.value_or(""), engine::Time::GameTime()});
    }
    std::vector<std::string> Uris() const {
        std::vector<std::string> out;
        for (const auto& a : actions) out.push_back(a.uri);
        return out;
    }
    std::vector<Action> actions;
};

class LevelTest : public ::testing::Test {
protected:
    LevelTest() {
        oldActs_ = ArtCore::IArtActService::Instance();
        ArtCore::IArtActService::Instance(acts);
        ArtAudio::IArtAudioService::Instance = audio;
        Basic::EventBus::EventBus::ResetForTests();
        PullPinsAudio::SetMute(false);
    }
    ~LevelTest() override {
        // Members are destroyed after this body, so the engine and both recorders still exist
        // during the clean-up.
        engine::tween::Tweens::Clear();
        ArtAudio::IArtAudioService::Instance.reset();
        ArtCore::IArtActService::Instance(oldActs_);
        Basic::EventBus::EventBus::ResetForTests();
        PullPinsAudio::SetMute(true);
    }

    // A level root with its controller; its behaviours start in the next frame.
    engine::GameObject* Level(float scale = 1) {
        auto* root = engine::GameObject::Create("level");
        root->GetTransform()->localScale = {scale, scale, 1};
        root->SetActive(false);
        return root;
    }
    PullPinsGame* Controller(engine::GameObject* root) {
        auto* game = root->AddComponent<PullPinsGame>();
        return game;
    }
    SceneViewRecorder* View() {
        return engine::GameObject::Create("scene view")->AddComponent<SceneViewRecorder>();
    }
    void Frames(int n) { engine.RunFrames(n, 1 / 60.0); }
    // Rounds to the nearest whole frame: 0.35 s gives 21 + 0.5, cut to 21 frames. Without the
    // half, a product just under a whole number would lose a frame.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5), 1 / 60.0); }

    // Order matters: the engine is declared after the log capture and the recorders, so it is
    // destroyed before them.
    corvane::testing::LogCapture log;
    std::shared_ptr<ActRecorder> acts = std::make_shared<ActRecorder>();
    std::shared_ptr<AudioRecorder> audio = std::make_shared<AudioRecorder>();
    engine::Engine engine;

private:
    std::shared_ptr<ArtCore::IArtActService> oldActs_;
};

}  // namespace ArtPullPins::Raw::testing
