/*
 * Chooses the sprite shown behind the board and fetches the default one. A default background
 * starts its load on waking; when the sprite arrives it goes into that background's image, and the
 * nearest view upward searches again and copies the first sprite it finds into its own image.
 */
#include "play/effects/background_view.h"

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "launch/loading/tile_path_helper.h"

namespace Corvane::GamePlayer::View::CorePlay::Background {

std::shared_ptr<engine::ui::Sprite> GameBackground::GetSprite() const {
    return spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
}

void DefaultGameBackground::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::ui::Image>();
    engine::Ref<DefaultGameBackground> self = this;
    Assets::TilePathHelper::GetGameBgSprite(
        [self](const std::string&, std::shared_ptr<engine::ui::Sprite> sprite) {
            // The load may end after the component or its image is gone, and a missing sprite must
            // not wipe the picture already shown.
            if (!self || !sprite || !self->spriteRenderer) return;
            self->spriteRenderer->SetSprite(std::move(sprite));
            // The picture may come after the play view's refresh.
            for (auto* up = self->GetGameObject(); up; up = up->Parent())
                if (auto* view = up->GetComponent<BackgroundView>()) {
                    view->UpdateImage();
                    break;
                }
        });
}

void BackgroundView::UpdateImage() {
    auto* own = spriteRenderer ? spriteRenderer.Get() : GetComponent<engine::ui::Image>();
    if (!own) return;
    auto* object = GetGameObject();
    auto backgrounds = object->GetComponents<GameBackground>();
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
        for (auto* found : object->Child(i)->GetComponentsInChildren<GameBackground>(false))
            backgrounds.push_back(found);
    for (auto* background : backgrounds)
        if (auto sprite = background->GetSprite()) {
            own->SetSprite(std::move(sprite));
            // White leaves the sprite's own colours untinted.
            own->SetColor(engine::ui::Color::White());
            return;
        }
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Background
