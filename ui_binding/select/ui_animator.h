#pragma once
// The animator of a logic script: plays its named animations for an action text.
//
//   UiAnimator animator(script);  // reads Script::UiAnimations() once
//   host.StartRoutine(animator.Play(ctx, "show,pulse?title={name}"));
//
// The query's values are set on the context first (a null value is skipped); then the names
// before "?" play one after another, and the animations under one name side by side, each to
// its end. An animator lives with the script it was built from.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "ui_binding/select/ui_animation.h"
#include "ui_binding/select/ui_animator_context.h"

namespace Logic::Ui {

using UiAnimationFunction = std::function<engine::Routine(const UiAnimatorContextPtr& ctx)>;

class IUiAnimator {
public:
    virtual ~IUiAnimator() = default;
    // A null context throws std::invalid_argument.
    virtual engine::Routine Play(UiAnimatorContextPtr ctx, std::string uri) = 0;
    // Played under `name` after the marked methods of that name.
    virtual void UseAnimation(const std::string& name, UiAnimationFunction animation) = 0;
};

class UiAnimator final : public IUiAnimator {
public:
    struct AnimationItem {
        UiAnimationAttribute Attribute;
        // Null when an argument was missing and the method was not called.
        std::function<std::optional<engine::Routine>(const UiAnimatorContextPtr& ctx)> Method;
    };

    // The animations of T::UiAnimations(), when T has one, bound to `target`; entries with an
    // empty name are left out.
    template <class T>
    explicit UiAnimator(T& target) {
        if constexpr (requires { T::UiAnimations(); }) {
            for (auto& animation : T::UiAnimations()) {
                if (animation.Attribute.Name().empty()) continue;
                auto keys = animation.Attribute.Keys();
                AnimationItem item{animation.Attribute, [&target, method = animation.Method,
                                                         keys](const UiAnimatorContextPtr& ctx) {
                                       return method.Invoke(target, ctx, keys);
                                   }};
                animationSet_[item.Attribute.Name()].push_back(std::move(item));
            }
        }
    }

    engine::Routine Play(UiAnimatorContextPtr ctx, std::string uri) override;
    void UseAnimation(const std::string& name, UiAnimationFunction animation) override;

    bool HasAnimation(const std::string& name) const;

private:
    static engine::Routine PlayAll(UiAnimator* self, UiAnimatorContextPtr ctx, std::string uri);
    engine::Routine Exec(const UiAnimatorContextPtr& ctx, const std::string& name);
    static engine::Routine RunItem(std::function<std::optional<engine::Routine>()> start, std::string name);

    std::map<std::string, std::vector<AnimationItem>> animationSet_;
    std::map<std::string, std::vector<UiAnimationFunction>> animationUseSet_;
};

}  // namespace Logic::Ui
