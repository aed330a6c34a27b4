/*
 * Fetches two view assets ahead of time and makes a copy of one per request. Init starts a LoadGo
 * routine for a slot that is neither filled nor loading, and LoadGo fills the slot when its loader
 * answers. ShowBubble and ShowTip then copy from the slot, find the popup component in the copy,
 * and give it parameters whose OnClose destroys the copy. The requests do not wait for a load:
 * they look at the slot as it is.
 */
#include "home/bubbles/assets_show_manager.h"

#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/view/view_asset.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/reward/assets_presentations.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_asset_info.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Component {

using Home::Popup::Assets::AssetPopupParam;
using Home::Popup::Assets::AssetsPopupType;
using Home::Popup::Assets::AssetsTipPopup;
using Home::Popup::Assets::Bubble::AssetsBubblePopup;

namespace {

// The default loader: wraps the catalog load so that its answer goes to `result`, and yields the
// load so the caller waits for it.
engine::Routine LoadFromCatalogs(std::string path, AssetsShowManager::AssetResult result) {
    engine::Routine load = Assets::SnapAddressable::LoadAssetAsync<engine::view::ViewAsset>(
        std::move(path), [result](std::exception_ptr error, std::shared_ptr<engine::view::ViewAsset> asset) {
            if (result) result(std::move(error), std::move(asset));
        });
    co_yield std::move(load);
}

// Prefers the component on the root itself and searches the children after that; null for a null
// root.
template <class T>
T* FirstIn(engine::GameObject* root) {
    if (!root) return nullptr;
    if (auto* own = root->GetComponent<T>()) return own;
    return root->GetComponentInChildren<T>(true);
}

}  // namespace

// May be called again at any time. The loading flags stop a second load of the same asset, and
// after a failed load the slot is empty and the flag clear, so another call tries again.
void AssetsShowManager::Init() {
    engine::Ref<AssetsShowManager> self(this);
    if (!_flowerFestivalBubble && !bubbleLoading_) {
        bubbleLoading_ = true;
        QxFramework::CoroutineUtil::StartCoroutine(
            LoadGo(self, FlowerFestivalBubblePath, &AssetsShowManager::_flowerFestivalBubble));
    }
    if (!_assetsTipPath && !tipLoading_) {
        tipLoading_ = true;
        QxFramework::CoroutineUtil::StartCoroutine(
            LoadGo(self, AssetsTipPath, &AssetsShowManager::_assetsTipPath));
    }
}

// Static with a Ref to the manager, because the manager may be destroyed while the load is under
// way. `slot` says which member to fill.
engine::Routine AssetsShowManager::LoadGo(
    engine::Ref<AssetsShowManager> self, std::string path,
    std::shared_ptr<const engine::view::ViewAsset> AssetsShowManager::*slot) {
    // The answer lives in shared state, which the callback co-owns, so a late answer still has
    // somewhere to write if this routine is already gone.
    auto loaded = std::make_shared<std::shared_ptr<const engine::view::ViewAsset>>();
    auto error = std::make_shared<std::exception_ptr>();
    auto done = std::make_shared<bool>(false);
    AssetResult result = [loaded, error, done](std::exception_ptr e,
                                               std::shared_ptr<const engine::view::ViewAsset> asset) {
        *error = std::move(e);
        *loaded = std::move(asset);
        *done = true;
    };
    Loader loader = self && self->loader_ ? self->loader_ : Loader(&LoadFromCatalogs);
    engine::Routine load;
    // A loader that throws is treated like one that answers with an error, so both end in the same
    // log below.
    try {
        load = loader(path, result);
    } catch (...) {
        result(std::current_exception(), nullptr);
    }
    // A loader that answered before returning, or threw, has set `done`, and there is nothing left
    // to wait for.
    if (!*done) co_yield std::move(load);
    if (!self) co_return;
    // The flag is found from the slot and cleared before the error check, so a failure does not
    // leave the asset marked as loading.
    const bool bubble = slot == &AssetsShowManager::_flowerFestivalBubble;
    (bubble ? self->bubbleLoading_ : self->tipLoading_) = false;
    // A null asset without an exception counts as a failure too.
    if (*error || !*loaded) {
        Basic::Log::LogManager::LogFatal("LoadGoFailed: " + path, *error, "UI", "P1");
        co_return;
    }
    (*self).*slot = std::move(*loaded);
}

AssetsBubblePopup* AssetsShowManager::ShowBubble(engine::Transform* showParent,
                                                 const ServerData::Model::Reward2& reward2) {
    if (!_flowerFestivalBubble) return nullptr;
    engine::GameObject* copy =
        _flowerFestivalBubble->Instantiate(showParent ? showParent->GetGameObject() : nullptr);
    engine::GameObject* child = copy ? copy->FindChild(BubbleChildName) : nullptr;
    auto* popup = child ? child->GetComponent<AssetsBubblePopup>() : nullptr;
    // The copy already exists at this point, so it is destroyed before giving up; otherwise it
    // would stay in the scene.
    if (!popup) {
        if (copy) engine::Object::Destroy(copy);
        Basic::Log::LogManager::LogFatal(
            std::string("no ") + BubbleChildName + " in " + FlowerFestivalBubblePath, nullptr, "UI", "P1");
        return nullptr;
    }
    copy->SetActive(true);
    child->SetActive(true);
    auto param = std::make_shared<AssetPopupParam>();
    param->Reward = reward2;
    param->PopupType = AssetsPopupType::AssetBubble;
    param->InputPosition = showParent ? ArtCore::WorldSpace::Position(showParent) : engine::Vector3{};
    // A Ref, since the copy may be destroyed along with its parent before the popup closes;
    // OnClose then has nothing to destroy.
    engine::Ref<engine::GameObject> made(copy);
    param->OnClose = [made] {
        if (auto* go = made.Get()) engine::Object::Destroy(go);
    };
    // OnClose is set before this call because Show can hide the popup straight away.
    popup->Show(std::move(param));
    return popup;
}

// The finish callback has one owner on each path: the two early returns call it directly, and
// otherwise OnClose does.
AssetsTipPopup* AssetsShowManager::ShowTip(engine::Transform* showParent,
                                           const ServerData::Model::Reward2& reward2,
                                           engine::Vector3 dirPoint, std::function<void()> onFinish) {
    if (!_assetsTipPath) {
        if (onFinish) onFinish();
        return nullptr;
    }
    engine::GameObject* copy =
        _assetsTipPath->Instantiate(showParent ? showParent->GetGameObject() : nullptr);
    auto* tip = FirstIn<AssetsTipPopup>(copy);
    if (!tip) {
        if (copy) engine::Object::Destroy(copy);
        Basic::Log::LogManager::LogFatal(std::string("no AssetsTipPopup in ") + AssetsTipPath, nullptr, "UI",
                                         "P1");
        // The callback is moved into OnClose further down, so here it is still intact and can be
        // called.
        if (onFinish) onFinish();
        return nullptr;
    }
    auto param = std::make_shared<AssetPopupParam>();
    param->Reward = reward2;
    param->PopupType = AssetsPopupType::AssetTip;
    param->InputPosition = dirPoint;
    engine::Ref<engine::GameObject> made(copy);
    param->OnClose = [made, onFinish = std::move(onFinish)] {
        // The copy is destroyed first, so a callback that shows another tip runs after this one
        // has been dealt with.
        if (auto* go = made.Get()) engine::Object::Destroy(go);
        if (onFinish) onFinish();
    };
    tip->Show(std::move(param));
    return tip;
}

}  // namespace Corvane::Component
