// Feeds arbitrary text to the readers of animation clips and animator controllers (whose states
// name the shipped clips). A clip reads or fails with AnimationDataError; a clip read has a
// length above 0, its events in time order inside it, and samples at any time. A controller
// reads or fails the same way; one read has layers with states, a default state among them and
// transitions to states of their layer, each with a trigger of the controller or an exit time.
// Anything else, or a crash, is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "engine/ui/anim/animation_clip.h"
#include "engine/ui/anim/animator_controller.h"

namespace {

using namespace engine::anim;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckTransition(const AnimatorTransition& t, const AnimatorLayer& layer, const AnimatorController& c) {
    Check(t.destination >= 0 && t.destination < static_cast<int>(layer.states.size()));
    Check(t.trigger.empty() ? t.hasExitTime : c.HasTrigger(t.triggerHash));
    Check(t.duration >= 0 && t.exitTime >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    try {
        auto clip = AnimationClip::Parse(text, "fuzz.clip.json");
        Check(clip && clip->length > 0);
        for (std::size_t i = 0; i < clip->events.size(); ++i) {
            Check(clip->events[i].time >= 0 && clip->events[i].time <= clip->length);
            if (i > 0) Check(clip->events[i - 1].time <= clip->events[i].time);
        }
        const float big = std::numeric_limits<float>::max();
        for (float time : {-1.0f, 0.0f, clip->length / 2, clip->length, clip->length * 3.5f, big, -big}) {
            clip->SampleAnimation(time, [](const std::string&, float) {});
            for (const auto& curve : clip->curves) clip->Sample(curve.property, time);
        }
    } catch (const AnimationDataError&) {
    }

    try {
        auto controller =
            AnimatorController::Parse(text, "fuzz.controller.json", CORVANE_FUZZ_ANIMATIONS_DIR);
        Check(controller && !controller->layers.empty());
        for (const auto& layer : controller->layers) {
            Check(!layer.states.empty());
            Check(layer.defaultState >= 0 && layer.defaultState < static_cast<int>(layer.states.size()));
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                Check(layer.FindState(layer.states[i].nameHash) == static_cast<int>(i));
                Check(layer.states[i].Length() > 0);
                for (const auto& t : layer.states[i].transitions) CheckTransition(t, layer, *controller);
            }
            for (const auto& t : layer.anyStateTransitions) CheckTransition(t, layer, *controller);
        }
    } catch (const AnimationDataError&) {
    }
    return 0;
}
