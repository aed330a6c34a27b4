/*
 * Answers a popup's placeholder request with a shop banner. The slot type picks a chance name, the
 * asset id from env picks the view data, and together they select the banner entries; only then is
 * a view loaded under the parent and filled. Each path calls result at most once, with nulls when
 * a step has nothing to give.
 */
#include "modules/strategy/art_tile_placeholder_shop_banner_plugin.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/logic/value.h"
#include "engine/game_object.h"
#include "shop/iap_banner.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::AppBootstrap {

namespace {

// Type 1 gives "no_more_space" and type 2 "time_out"; a type such as 3 gives nullopt, which ends
// the request with nulls.
std::optional<std::string> ChanceOf(std::int32_t placeholderType) {
    if (placeholderType == 1) return "no_more_space";
    if (placeholderType == 2) return "time_out";
    return std::nullopt;
}

}  // namespace

engine::Routine ArtTilePlaceholderShopBannerPlugin::GetZurTilePlaceholder(
    ArtTile::Outlet::PlaceholderResult result, std::shared_ptr<Zur::IZurContext>,
    std::int32_t placeholderType, engine::GameObject* parent, Logic::Dictionary env) {
    // Capturing result by reference holds because it is a by-value parameter, kept in the
    // coroutine's frame as long as the body runs.
    auto none = [&result] {
        if (result) result(nullptr, nullptr);
    };
    const std::optional<std::string> chance = ChanceOf(placeholderType);
    const Logic::Object assetId = env.Get(EnvKeyAssetId);
    if (!chance || env.Count() == 0 || assetId.IsNull()) {
        none();
        co_return;
    }
    const Shop::IAPBannerViewData viewData(Logic::Value::IntValue(assetId));
    const Shop::IAPBannerMetas metas =
        Shop::IAPBannerManager::Instance().GetBannerMetasByChance(*chance, viewData);
    // Tested before the view is loaded, so no empty banner is left under parent.
    if (metas.empty()) {
        none();
        co_return;
    }
    Shop::IAPBannerView* view = Shop::IAPBannerView::LoadIAPBannerView(parent);
    if (!view) {
        none();
        co_return;
    }
    view->Init(Infrastructure::Layout::LayoutControl::IsShortScreen());
    // The claim object is copied into the callback, which can run after this routine has ended. If
    // env holds no std::function<void()> under the key, the callback does nothing.
    const Logic::Object claim = env.Get(EnvKeyPluginEventClaim);
    view->UpdateUi(
        "", *chance, metas, viewData,
        [claim] {
            if (const auto* event = claim.As<std::function<void()>>(); event && *event) (*event)();
        },
        parent);
    if (result) result(view->GetGameObject(), view);
}

}  // namespace Corvane::AppBootstrap
