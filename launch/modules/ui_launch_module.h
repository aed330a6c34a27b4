#pragma once
// The popup system and the toast: the popup manager gets its path providers (the application's
// own, then the game's popup table, then the team popups'), the banner ad starts following the
// popups that hide it, and the toast loads its template. Ends in its first step, in success; each
// step is guarded on its own.
#include <memory>
#include <string>
#include <vector>

#include "home/popup_stack/popup/i_popup.h"
#include "launch/framework/manager/launch_module_base.h"

namespace Corvane::Launch {

class UILaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "UI";
    using Providers = std::vector<std::shared_ptr<Home::Popup::IPrefabPathProvider>>;

    explicit UILaunchModule(Providers appPrefabPathProviders = {});

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    // PopupManager::Init with the application's providers, a new PopupPrefabPathProvider and a
    // new team PopupPrefabProvider, then PopupAdBannerManager::Init; the popup components are
    // registered for view assets first.
    void InitPopupManager();
    static void InitTipsManager();

private:
    Providers appPrefabPathProviders_;
};

}  // namespace Corvane::Launch
