/*
 * Sizes and places the loading footer before switching it on: with content 20 high and a footer 2
 * high, its centre goes to 1 - 10 = -9.
 */
#include "ui_kit/scroll/load_view.h"

#include "engine/game_object.h"

namespace Corvane::UI {

Vector2 LoadView::GetSize() const {
    return SizeOf(bg ? bg : dynamic_cast<RectTransform*>(GetTransform()));
}

void LoadView::Show(float height) {
    if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) {
        Vector2 p = rect->LocalPosition();
        rect->SetLocalPosition({p.x, GetSize().y / 2 - height / 2});
    }
    GetGameObject()->SetActive(true);
}

void LoadView::Hide() {
    GetGameObject()->SetActive(false);
}

}  // namespace Corvane::UI
