/*
 * Sets up a pixel-sized canvas, an event system and a bubble provider, so that tests can tap
 * buttons and read back what happened. A tap on a TipButton asks the BubbleManager for a "Tip"
 * bubble, for which CountingProvider builds a CountingBubble and keeps it in made. The counters,
 * the provider's list and the logged lines are what tests check. The manager and the log are
 * singletons, so the fixture resets them at both ends, and MakeScreen has to run before buttons
 * are made or taps sent.
 */
#pragma once
// A screen with a canvas, an event system and a bubble view that counts what is asked of it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/screen.h"
#include "testing/log/log_recorder.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore::testing {

using engine::ui::Vector2;
using Infrastructure::Bubble::BubbleManager;
using Infrastructure::Bubble::BubbleParamPtr;
using Infrastructure::Bubble::IBubble;

// A bubble whose body, 2 x 1.2 layout units, sits 2 units above its root (the anchor).
class CountingBubble : public ArtView, public IBubble {
public:
    // Lets a test make the hit check fail with an exception. A destroyed body contains no point.
    bool IsWorldPointInBubble(Vector2 worldPoint) const override {
        if (throwOnTest) throw std::runtime_error("broken bubble");
        auto* rect = body.Get();
        return rect && rect->ContainsScreenPoint(worldPoint);
    }
    float GetAutoHideSeconds() const override { return autoHide; }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    BubbleParamPtr GetParam() const override { return param; }
    bool CanShow() const override { return canShow; }
    // Counts and keeps the parameter but does not activate the object, whereas DoHide deactivates
    // it.
    void DoShow(const BubbleParamPtr& p) override {
        param = p;
        ++shows;
    }
    void DoHide() override {
        ++hides;
        GetGameObject()->SetActive(false);
    }
    bool Reuse() const override { return reuse; }

    engine::Ref<engine::ui::RectTransform> body;
    float autoHide = 100;
    bool canShow = true, reuse = true, throwOnTest = false;
    int shows = 0, hides = 0;
    BubbleParamPtr param;
};

class CountingProvider : public Infrastructure::Bubble::IBubbleViewProvider {
public:
    IBubble* CreateBubbleByName(const std::string& bubbleName, engine::GameObject* parent) override {
        auto* root = engine::ui::RectTransform::Create(bubbleName, parent);
        // The root has no size and marks the anchor point; the visible part is the child body,
        // moved up by 2.
        root->SetSizeDelta({0, 0});
        auto* body = engine::ui::RectTransform::Create("body", root->GetGameObject());
        body->SetSizeDelta({2, 1.2f});
        body->SetLocalPosition({0, 2});
        auto* image = body->GetGameObject()->AddComponent<engine::ui::Image>();
        image->SetColor(color);
        // The image takes no pointer hits, so a tap on the bubble reaches whatever lies below it.
        image->SetRaycastTarget(false);
        auto* bubble = root->GetGameObject()->AddComponent<CountingBubble>();
        bubble->body = body;
        // The settings are copied when a bubble is made, so changing them on the provider affects
        // later bubbles and not those already in made.
        bubble->reuse = reuse;
        bubble->autoHide = autoHide;
        made.push_back(bubble);
        return bubble;
    }
    bool reuse = true;
    float autoHide = 100;
    engine::ui::Color color{1, 1, 0, 1};
    std::vector<CountingBubble*> made;
};

class BubbleFixture {
protected:
    BubbleFixture() {
        // Clears what an earlier test may have left, before this fixture's logger is added.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
    }
    // Runs while the members still exist. The logger holds a pointer to logged and the manager a
    // callback on this fixture, so the singletons must go first.
    ~BubbleFixture() { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Pixels of a layout unit on the bubbles' canvas.
    static float Unit() { return static_cast<float>(engine::ui::Screen::Width()) / 11.7f; }

    // The screen's canvas (1 unit a pixel) with a hit tester, and the event system. Call once the
    // engine exists.
    void MakeScreen() {
        auto* rect = engine::ui::RectTransform::Create("Canvas");
        rect->GetGameObject()->AddComponent<engine::ui::Canvas>();
        rect->GetGameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        canvas = rect->GetGameObject();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        provider = std::make_shared<CountingProvider>();
        // The name must match the one TipButton passes, since the provider is registered under it.
        BubbleManager::Instance().RegisterPrefabPath("Tip", provider);
        BubbleManager::Instance().Initialize([this] { ++willShow; });
    }

    // A button of 120 x 80 pixels whose clicks show the "Tip" bubble anchored on it.
    engine::ui::RectTransform* TipButton(Vector2 at, engine::ui::Color color = {0, 0, 1, 1}) {
        auto* rect = engine::ui::RectTransform::Create("button", canvas);
        rect->SetSizeDelta({120, 80});
        rect->SetLocalPosition(at);
        rect->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor(color);
        // The button's own rectangle is passed twice in the parameter, with 7 as its payload. The
        // click handler keeps a plain pointer, which holds as long as the button does.
        engine::ui::RectTransform* trigger = rect;
        rect->GetGameObject()->AddComponent<engine::ui::Button>()->onClick.Add([trigger] {
            BubbleManager::Instance().ShowBubble(
                std::make_shared<Infrastructure::Bubble::BubbleParam<int>>("Tip", trigger, trigger, 7));
        });
        return rect;
    }

    // With one canvas unit to a pixel, a world position can be used as a screen point once z is
    // dropped.
    static Vector2 ScreenPoint(const engine::Transform* t, Vector2 offset = {}) {
        auto p = WorldSpace::Position(t);
        return {p.x + offset.x, p.y + offset.y};
    }

    // Press and release each get a frame of their own, so the event system handles them one after
    // the other.
    void Tap(engine::Engine& engine, Vector2 at) {
        events->InjectPointerDown(at);
        engine.RunFrames(1);
        events->InjectPointerUp(at);
        engine.RunFrames(1);
    }

    // Null when no bubble is showing, or when the current one is not a CountingBubble.
    CountingBubble* Showing() const {
        return dynamic_cast<CountingBubble*>(BubbleManager::Instance().Controller().CurrentBubble());
    }

    int Fatals(const std::string& text) const {
        int n = 0;
        // Each line adds 1 if it is fatal and contains the text, so an empty text counts every
        // fatal line.
        for (const auto& line : logged) n += line.fatal && line.msg.find(text) != std::string::npos;
        return n;
    }

    std::vector<corvane::testing::LoggedLine> logged;
    // Plain pointers to engine objects, null until MakeScreen has run.
    engine::GameObject* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;
    std::shared_ptr<CountingProvider> provider;
    int willShow = 0;
};

}  // namespace ArtCore::testing
