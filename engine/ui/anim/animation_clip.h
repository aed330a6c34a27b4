#pragma once
// Animation data: a clip has a length, a loop flag, events (a handler name and a text at a
// time) and float curves by property name. Controllers hold layers of states, each state
// playing one clip, with transitions fired by triggers or by exit times. Both are JSON files
// under the packaged content ("Animations/..."); a broken file throws AnimationDataError naming
// the file and what is wrong.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/anim/curve.h"

namespace engine::anim {

class AnimationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

struct PropertyCurve {
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<PropertyCurve> curves;

    // Every curve's value at `time` (seconds; wrapped into the clip when it loops).
    void SampleAnimation(float time, const std::function<void(const std::string&, float)>& apply) const;
    // One property's value; `fallback` when the clip has no curve for it.
    float Sample(std::string_view property, float time, float fallback = 0) const;

    static std::shared_ptr<const AnimationClip> Parse(std::string_view json, const std::string& source);
    static std::shared_ptr<const AnimationClip> Load(const std::filesystem::path& file);
};

// `relative` must stay inside `root`: no absolute paths, no "..".
std::filesystem::path ResolveContentFile(const std::filesystem::path& root, std::string_view relative,
                                         const std::string& source);

}  // namespace engine::anim
