#pragma once
// The view asset components of the reward bubbles and tips.

namespace ArtTile::ArtBubble::Bubble {

void RegisterRewardBubbleComponents();

}  // namespace ArtTile::ArtBubble::Bubble
