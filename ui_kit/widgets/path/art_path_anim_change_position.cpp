/*
 * Turns a list of stored position keys into one tween sequence that moves the view or its
 * children. PlayAnimPath groups the keys by object path and property, puts each object at its
 * first keys, bends the values by the offset and the target, and builds one curve per property.
 * CreateDoTween then gives each x, y or z curve its own channel in the sequence. The groups live
 * for one call only, so the shared key asset is read and not changed.
 */
#include "ui_kit/widgets/path/art_path_anim_change_position.h"

#include <algorithm>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/game_object_path.h"
#include "engine/ui/anim/animator.h"
#include "engine/ui/tween/tweener.h"
#include "ui_kit/widgets/path/path_sampler.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtCore {

using engine::Vector3;

namespace {

// 0, 1, 2 for the three position properties; -1 for any other.
int AxisOf(const std::string& propertyName) {
    if (propertyName == PathSampler::PropertyX) return 0;
    if (propertyName == PathSampler::PropertyY) return 1;
    if (propertyName == PathSampler::PropertyZ) return 2;
    return -1;
}

// Returns a reference so that callers can write one axis in place. Any axis other than 0 or 1
// means z, so the -1 of AxisOf must be ruled out first.
float& Coordinate(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

// The offset grows with the key's time: with offset.x = 10 and lastTime = 2, a key at 0.5 has a
// share of 0.25 and moves by 2.5, while the last key moves by the full 10.
float ArtPathAnimChangePosition::GetOffsetValue(const std::string& propertyName, float time, float lastTime,
                                                Vector3 offset) {
    const int axis = AxisOf(propertyName);
    if (axis < 0) return 0;
    // A curve whose keys all sit at 0 reaches its end at once: it gets the whole offset.
    const float share = lastTime > 0 ? std::clamp(time / lastTime, 0.0f, 1.0f) : 1.0f;
    return Coordinate(offset, axis) * share;
}

float ArtPathAnimChangePosition::GetTargetValue(const std::string& propertyName, Vector3 targetPos) {
    const int axis = AxisOf(propertyName);
    return axis < 0 ? 0 : Coordinate(targetPos, axis);
}

engine::Transform* ArtPathAnimChangePosition::FindPath(const std::string& path) const {
    engine::GameObject* node = engine::FindByPath(GetGameObject(), path);
    return node ? node->GetTransform() : nullptr;
}

// Runs before the keys are sorted, so front() is the first key as stored, with neither offset nor
// target applied. An axis without keys is set to 0 rather than left as it was.
void ArtPathAnimChangePosition::SetStartPos(const PathGroup& group) const {
    engine::Transform* target = FindPath(group.path);
    if (!target) return;
    Vector3 start{};
    for (const auto& [property, data] : group.properties)
        if (int axis = AxisOf(property); axis >= 0 && !data.pathKeyframes.empty())
            Coordinate(start, axis) = data.pathKeyframes.front().value;
    WorldSpace::SetLocalPosition(target, start);
}

void ArtPathAnimChangePosition::PlayAnimPath(Vector3 offset, Vector3 targetPos) {
    if (auto* a = animator.Get()) a->SetEnabled(false);
    const Vector3 localTarget = WorldSpace::InverseTransformPoint(GetTransform(), targetPos);
    // Tested on the converted point: a target nearer than 0.00001 to the view's own origin counts
    // as none, and the last keys then keep their stored value plus the offset.
    const bool hasTarget =
        localTarget.x * localTarget.x + localTarget.y * localTarget.y + localTarget.z * localTarget.z >=
        1e-10f;

    std::vector<PathGroup> groups;
    if (artPathAnimChangePositionSO)
        for (const auto& key : artPathAnimChangePositionSO->AnimPathKeyframes) {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const PathGroup& g) { return g.path == key.path; });
            if (group == groups.end()) group = groups.insert(groups.end(), PathGroup{key.path, {}});
            auto entry = std::find_if(group->properties.begin(), group->properties.end(),
                                      [&](const auto& p) { return p.first == key.propertyName; });
            if (entry == group->properties.end())
                entry = group->properties.insert(group->properties.end(), {key.propertyName, {}});
            entry->second.pathKeyframes.push_back(key);
        }

    for (const auto& group : groups) {
        if (!FindPath(group.path))
            Basic::Log::LogManager::LogFatal("ArtPathAnimChangePosition: no object '" + group.path +
                                                 "' under '" + GetGameObject()->Name() + "'",
                                             nullptr, "UI", "P2");
        SetStartPos(group);
    }

    for (auto& group : groups)
        for (auto& [property, data] : group.properties) {
            auto& keys = data.pathKeyframes;
            // Both lastTime and the pinned last key rely on time order. The stable sort keeps keys
            // of equal time in stored order, so of two final keys the one stored later is pinned.
            std::stable_sort(
                keys.begin(), keys.end(),
                [](const AnimPathKeyframe& a, const AnimPathKeyframe& b) { return a.time < b.time; });
            const float lastTime = keys.empty() ? 0 : keys.back().time;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const AnimPathKeyframe& stored = keys[i];
                engine::anim::Keyframe key{stored.time,        stored.value,    stored.inTangent,
                                           stored.outTangent,  stored.inWeight, stored.outWeight,
                                           stored.weightedMode};
                key.value += GetOffsetValue(property, stored.time, lastTime, offset);
                // Replaces the value instead of adding to it, so the offset bends the way there
                // but does not shift the end.
                if (hasTarget && i + 1 == keys.size()) key.value = GetTargetValue(property, localTarget);
                data.curve.AddKey(key);
            }
        }
    lastSequence_ = CreateDoTween(groups);
}

engine::tween::TweenPtr ArtPathAnimChangePosition::CreateDoTween(const std::vector<PathGroup>& groups) const {
    auto sequence = engine::tween::MakeSequence();
    engine::Ref<engine::GameObject> view(GetGameObject());
    sequence->SetTarget(this);
    sequence->SetLink([view] { return static_cast<bool>(view); });
    for (const auto& group : groups) {
        engine::Transform* target = FindPath(group.path);
        if (!target) continue;
        engine::Ref<engine::Transform> ref(target);
        for (const auto& [property, data] : group.properties) {
            const int axis = AxisOf(property);
            if (axis < 0 || data.pathKeyframes.empty()) continue;
            const float firstTime = data.pathKeyframes.front().time;
            const float lastTime = data.pathKeyframes.back().time;
            // The axis channel: a 0-to-1 value eased by the curve read in seconds, so the channel
            // holds the curve's value for the time since the tween began.
            auto channel = engine::tween::To([] { return 0.0f; },
                                             [ref, axis](const float& value) {
                                                 auto* t = ref.Get();
                                                 if (!t) return;
                                                 // Reads the whole position and writes back one
                                                 // changed axis, so the x, y and z channels of one
                                                 // object do not undo each other.
                                                 Vector3 p = WorldSpace::LocalPosition(t);
                                                 Coordinate(p, axis) = value;
                                                 WorldSpace::SetLocalPosition(t, p);
                                             },
                                             1.0f, lastTime);
            // With lastTime = 2, a t of 0.25 reads the curve at 0.5 seconds. The curve is copied
            // into the closure because the groups are gone once PlayAnimPath returns.
            channel->SetEase(
                [curve = data.curve, lastTime](float t) { return curve.Evaluate(t * lastTime); });
            sequence->Insert(firstTime, channel);
        }
    }
    sequence->Play();
    return sequence;
}

}  // namespace ArtCore
