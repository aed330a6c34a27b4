#pragma once
// The addresses of the privacy policy and the terms of service, for the consent dialog and the
// settings screens.
#include <string>

namespace Basic::Infrastructure {

class ServicePolicyConfig {
public:
    static const std::string& PrivacyPolicy();
    static const std::string& TermsOfService();

    ServicePolicyConfig() = delete;
};

}  // namespace Basic::Infrastructure
