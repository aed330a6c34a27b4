#pragma once
// An animator controller: trigger and flag (bool) parameters and layers of states. Every name has its hash
// (StringToHash); a state's full path is "<layer name>.<state name>".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/anim/animation_clip.h"

namespace engine::anim {

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::string trigger;   // empty: none
    std::int32_t triggerHash = 0;
    // A flag the transition waits for: empty none, else it fires while the flag equals `flagValue`.
    std::string flag;
    std::int32_t flagHash = 0;
    bool flagValue = true;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds
    float offset = 0;    // normalised start time of the destination
};

struct AnimatorState {
    std::string name;
    std::int32_t nameHash = 0;
    std::int32_t fullPathHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state of one second
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    float Length() const { return clip ? clip->length : 1.0f; }
    bool Loop() const { return clip && clip->loop; }
};

struct AnimatorLayer {
    std::string name;
    std::int32_t nameHash = 0;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(std::int32_t hash) const;  // by name or full path; -1 when none
};

class AnimatorController {
public:
    std::string name;
    std::vector<std::string> triggers;
    std::vector<std::string> flags;
    std::vector<AnimatorLayer> layers;

    bool HasTrigger(std::int32_t hash) const;
    bool HasFlag(std::int32_t hash) const;

    // Clips named by the states are read from `clipRoot` (the controller's folder by default).
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& source,
                                                           const std::filesystem::path& clipRoot);
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& file);
    // A file under the packaged content, e.g. "Animations/PopupFrame.controller.json".
    static std::shared_ptr<const AnimatorController> LoadContent(std::string_view relative);
};

}  // namespace engine::anim
