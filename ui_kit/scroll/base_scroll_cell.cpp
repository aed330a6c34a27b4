/*
 * Ends, measures and animates one list cell. A delayed appearance is queued under a key made of
 * the cell and AppearNow, and OnDestroy cancels under that same key, so a pending call cannot
 * reach a destroyed cell.
 */
#include "ui_kit/scroll/base_scroll_cell.h"

#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace Corvane::UI {

void BaseScrollCell::Release() {
    auto* go = GetGameObject();
    go->SetActive(false);
    engine::Object::Destroy(go);
}

void BaseScrollCell::PlayAppearAnimationWithDelay(float delay) {
    // Keyed by this cell and method, so a second request replaces a pending one.
    QxFramework::CoroutineUtil::DispatchAfter(delay, {this, &BaseScrollCell::AppearNow});
}

// A fixed method to key on; the virtual call inside still reaches the derived cell's animation.
void BaseScrollCell::AppearNow() {
    PlayAppearAnimation();
}

void BaseScrollCell::OnDestroy() {
    QxFramework::CoroutineUtil::CancelDispatch({this, &BaseScrollCell::AppearNow});
}

engine::ui::RectTransform* BaseScrollCell::Rect() const {
    return dynamic_cast<engine::ui::RectTransform*>(GetTransform());
}

engine::ui::Vector2 BaseScrollCell::GetSize() const {
    auto* r = bg ? bg : Rect();
    return r ? r->Size() : engine::ui::Vector2{};
}

engine::ui::Vector2 BaseScrollCell::GetPosition() const {
    auto* r = Rect();
    return r ? r->LocalPosition() : engine::ui::Vector2{};
}

}  // namespace Corvane::UI
