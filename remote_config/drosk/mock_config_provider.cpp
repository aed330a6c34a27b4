/*
 * Answers the upload settings by reading InfrastructureConfigMgr at each call and keeps nothing
 * itself. The getters that go through Setting fall back to a given value when the settings throw
 * std::logic_error.
 */
#include "remote_config/drosk/mock_config_provider.h"

#include <stdexcept>

#include "launch/framework/infrastructure/infrastructure_config_mgr.h"

namespace Infrastructure::Drosk::TmpMock {
namespace {

using Basic::Infrastructure::InfrastructureConfigMgr;

// The settings throw std::logic_error until they are loaded.
template <class Read>
auto Setting(Read read, decltype(read(InfrastructureConfigMgr::Instance())) otherwise) {
    // Instance() is called inside the try, so a logic_error from it is caught too; unrelated
    // exception types pass through.
    try {
        return read(InfrastructureConfigMgr::Instance());
    } catch (const std::logic_error&) {
        return otherwise;
    }
}

}  // namespace

std::string MockConfigProvider::GetEsUrl() {
    return Setting([](const InfrastructureConfigMgr& c) { return c.EsUrl(); }, std::string());
}

std::string MockConfigProvider::GetEsSecret() {
    return Setting([](const InfrastructureConfigMgr& c) { return c.EsSecret(); }, std::string());
}

std::int32_t MockConfigProvider::GetEsBatchCount() {
    return Setting([](const InfrastructureConfigMgr& c) { return c.IsTestEnv() ? 10 : 20; }, 20);
}

std::string MockConfigProvider::GetFlurryKey() {
    return Setting([](const InfrastructureConfigMgr& c) { return c.FlurryKey(); }, std::string());
}

std::string MockConfigProvider::GetAppsFlyerKey() const {
    // Reads without Setting, so an exception from the settings reaches the caller.
    return InfrastructureConfigMgr::Instance().AppsFlyerKey();
}

}  // namespace Infrastructure::Drosk::TmpMock
