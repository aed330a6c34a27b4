#pragma once
// The addresses of the privacy policy and the terms of service, for the consent dialog and the
// settings screens. A setting without a scheme ("Legal/privacy_policy.html") names a page packaged
// in the content folder and comes back as a "file://" link to it; any other address as it stands.
#include <string>

namespace Basic::Infrastructure {

class ServicePolicyConfig {
public:
    static std::string PrivacyPolicy();
    static std::string TermsOfService();

    // `address` as above, against the content folder in use.
    static std::string Resolve(const std::string& address);

    ServicePolicyConfig() = delete;
};

}  // namespace Basic::Infrastructure
