/*
 * Fetches a named sprite of the tile atlas through the art assets service and shows it, or makes
 * the image clear when there is none. An empty name or a missing service clears the image at once;
 * otherwise the routine yields the load and the result callback decides.
 */
#include "play/effects/effect_sprite.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "ui_binding/assets/art_addressable_res_path.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/views/art_act_service.h"

namespace Corvane::GamePlayer::View::CorePlay::Effects {

namespace {

// Without a sprite an image would draw a plain white square over the tile.
void ShowSprite(engine::ui::Image& image, std::shared_ptr<engine::ui::Sprite> sprite) {
    // Read before the move, which leaves the pointer empty.
    const bool shown = static_cast<bool>(sprite);
    image.SetSprite(std::move(sprite));
    image.SetColor(shown ? engine::ui::Color::White() : engine::ui::Color::Clear());
}

}  // namespace

engine::Routine LoadTileAtlasSprite(engine::Ref<engine::Component> owner,
                                    engine::Ref<engine::ui::Image> image, std::string name,
                                    std::function<bool()> still) {
    if (!image || !owner) co_return;
    auto service = ArtCore::IArtAssetsService::Instance();
    if (name.empty() || !service) {
        ShowSprite(*image, nullptr);
        co_return;
    }
    // The part after # picks one sprite of the atlas: for the name leaf the address ends in #leaf.
    const std::string address =
        ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_CorvanePlayer +
        "#" + name;
    auto onResult = [owner, image, still](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr) {
        // The owner, the image or the request may have gone stale during the load. The exception
        // goes unread: a null sprite just clears the image.
        if (!owner || !image || (still && !still())) return;
        ShowSprite(*image, std::move(sprite));
    };
    auto loading = service->Get<engine::ui::Sprite>(ArtCore::ArtMonoBehaviour::GetContext(owner.Get()),
                                                    address, std::move(onResult), owner->GetGameObject());
    co_yield std::move(loading);
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Effects
