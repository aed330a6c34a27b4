/*
 * Tests derive from TileArtTest, build small trees with Node and Label, give them animators from
 * Controller and move time on with Frames. Members are built before the constructor body runs, so
 * the engine already exists when the clock is set. The destructor destroys the engine first and
 * resets the shared state after it, so components are torn down before the registries are emptied.
 */
#pragma once
// A fresh engine per test with a fixed wall clock, and the shared routine host, the tick and the
// logic registries forgotten afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/pattern/singleton_registry.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/game_timer.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "testing/log_capture.h"
#include "ui_binding/logic/ui_logic.h"

namespace tileart_testing {

constexpr double kFrame = 1.0 / 60;

class TileArtTest : public ::testing::Test {
protected:
    TileArtTest() {
        GameTimer::DestroyAll();
        QxFramework::DateTimeUtils::SetUtcNowForTests(1'700'000'000'000);
        // With a zero offset local time equals UTC, so results do not depend on the machine's time
        // zone.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(0));
    }
    ~TileArtTest() override {
        // The engine reference dangles from here on, so nothing below may use it.
        owned_.reset();
        QxFramework::CoroutineUtil::ResetForTests();
        Logic::Ui::UiLogic::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        GameTimer::DestroyAll();
        QxFramework::DateTimeUtils::ResetClockForTests();
    }

    // Frames(30) advances about 0.5 s, the length of one Controller clip; 0 or less ticks nothing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }

    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                                    engine::ui::Vector2 size = {1, 1}) {
        auto* rect = engine::ui::RectTransform::Create(name, parent);
        rect->SetSizeDelta(size);
        return rect->GetGameObject();
    }
    static engine::ui::Text* Label(const std::string& name, engine::GameObject* parent) {
        return Node(name, parent)->AddComponent<engine::ui::Text>();
    }

    // One layer with the named states, each a 0.5 s clip.
    static std::shared_ptr<engine::anim::AnimatorController> Controller(
        std::initializer_list<const char*> states) {
        using namespace engine::anim;
        auto controller = std::make_shared<AnimatorController>();
        AnimatorLayer layer;
        layer.name = "Base Layer";
        layer.nameHash = StringToHash(layer.name);
        for (const char* name : states) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            clip->length = 0.5f;
            AnimatorState s;
            s.name = name;
            s.nameHash = StringToHash(name);
            // The prefix repeats layer.name by hand, so a renamed layer must be renamed here too.
            s.fullPathHash = StringToHash(std::string("Base Layer.") + name);
            s.clip = clip;
            layer.states.push_back(s);
        }
        controller->layers.push_back(std::move(layer));
        return controller;
    }
    static bool Playing(const engine::anim::Animator& animator, const char* state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    corvane::testing::LogCapture log;
    // Declared after log, so the capture exists before the engine and outlives it, and before
    // engine, which is initialised from this pointer.
    std::unique_ptr<engine::Engine> owned_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned_;
};

}  // namespace tileart_testing
