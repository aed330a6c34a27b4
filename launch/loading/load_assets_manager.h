#pragma once
// The game's fast paths to view assets and sprites. During launch Init loads the play screen's
// pooled views, makes and warms their pools and loads the common sprite atlas; afterwards it
// serves those views, their pool names and sprites by atlas and name. Loaded assets stay for the
// life of the process.
//
//   LoadAssetsManager::Instance().Init(metas, [](std::exception_ptr failure) { ... });
//   auto pool = LoadAssetsManager::Instance().GetPoolName(LoadAssetPath::TileViewPrefab);
//   co_yield LoadAssetsManager::Instance().GetSpriteByAtlasNameAndName(atlas, "tile_apple", set);
//
// Main thread only.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "engine/routine.h"
#include "launch/loading/load_asset_meta.h"
#include "ui_kit/pools/recyclable.h"

namespace engine::ui {
class Sprite;
class SpriteAtlas;
}  // namespace engine::ui
namespace engine::view {
class ViewAsset;
}

namespace Corvane::Assets {

class LoadAssetsManager : public QxLib::Basic::Pattern::Singleton<LoadAssetsManager> {
public:
    // Null on success, else the first load that failed; the preparation goes on past a failure,
    // so the callback always comes.
    using InitCallback = std::function<void(std::exception_ptr)>;
    using SpriteResult = std::function<void(std::exception_ptr, std::shared_ptr<engine::ui::Sprite>)>;

    // Preloads the game background, the metas' views and the common atlas (the loads overlap),
    // makes the views' pools in the metas' order, then calls `callback` once. Runs on the shared routine
    // host; the first step runs inside this call.
    void Init(std::vector<LoadAssetMeta> assetMetas, InitCallback callback);

    std::shared_ptr<const engine::view::ViewAsset> GetGameObjectByPath(const std::string& path) const;
    // TileViewPool for an address without a recorded pool.
    Infrastructure::Recyclable::RecyclablePoolName GetPoolName(const std::string& path) const;

    // The sprite `name` of the atlas at `atlasName` (loaded and kept on first use); a missing
    // sprite is null without error, a failed atlas load is the error.
    engine::Routine GetSpriteByAtlasNameAndName(std::string atlasName, std::string name, SpriteResult result);
    // The sprite at a catalog address, kept after the first load.
    engine::Routine GetSpriteByPath(std::string path, SpriteResult result);
    void RemoveSpriteByPath(const std::string& path);

private:
    // On the instance after each wait, which tests may replace.
    static engine::Routine Prepare(std::vector<LoadAssetMeta> assetMetas, InitCallback callback);
    // The views and the atlas, then the pools.
    static engine::Routine PreloadViews(std::vector<LoadAssetMeta> assetMetas,
                                        std::shared_ptr<std::exception_ptr> failure);
    void SetUpPool(const LoadAssetMeta& meta, bool low);

    std::map<std::string, std::shared_ptr<const engine::view::ViewAsset>> _gameObjects;
    std::map<std::string, Infrastructure::Recyclable::RecyclablePoolName> _poolNames;
    std::map<std::string, std::shared_ptr<engine::ui::SpriteAtlas>> _spriteAtlas;
    std::map<std::string, std::shared_ptr<engine::ui::Sprite>> _sprites;
};

}  // namespace Corvane::Assets
