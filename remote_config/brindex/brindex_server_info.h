#pragma once
// The addresses, the signing secret and the batch size of the remote-configuration and AB-test
// services, from the build settings. The secret is never logged.
#include <cstdint>
#include <string>
#include <string_view>

namespace Infrastructure::Brindex::ArchCode::Brindex {

class BrindexServerInfo {
public:
    BrindexServerInfo() = delete;

    static std::string ABTestConfigUrl();
    static std::string ABTestActionUrl();
    static std::string ABTestSecret();
    // 10 in a debug build, else 20.
    static std::int32_t ABTestBatchCount();
    // The config tables' base address, "{version_name}" replaced.
    static std::string RemoteConfigUrl();
    static std::string ConservativeCsvUrl();
    // The CMS tables' base address, as it is.
    static std::string RemoteCmsUrl();

    // Every "{version_name}" replaced by the first three dot-separated parts of the app version
    // (all of them when it has fewer); an empty address unchanged.
    static std::string GetUrlByVersion(std::string_view originUrl);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
