/*
 * Turns the policy settings into addresses a view can open, both getters sending the manager's raw
 * setting through Resolve(), so InfrastructureConfigMgr::Init() must have run before either is
 * called.
 */
#include "launch/framework/infrastructure/service_policy_config.h"

#include <filesystem>

#include "engine/app_paths.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"

namespace Basic::Infrastructure {

std::string ServicePolicyConfig::PrivacyPolicy() {
    return Resolve(InfrastructureConfigMgr::Instance().PrivacyPolicy());
}

std::string ServicePolicyConfig::TermsOfService() {
    return Resolve(InfrastructureConfigMgr::Instance().TermsOfService());
}

std::string ServicePolicyConfig::Resolve(const std::string& address) {
    // A scheme ("https:", "mailto:") or an absolute path is not a packaged page's name.
    if (address.empty() || address.find(':') != std::string::npos || address.front() == '/') return address;
    namespace fs = std::filesystem;
    // The error_code overload reports failure without throwing; the content path is then used as
    // it was given.
    std::error_code ec;
    fs::path content = fs::absolute(engine::AppPaths::ContentPath(), ec);
    if (ec) content = engine::AppPaths::ContentPath();
    // Folds "." and ".." in the text alone, so the page need not exist.
    return "file://" + (content / address).lexically_normal().string();
}

}  // namespace Basic::Infrastructure
