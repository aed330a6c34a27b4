#pragma once
// ArtTile.ArtRewardView: the view of one reward slot. Its data is one RewardData under
// "rewardData": the picture and count text of a single item, tinted by a colour state ("red",
// "green"), or the picture of a box. The slot's owner passes the record to SetRewardData; the
// package has no opener, its view sits inside other views. The view classes are generated from
// Packages/art.tile/Assets/Art/RewardViewPrefab.view.
#include "content/Catalog/Packages/art.tile/Assets/Art/reward_view_prefab_prefab.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "home/bubbles/reward_view_data.h"

namespace ArtTile::ArtRewardView {

namespace Art {

class ArtRewardViewPrefab : public Gen::RewardViewPrefab {
public:
    static constexpr const char* SetRewardDataContext = "ArtRewardViewPrefab.SetRewardData";

    // Nothing without a record; otherwise writes it at "rewardData" and shows only the
    // picture whose path is set.
    void SetRewardData(const Def::RewardData* rewardData);
};

}  // namespace Art

void RegisterRewardViewComponents();

}  // namespace ArtTile::ArtRewardView
