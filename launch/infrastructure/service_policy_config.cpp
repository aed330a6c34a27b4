/*
 * Forwards each call to the single instance of the infrastructure configuration and keeps no copy
 * of either address.
 */
#include "launch/infrastructure/service_policy_config.h"

#include "launch/infrastructure/infrastructure_config_mgr.h"

namespace Basic::Infrastructure {

const std::string& ServicePolicyConfig::PrivacyPolicy() {
    return InfrastructureConfigMgr::Instance().PrivacyPolicy();
}

const std::string& ServicePolicyConfig::TermsOfService() {
    return InfrastructureConfigMgr::Instance().TermsOfService();
}

}  // namespace Basic::Infrastructure
