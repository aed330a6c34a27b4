/*
 * Polls the keys once per update and turns a press into a call to Play, which selects a name from
 * the list and starts it on the skeleton. The registration function lets a view asset fill in the
 * skeleton and the names that Play works on.
 */
#include "launch/modules/celebrate_skeleton_helper.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/view/component_registry.h"

namespace Corvane::Launch {

void CelebrateSkeletonHelper::Play(int index, bool isLoop) {
    auto* animation = skeletonAnimation.Get();
    if (!animation || animNames.empty()) return;
    // With three names last is 2, so index 5 plays entry 2 and index -1 plays entry 0. An empty
    // list would give -1 here, a range std::clamp does not accept, hence the check above.
    const int last = static_cast<int>(animNames.size()) - 1;
    const std::string& name = animNames[static_cast<std::size_t>(std::clamp(index, 0, last))];
    // Outside the try, so the loop flag stays changed even when the name is then refused.
    animation->SetLoop(isLoop);
    try {
        animation->SetAnimationName(name);
    } catch (const std::exception& error) {
        // A preview asset without that animation: say so and keep the scene running.
        engine::Debug::LogError("CelebrateSkeletonHelper: " + std::string(error.what()));
    }
}

void CelebrateSkeletonHelper::Update() {
    auto* events = engine::ui::EventSystem::Current();
    if (!events) return;
    // Several keys in one frame play in this order: the last one wins.
    struct Binding {
        engine::ui::Key key;
        int index;
        bool loop;
    };
    static constexpr Binding bindings[] = {
        {engine::ui::Key::A, 0, false}, {engine::ui::Key::S, 1, true},  {engine::ui::Key::D, 2, false},
        {engine::ui::Key::Q, 0, true},  {engine::ui::Key::W, 1, false}, {engine::ui::Key::E, 2, true},
    };
    for (const Binding& binding : bindings)
        if (events->KeyDownThisFrame(binding.key)) Play(binding.index, binding.loop);
}

void RegisterCelebrateSkeletonHelper() {
    using engine::view::ComponentFields;
    engine::view::ComponentRegistry::Register<CelebrateSkeletonHelper>(
        "CelebrateSkeletonHelper", [](engine::Component& c, const ComponentFields& f) {
            auto& helper = static_cast<CelebrateSkeletonHelper&>(c);
            // A missing reference or one of another type leaves the field as it was.
            if (auto* animation = dynamic_cast<engine::fx::SkeletonAnimation*>(f.Ref("skeletonAnimation")))
                helper.skeletonAnimation = animation;
            // Names from the asset replace the default list as a whole; they are not merged.
            if (f.Has("animNames")) helper.animNames = f.Strings("animNames");
        });
}

}  // namespace Corvane::Launch
