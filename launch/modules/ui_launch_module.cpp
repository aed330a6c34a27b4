/*
 * Brings up the popup system, the toast and the asset shows in one launch step. DoLaunchCoroutine
 * runs three named actions between Begin and Finish and does not yield, so its work is done on the
 * first resume. The popup action registers the view components, hands the popup manager an ordered
 * list of path providers and then starts the banner manager.
 */
#include "launch/modules/ui_launch_module.h"

#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/view/component_registry.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/popup_stack/popup/popup_full_screen_cover.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "launch/modules/celebrate_skeleton_helper.h"
#include "launch/modules/common_manager_launch_module.h"
#include "launch/modules/popup_prefab_path_provider.h"
#include "launch/modules/popup_prefab_provider.h"
#include "launch/scene/popup_ad_banner_manager.h"
#include "ui_kit/views/art_popup_view.h"

namespace Corvane::Launch {

namespace {

// The backdrops as view assets name them.
void RegisterPopupCovers() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    using namespace Home::Popup;
    // Gives null both when the reference is missing and when it points to something that is not a
    // Graphic; the callers below then keep the value the component already has.
    auto graphic = [](const ComponentFields& f, const char* name) {
        return dynamic_cast<engine::ui::Graphic*>(f.Ref(name));
    };
    // The callback receives the base Component, and its static_cast relies on the registry passing
    // an object of the class registered here.
    ComponentRegistry::Register<PopupFullScreenCover>(
        "PopupFullScreenCover", [graphic](engine::Component& c, const ComponentFields& f) {
            auto& cover = static_cast<PopupFullScreenCover&>(c);
            if (auto* g = graphic(f, "spriteRenderer")) cover.spriteRenderer = g;
            // The component's current value serves as the fallback, so a view that leaves the
            // number out keeps the class default.
            cover.showFadeAlpha = static_cast<float>(f.Number("showFadeAlpha", cover.showFadeAlpha));
        });
    ComponentRegistry::Register<PopupFullScreenCoverImage>(
        "PopupFullScreenCoverImage", [graphic](engine::Component& c, const ComponentFields& f) {
            if (auto* g = graphic(f, "image")) static_cast<PopupFullScreenCoverImage&>(c).image = g;
        });
    ComponentRegistry::Register<PopupFullScreenCoverSample>(
        "PopupFullScreenCoverSample", [graphic](engine::Component& c, const ComponentFields& f) {
            auto& cover = static_cast<PopupFullScreenCoverSample&>(c);
            if (auto* g = graphic(f, "sprite")) cover.sprite = g;
            cover.screenCoverAlpha = static_cast<float>(f.Number("screenCoverAlpha", cover.screenCoverAlpha));
        });
}

}  // namespace

UILaunchModule::UILaunchModule(Providers appPrefabPathProviders)
    : appPrefabPathProviders_(std::move(appPrefabPathProviders)) {}

void UILaunchModule::InitPopupManager() {
    RegisterPopupCovers();
    ArtCore::RegisterArtPopupViews();
    RegisterCelebrateSkeletonHelper();
    // Copied, not moved, so the module keeps the application's list and a second call would build
    // the same one. The order is the search order: with one application provider the result is
    // that provider, the game table, the team table.
    Providers providers = appPrefabPathProviders_;
    providers.push_back(std::make_shared<PopupPrefabPathProvider>());
    providers.push_back(std::make_shared<Teams::PopupPrefabProvider>());
    Home::Popup::PopupManager::Instance().Init(std::move(providers));
    PopupAdBannerManager::Instance().Init();
}

void UILaunchModule::InitTipsManager() {
    // Without a tips manager instance the toast is skipped and nothing is reported.
    if (auto* tips = Home::Popup::TipsManager::Instance()) tips->Init();
}

engine::Routine UILaunchModule::DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) {
    Begin();
    CommonManagerLaunchModule::SafelyDoAction("InitPopupManager", [this] { InitPopupManager(); });
    CommonManagerLaunchModule::SafelyDoAction("InitTipsManager", &InitTipsManager);
    CommonManagerLaunchModule::SafelyDoAction("InitAssetsShowManager", [] {
        if (auto* shows = Component::AssetsShowManager::Instance()) shows->Init();
    });
    // Reached even when a guarded action has failed, so the callback tells that the step has
    // ended, not that each part is up.
    Finish(callback);
    // Makes this function a coroutine; nothing else in the body does.
    co_return;
}

}  // namespace Corvane::Launch
