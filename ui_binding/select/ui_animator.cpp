/*
 * Plays animations by the names in an action text. The query's values are written into the context
 * first, then the comma-separated names run one after another, while the animations sharing a name
 * run together as one group. Both the script methods and the functions added through UseAnimation
 * are looked up when their name's turn comes.
 */
#include "ui_binding/select/ui_animator.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/routines/ruvel_coroutine.h"
#include "engine/log.h"
#include "ui_binding/select/ui_action_text.h"

namespace Logic::Ui {

// An ordinary function, not a coroutine, so a null context throws at the call itself. PlayAll then
// owns the context and text by value, but holds the animator as a raw pointer, so the animator
// must outlive the routine.
engine::Routine UiAnimator::Play(UiAnimatorContextPtr ctx, std::string uri) {
    if (!ctx) throw std::invalid_argument("UiAnimator.Play needs a context (uri \"" + uri + "\")");
    return PlayAll(this, std::move(ctx), std::move(uri));
}

void UiAnimator::UseAnimation(const std::string& name, UiAnimationFunction animation) {
    if (!animation)
        throw std::invalid_argument("UiAnimator.UseAnimation: empty animation for \"" + name + "\"");
    animationUseSet_[name].push_back(std::move(animation));
}

bool UiAnimator::HasAnimation(const std::string& name) const {
    return animationSet_.count(name) > 0 || animationUseSet_.count(name) > 0;
}

engine::Routine UiAnimator::PlayAll(UiAnimator* self, UiAnimatorContextPtr ctx, std::string uri) {
    const UiActionText action = ParseUiActionText(uri);
    const Data::DataFormat::Getter read = [&ctx](const Data::KeyPath& keys) { return ctx->Get(keys); };
    for (const auto& [key, format] : action.Formats) {
        Object value = format.GetValue(read);
        // A null result leaves whatever the context already holds under that key.
        if (!value.IsNull()) ctx->Set(std::string_view(key), value);
    }
    std::string_view names = action.Name;
    for (;;) {
        const auto comma = names.find(',');
        // "show,pulse" yields the group for "show", then the one for "pulse".
        co_yield self->Exec(ctx, std::string(names.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
}

engine::Routine UiAnimator::Exec(const UiAnimatorContextPtr& ctx, const std::string& name) {
    std::vector<engine::Routine> group;
    // Each item copies its method or function and the context, so it does not depend on the table
    // entry afterwards. An unknown name yields an empty group, not an error.
    if (auto found = animationSet_.find(name); found != animationSet_.end())
        for (const auto& item : found->second)
            group.push_back(RunItem([method = item.Method, ctx] { return method(ctx); }, name));
    if (auto found = animationUseSet_.find(name); found != animationUseSet_.end())
        for (const auto& animation : found->second)
            group.push_back(RunItem(
                [animation, ctx]() -> std::optional<engine::Routine> { return animation(ctx); }, name));
    return RuvelCoroutine::All(std::move(group));
}

engine::Routine UiAnimator::RunItem(std::function<std::optional<engine::Routine>()> start, std::string name) {
    std::optional<engine::Routine> animation;
    try {
        animation = start();
    } catch (const std::exception& e) {
        // One failing animation must not stop the others of its group.
        engine::Debug::LogError("[Logic] [UiAnimator] " + name + ": " + e.what());
        co_return;
    }
    // Nothing is yielded when a method was not called for lack of an argument, or when the routine
    // is empty; the item then simply ends.
    if (animation && *animation) co_yield std::move(*animation);
}

}  // namespace Logic::Ui
