/*
 * Picks the settings icon's sprite name from the level type and loads that sprite in a coroutine.
 * The result comes back through a callback that holds copies of what it needs, not the view
 * itself.
 */
#include "play/top/level_type_view.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/ui/sprite.h"
#include "launch/loading/load_assets_manager.h"
#include "play/view/current_game.h"
#include "ui_binding/assets/art_addressable_res_path.h"

namespace Corvane::GamePlayer::View::CorePlay::Top {

using Home::Level::LevelType;

// Returns a reference to a member, so it is valid only as long as the view is.
const std::string& LevelTypeView::SpriteNameOf(LevelType levelType) const {
    switch (levelType) {
        case LevelType::Hard:
            return hardName;
        case LevelType::SuperHard:
            return superHardName;
        default:
            return normalName;
    }
}

void LevelTypeView::Init() {
    auto* game = CurrentGame::Find();
    const auto* level = game ? game->GetLevelInfo() : nullptr;
    if (!level) return;
    engine::Ref<engine::ui::Image> renderer = spriteRenderer;
    std::string name = SpriteNameOf(level->LevelType());
    // The lambda copies the name for its log text, which must happen before the name is moved into
    // the load call below.
    auto set = [renderer, name](std::exception_ptr error, std::shared_ptr<engine::ui::Sprite> sprite) {
        // A failed load is logged and leaves the image with the sprite it had.
        if (error) {
            Basic::Log::LogManager::LogFatal("level type icon " + name, error, "CorvaneView", "P2");
            return;
        }
        // The image may be gone when the load ends, and a load without an error may still bring no
        // sprite.
        if (auto* image = renderer.Get(); image && sprite) image->SetSprite(std::move(sprite));
    };
    QxFramework::CoroutineUtil::StartCoroutine(
        Assets::LoadAssetsManager::Instance().GetSpriteByAtlasNameAndName(
            ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common,
            std::move(name), std::move(set)));
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
