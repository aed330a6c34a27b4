#pragma once
// BubblePrefabProvider: makes the tile bubbles ("ArtAssetBubble", "ArtAssetRewardTips",
// "ArtTextBubble") from their view assets, loaded synchronously through the catalogs. A name it
// does not know, or an asset that cannot be made into a bubble, is logged ("Bubble", "P2") and
// gives no bubble: a tap that asks for one shows nothing rather than failing its handler.
//
//   BubbleManager::Instance().RegisterPrefabPath("ArtTextBubble", std::make_shared<BubblePrefabProvider>());
//
// Main thread only.
#include <functional>
#include <map>
#include <string>

#include "ui_kit/widgets/bubble/i_bubble.h"

namespace ArtTile::ArtBubble::Bubble {

class BubblePrefabProvider : public Infrastructure::Bubble::IBubbleViewProvider {
public:
    BubblePrefabProvider();

    // Null (and logged) for a name outside the map or an asset without a bubble on its root.
    Infrastructure::Bubble::IBubble* CreateBubbleByName(const std::string& bubbleName,
                                                        engine::GameObject* parent) override;
    const std::map<std::string, std::string>& PrefabPaths() const { return _prefabPath; }

    // Makes a view asset's instance under a parent; the default loads through the catalogs.
    using Loader = std::function<engine::GameObject*(const std::string& path, engine::GameObject* parent)>;
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

private:
    std::map<std::string, std::string> _prefabPath;
    Loader loader_;
};

// The view components of the tile bubbles, the reward slot view and the team name views, for
// view assets.
void RegisterTileBubbleComponents();

}  // namespace ArtTile::ArtBubble::Bubble
