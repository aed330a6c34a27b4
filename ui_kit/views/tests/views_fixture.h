/*
 * Replaces the process-wide act and audio services with recorders and sets up an engine, a canvas
 * and an event system around each test. A test places rects with Rect, presses them with Tap, and
 * then reads what the components reported from acts and audio. The services are swapped in the
 * constructor and released in the destructor, so components should be created inside the test
 * body, where they find the recorders.
 */
#pragma once
// What the view components' tests share: a canvas with pointer input, an act recorder standing
// in for the shared act service and an audio service that records vibrations.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween/tween.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/audio/i_art_audio_service.h"

namespace ArtCore::testing {

// Keeps two parallel lists: entry i of sources is the component that raised entry i of acts. The
// context and the payload are dropped. The component pointers are not owned, so they are good for
// comparison only while the scene lives.
class ActRecorder final : public IArtActService {
public:
    using IArtActService::Act;
    void Act(const ContextPtr&, ActType actType, const Logic::Object&, const ActSource& source) override {
        acts.push_back(actType);
        sources.push_back(source.Component());
    }
    // Subscribing yields no observer, so a component that listens for acts gets null here and
    // receives none.
    std::shared_ptr<IArtActObserver> On(const std::vector<ActType>&) override { return nullptr; }
    std::shared_ptr<IArtActObserver> On() override { return nullptr; }

    std::vector<ActType> acts;
    std::vector<engine::Component*> sources;
};

// Playback calls do nothing and return the recorder itself, so chained calls keep working;
// vibrations alone are written down.
class VibrationRecorder final : public ArtAudio::IArtAudioService {
public:
    IArtAudioService& Use(const std::string&, const std::string&) override { return *this; }
    IArtAudioService& Play(const std::string&, const std::string&, bool, float, float) override {
        return *this;
    }
    IArtAudioService& Play(ArtAudio::AudioClipPtr, const std::string&, bool, float, float) override {
        return *this;
    }
    // Finishes at once, so a routine that waits for a sound does not hold up the test.
    engine::Routine Wait(std::string) override { co_return; }
    IArtAudioService& Stop(const std::string&) override { return *this; }
    IArtAudioService& Pause(const std::string&) override { return *this; }
    IArtAudioService& Resume(const std::string&) override { return *this; }
    IArtAudioService& Sound(const std::string&, float, const std::optional<std::string>&) override {
        return *this;
    }
    IArtAudioService& Sound(ArtAudio::AudioClipPtr, float, const std::optional<std::string>&) override {
        return *this;
    }
    IArtAudioService& Music(const std::string&, float) override { return *this; }
    IArtAudioService& Vibration(ArtAudio::ArtVibrationType type) override {
        vibrations.push_back(type);
        return *this;
    }
    bool IsPlay(const std::string&) const override { return false; }
    // Ends without calling the callback, so code that asks for a clip gets neither a clip nor an
    // error.
    engine::Routine Get(std::string,
                        std::function<void(ArtAudio::AudioClipPtr, std::exception_ptr)>) override {
        co_return;
    }

    std::vector<ArtAudio::ArtVibrationType> vibrations;
};

// A screen-sized canvas taking pointer input; the recorders installed for the test's life.
class ViewsTest : public ::testing::Test {
protected:
    // The act service in place is saved before the recorder replaces it, so that the destructor
    // can put it back.
    ViewsTest() {
        oldActs_ = IArtActService::Instance();
        IArtActService::Instance(acts);
        ArtAudio::IArtAudioService::Instance = audio;
        auto* canvasRect = engine::ui::RectTransform::Create("Canvas");
        canvasRect->GetGameObject()->AddComponent<engine::ui::Canvas>();
        // Lets the pointer events injected by Tap find the graphics on this canvas.
        canvasRect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        canvas = canvasRect->GetGameObject();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // Tweens go first, while the engine and the objects they animate still exist. The audio slot
    // is emptied, whereas the act service returns to its former value.
    ~ViewsTest() override {
        engine::tween::Tweens::Clear();
        ArtAudio::IArtAudioService::Instance.reset();
        IArtActService::Instance(oldActs_);
    }

    // A rect of `size` centred on the screen point `at` (pixels from the bottom-left).
    engine::ui::RectTransform* Rect(const std::string& name, engine::GameObject* parent,
                                    engine::ui::Vector2 at, engine::ui::Vector2 size) {
        auto* rt = engine::ui::RectTransform::Create(name, parent ? parent : canvas);
        // Only a rect directly on the canvas uses `at`: anchoring it to the bottom-left corner
        // makes the anchored position equal to screen pixels. With a parent given, `at` is ignored
        // and the rect stays where Create put it.
        if (!parent) {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetAnchoredPosition(at);
        }
        rt->SetSizeDelta(size);
        return rt;
    }
    // Press and release are both injected before a single frame of 1/60 s, so the tap is complete
    // when this returns.
    void Tap(engine::ui::Vector2 at) {
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        engine.Tick(1 / 60.0);
    }

    // Declared first, so it is destroyed last, after the fixture has let go of its recorders.
    engine::Engine engine;
    std::shared_ptr<ActRecorder> acts = std::make_shared<ActRecorder>();
    std::shared_ptr<VibrationRecorder> audio = std::make_shared<VibrationRecorder>();
    engine::GameObject* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;

private:
    std::shared_ptr<IArtActService> oldActs_;
};

}  // namespace ArtCore::testing
