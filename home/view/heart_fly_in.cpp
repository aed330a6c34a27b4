/*
 * Copies a heart template under the view, plays the copy's animation group and destroys the copy
 * when the group ends, or at once if it has no group.
 */
#include "home/view/heart_fly_in.h"

#include <utility>

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::Home::View {

void FlyLifeView::PlayFlyLifeAni() {
    engine::GameObject* heart = lifeGo.Instantiate(GetGameObject());
    if (!heart) return;
    heart->SetActive(true);
    engine::Ref<engine::GameObject> made = heart;
    auto done = [made] {
        if (made) engine::Object::Destroy(made.Get());
    };
    auto* group = heart->GetComponent<AnimationScript::Base::AnimationScriptGroup>();
    if (!group) {
        done();
        return;
    }
    // Set before the routine starts, so even a group that ends immediately removes its heart.
    group->OnEnd = std::move(done);
    QxFramework::CoroutineUtil::StartCoroutine(group->Play());
}

}  // namespace Corvane::Home::View
