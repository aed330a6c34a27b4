#include "launch/modules/gdpr_launch_module.h"

#include <utility>

#include "core/platform/qx_f_app_info.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "launch/framework/infrastructure/service_policy_config.h"

namespace Basic::Launch {

engine::Routine GdprLaunchModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    using Basic::Consent::QxGdpr;
    using Basic::Infrastructure::ServicePolicyConfig;
    Begin();
    callback_ = std::move(callback);
    QxFramework::QxFAppInfo::Init();
    const std::string policy = ServicePolicyConfig::PrivacyPolicy();
    const std::string terms = ServicePolicyConfig::TermsOfService();
    if (!policy.empty() && !terms.empty()) {
        QxGdpr::Init();
        // With the ads SDK's own consent flow on, a player in a listed region is asked there.
        const bool sdkAsks = QxGdpr::IsGDPRUser() && configBool_ && configBool_(GoogleCmpKey);
        if (!sdkAsks) {
            std::weak_ptr<char> alive = alive_;
            // Answered at once for a player who has accepted before; else when the player does.
            asking_ = true;
            QxGdpr::ShowGPDRAlert(policy, terms, [this, alive](bool accepted) {
                if (!accepted || alive.expired()) return;
                asking_ = false;
                if (!IsEnded(State())) Finish(callback_);
            });
            co_return;
        }
    }
    Finish(callback_);
}

}  // namespace Basic::Launch
