#pragma once
// The art reward view's component types for view assets and its view class; also the currency
// views' types, which its items use.
namespace ArtReward {

void RegisterArtRewardComponents();

}  // namespace ArtReward
