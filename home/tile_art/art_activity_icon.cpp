/*
 * Plays the icon's two animators, skipping one that is not set, and registers the icon view
 * together with its part components, so a single call covers both before the view asset is opened.
 */
#include "home/tile_art/art_activity_icon.h"

namespace ArtTile::ArtActivityIcon {

void ArtActivityIconUIPrefab::PlayCollectAnimation(const std::string& triggerName) {
    if (collectAnimator) collectAnimator->Play(triggerName, 0, 0);
}

void ArtActivityIconUIPrefab::OnDidProgressSetCurrentProgress(const ArtCore::ContextPtr&,
                                                              const std::int32_t&) {
    if (animator) animator->Play("icon_collect_ani");
}

void RegisterActivityIconComponents() {
    Gen::ActivityIconUIPrefab::Register<ArtActivityIconUIPrefab>();
    RegisterActivityIconPartComponents();
}

}  // namespace ArtTile::ArtActivityIcon
