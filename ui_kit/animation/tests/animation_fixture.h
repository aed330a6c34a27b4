#pragma once
// A fresh engine per test on a clock of 1/64 s frames (exact in binary, so delays land on frame
// boundaries), and the shared routine host and tweens forgotten afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/coroutine_util.h"
#include "engine/tests/test_support.h"
#include "engine/time.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/anim/animator_controller.h"
#include "engine/ui/tween/tween.h"
#include "ui_kit/animation/animation_script_base.h"

namespace animation_testing {

constexpr double kDt = 1.0 / 64;

class AnimationTest : public engine::testing::EngineTest {
protected:
    ~AnimationTest() override {
        engine::tween::Tweens::Clear();
        QxFramework::CoroutineUtil::ResetForTests();
    }

    static double Now() { return engine::Time::GameTime(); }
    void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kDt + 0.5), kDt); }
    void Start(engine::Routine routine) { QxFramework::CoroutineUtil::StartCoroutine(std::move(routine)); }

    // A callback that writes "<what> <t>", t in 64ths of a second from `origin`. It holds only the
    // trace, which outlives the engine, so steps completed while the engine goes may still call it.
    std::function<void()> Record(std::string what) {
        return [out = &trace, what] { out->push_back(what + " " + Stamp()); };
    }
    // Records "<name> play" after the step's delay and "<name> end" at its completion.
    template <class T>
    T* Traced(T* step, const std::string& name) {
        step->OnPlay = Record(name + " play");
        step->OnEnd = Record(name + " end");
        return step;
    }
    static std::string Stamp() { return std::to_string(static_cast<int>((Now() - origin) / kDt + 0.5)); }

    static inline double origin = 0;
};

// One layer: "Idle" (looping, 1 s), "Show" (0.5 s, left for "Idle" at its end), "Loop"
// (looping, 0.25 s) and "collect" (0.5 s); trigger "PlayFromAs" goes from any state to "Show"
// over `fade` seconds.
inline std::shared_ptr<engine::anim::AnimatorController> MakeController(float fade = 0) {
    using namespace engine::anim;
    auto clip = [](const char* name, float length, bool loop) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->length = length;
        c->loop = loop;
        return c;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->triggers = {"PlayFromAs"};
    AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.nameHash = StringToHash(layer.name);
    auto state = [&](const char* name, std::shared_ptr<AnimationClip> c) {
        AnimatorState s;
        s.name = name;
        s.nameHash = StringToHash(name);
        s.fullPathHash = StringToHash(std::string("Base Layer.") + name);
        s.clip = std::move(c);
        return s;
    };
    layer.states.push_back(state("Idle", clip("Idle", 1, true)));
    layer.states.push_back(state("Show", clip("Show", 0.5f, false)));
    layer.states.push_back(state("Loop", clip("Loop", 0.25f, true)));
    layer.states.push_back(state("collect", clip("collect", 0.5f, false)));
    AnimatorTransition toIdle;
    toIdle.destination = 0;
    toIdle.hasExitTime = true;
    toIdle.exitTime = 1;
    layer.states[1].transitions.push_back(toIdle);
    AnimatorTransition show;
    show.destination = 1;
    show.trigger = "PlayFromAs";
    show.triggerHash = StringToHash(show.trigger);
    show.duration = fade;
    layer.anyStateTransitions.push_back(show);
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace animation_testing
