/*
 * Reads the service addresses, the secret and the batch size from the build settings on each call,
 * so nothing is cached here. Each getter goes through Settings(), which has the settings loaded
 * first. The two config table addresses then pass through GetUrlByVersion, which fills in the
 * shortened app version; the other addresses are returned as the settings give them.
 */
#include "remote_config/brindex/brindex_server_info.h"

#include "core/platform/qx_f_app_info.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

using Basic::Infrastructure::InfrastructureConfigMgr;

// The settings load once at launch; a read before that loads them here.
InfrastructureConfigMgr& Settings() {
    auto& mgr = InfrastructureConfigMgr::Instance();
    // Called before every read, so no getter depends on the launch order.
    mgr.Init();
    return mgr;
}

std::string VersionName(const std::string& version) {
    std::string name;
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        std::size_t dot = version.find('.', start);
        if (part) name += '.';
        name += version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return name;
}

}  // namespace

std::string BrindexServerInfo::ABTestConfigUrl() {
    return Settings().ABTestConfigUrl();
}
std::string BrindexServerInfo::ABTestActionUrl() {
    return Settings().ABTestActionUrl();
}
std::string BrindexServerInfo::ABTestSecret() {
    return Settings().ABTestSecret();
}
std::int32_t BrindexServerInfo::ABTestBatchCount() {
    return Settings().IsTestEnv() ? 10 : 20;
}
std::string BrindexServerInfo::RemoteConfigUrl() {
    return GetUrlByVersion(Settings().RemoteConfigUrl());
}
std::string BrindexServerInfo::ConservativeCsvUrl() {
    return GetUrlByVersion(Settings().ConservativeCsvUrl());
}
std::string BrindexServerInfo::RemoteCmsUrl() {
    return Settings().RemoteCmsUrl();
}

std::string BrindexServerInfo::GetUrlByVersion(std::string_view originUrl) {
    std::string url(originUrl);
    if (url.empty()) return url;
    constexpr std::string_view placeholder = "{version_name}";
    if (url.find(placeholder) == std::string::npos) return url;
    const std::string name = VersionName(QxFramework::QxFAppInfo::GetAppVersion());
    // The search resumes behind the inserted name, so the loop ends even if the name itself held
    // the placeholder.
    for (std::size_t at = url.find(placeholder); at != std::string::npos;
         at = url.find(placeholder, at + name.size()))
        url.replace(at, placeholder.size(), name);
    return url;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
