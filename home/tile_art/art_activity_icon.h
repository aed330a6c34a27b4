#pragma once
// ArtTile.ArtActivityIcon: the entrance icon of a running event on the home screen. Its data is
// one IconData under "iconData"; the icon shows a status text, a reward number, a corner mark, a
// countdown, a progress bar with its percentage, a rank, the solo or head-to-head decoration and
// the state of its animators. A tap raises OnClickIcon with the icon's IconData. The events place
// the icon view on their home entrance and fill its data. The view classes are generated from
// the icon's view asset, Packages/art.tile/Assets/Art/ActivityIconUIPrefab.view.
#include <cstdint>
#include <string>

#include "content/Catalog/Packages/art.tile/Assets/Art/activity_icon_uiprefab_prefab.h"
#include "home/tile_art/art_activity_icon_parts.h"
#include "home/tile_art/icon_data.h"

namespace ArtTile::ArtActivityIcon {

// The icon view the view asset carries; event icons derive from it.
class ArtActivityIconUIPrefab : public Gen::ActivityIconUIPrefab {
public:
    // Plays the state on collectAnimator from its start.
    void PlayCollectAnimation(const std::string& triggerName) override;
    virtual void PlayCollectItem(std::int32_t itemCount) { (void)itemCount; }

protected:
    // Every set of the progress plays "icon_collect_ani" on the animator.
    void OnDidProgressSetCurrentProgress(const ArtCore::ContextPtr& context,
                                         const std::int32_t& value) override;
};

// The icon's component types, by the names its view asset uses.
void RegisterActivityIconComponents();

}  // namespace ArtTile::ArtActivityIcon
