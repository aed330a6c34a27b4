#pragma once
// AssetsShowManager: keeps the contents bubble's and the reward tip's view assets loaded for the
// whole run and shows, on request, a copy of either at a place, outside the popup and bubble
// managers. Each copy destroys itself when its presentation hides. A request made before its
// template has loaded (or after it failed to load, which is logged once) shows nothing; a tip
// request then still calls its finish callback. The loaded view assets are the templates: the
// engine copies objects from view assets. Main thread only.
//
//   AssetsShowManager::Instance()->Init();  // the interface launch module, once
//   AssetsShowManager::Instance()->ShowTip(icon, reward, {0, 1.2f, 0}, [] { ... });
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/pattern/mono_singleton.h"
#include "engine/routine.h"
#include "state/rules/reward2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::view {
class ViewAsset;
}
namespace Corvane::Home::Popup::Assets {
class AssetsTipPopup;
}
namespace Corvane::Home::Popup::Assets::Bubble {
class AssetsBubblePopup;
}

namespace Corvane::Component {

class AssetsShowManager : public QxLib::Basic::Pattern::MonoSingleton<AssetsShowManager> {
public:
    static constexpr const char* FlowerFestivalBubblePath =
        "Packages/art.addressable.image/Assets/Prefab/Home/ActivitySystems/FlowerFestival/"
        "FlowerFestivalBubble.prefab";
    static constexpr const char* AssetsTipPath =
        "Packages/art.addressable.image/Assets/Prefab/Home/CommonReward/AssetsTipPopup.prefab";
    // The child of the bubble's view asset that is the contents bubble.
    static constexpr const char* BubbleChildName = "AssetsBubblePopup";

    using AssetResult =
        std::function<void(std::exception_ptr, std::shared_ptr<const engine::view::ViewAsset>)>;
    // Loads the view asset at a catalog path and answers once.
    using Loader = std::function<engine::Routine(std::string path, AssetResult result)>;

    // Starts loading the templates that are not loaded (or loading) yet.
    void Init();
    // The reward's contents in a bubble pointing at `showParent` (the world origin without
    // one); null when nothing shows.
    Home::Popup::Assets::Bubble::AssetsBubblePopup* ShowBubble(engine::Transform* showParent,
                                                               const ServerData::Model::Reward2& reward2);
    // The reward's tip under `showParent` around its local point `dirPoint`; `onFinish` when it is
    // over, or at once when it cannot show.
    Home::Popup::Assets::AssetsTipPopup* ShowTip(engine::Transform* showParent,
                                                 const ServerData::Model::Reward2& reward2,
                                                 engine::Vector3 dirPoint, std::function<void()> onFinish);

    bool HasBubbleTemplate() const { return static_cast<bool>(_flowerFestivalBubble); }
    bool HasTipTemplate() const { return static_cast<bool>(_assetsTipPath); }
    // Tests: where the templates come from (the catalogs by default).
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

private:
    static engine::Routine LoadGo(engine::Ref<AssetsShowManager> self, std::string path,
                                  std::shared_ptr<const engine::view::ViewAsset> AssetsShowManager::*slot);

    std::shared_ptr<const engine::view::ViewAsset> _flowerFestivalBubble;
    std::shared_ptr<const engine::view::ViewAsset> _assetsTipPath;
    bool bubbleLoading_ = false;
    bool tipLoading_ = false;
    Loader loader_;
};

}  // namespace Corvane::Component
