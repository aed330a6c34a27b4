/*
 * Builds the animations that play when an activity collects items. The multi view makes one copy
 * of a template per item, joins their steps and the count text into one parallel group, and lets
 * each copy destroy itself when its step ends. The plain view hands out a ready group and sets its
 * number text.
 */
#include "activities/entrance/activity_collect_anim_views.h"

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/animation/animation_script_group_builder.h"

namespace Corvane::Activity::Entrance::Ui {

namespace {

using AnimationScript::Base::AnimationScriptBase;
using AnimationScript::Base::AnimationScriptGroup;
using AnimationScript::Base::AnimationScriptGroupBuilder;
using AnimationScript::Base::AsgPlayType;

// Passing true includes inactive children, so an icon that is still hidden is found too.
engine::ui::SpriteRenderer* CollectIconOf(engine::GameObject* copy) {
    for (auto* renderer : copy->GetComponentsInChildren<engine::ui::SpriteRenderer>(true))
        if (renderer->GetGameObject()->Name() == ActivityCollectMultiAnimView::CollectIcon) return renderer;
    return nullptr;
}

}  // namespace

AnimationScriptGroup* ActivityCollectMultiAnimView::GetPlayAsg(ActivityEntranceLocation location,
                                                               std::int32_t num,
                                                               std::function<void()> onOneStart) {
    const bool right = location == ActivityEntranceLocation::Right;
    const auto& templates = right ? rightAniList : leftAniList;
    // Leaves before the texts change, and keeps the modulo below from dividing by zero.
    if (num < 1 || templates.empty()) return nullptr;
    const std::string count = "+" + std::to_string(num);
    for (auto* text : {leftText.Get(), rightText.Get()})
        if (text) text->SetText(count);

    AnimationScriptGroupBuilder builder(GetGameObject());
    builder.SetPlayType(AsgPlayType::Parallel).SetNextDelay(nextDelay);
    // A single item flies without the count animation.
    if (GetGameObject()->ActiveInHierarchy() && num >= 2)
        builder.AddAs((right ? rightTextAni : leftTextAni).Get());
    // All steps share one callback, which runs once for each copy that starts, not once for the
    // group.
    auto started = std::make_shared<std::function<void()>>(std::move(onOneStart));
    for (std::int32_t k = 0; k < num; ++k) {
        // Templates repeat in turn: with 3 templates and 5 items the indices are 0, 1, 2, 0, 1.
        auto* copy = templates[static_cast<std::size_t>(k) % templates.size()].Instantiate(GetGameObject());
        if (!copy) continue;
        // Earlier copies get the higher order: for 3 items the icons rise by 3, 2 and 1.
        if (auto* icon = CollectIconOf(copy)) icon->SetSortingOrder(icon->SortingOrder() + num - k);
        auto* step = copy->GetComponent<AnimationScriptBase>();
        if (!step) {
            engine::Object::Destroy(copy);
            continue;
        }
        step->OnStart = [started] {
            if (*started) (*started)();
        };
        // The reference is tested at the end because the copy may have been destroyed before its
        // step finishes.
        engine::Ref<engine::GameObject> owned(copy);
        step->OnEnd = [owned] {
            if (owned) engine::Object::Destroy(owned.Get());
        };
        builder.AddAs(step);
    }
    return builder.BuildComplete();
}

AnimationScriptGroup* ActivityCollectAnimView::GetPlayAsg(ActivityEntranceLocation location) const {
    switch (location) {
        case ActivityEntranceLocation::Right:
            return leftAsg.Get();
        case ActivityEntranceLocation::Left:
            return rightAsg.Get();
        default:
            return nullptr;
    }
}

void ActivityCollectAnimView::SetCollectNum(std::int32_t number) {
    if (!numText) return;
    numText->SetText("+" + std::to_string(number));
    // The label appears from 2 upwards; for 1 or less the text is set but stays hidden.
    numText->GetGameObject()->SetActive(number > 1);
}

}  // namespace Corvane::Activity::Entrance::Ui
