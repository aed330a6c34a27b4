/*
 * Keeps a process-wide list of field providers and stamps event dictionaries with the app's fields
 * and theirs. Stamping copies the list under the registry's lock and calls the providers after
 * releasing it, so a provider may itself register another without a deadlock. The copied pointers
 * keep providers alive if the list is cleared meanwhile.
 */
#include "remote_config/server_logs/es_app_common_fields.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "remote_config/analytics/apps_flyer_info.h"
#include "remote_config/brindex/qx_brindex.h"

namespace Infrastructure::ServerLogs::Platforms {
namespace {

struct Registry {
    std::mutex lock;
    // Shared with calls in flight, which read them outside the lock.
    std::vector<std::pair<std::type_index, std::shared_ptr<IEsCommonFieldsProvider>>> providers;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void EsAppCommonFields::RegisterProvider(std::unique_ptr<IEsCommonFieldsProvider> provider) {
    if (!provider) return;
    // Gives the concrete class, as the interface is polymorphic; it must be read before the
    // pointer is moved into the list.
    const std::type_index type(typeid(*provider));
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    for (const auto& entry : r.providers)
        if (entry.first == type) return;
    r.providers.emplace_back(type, std::move(provider));
}

Logic::Dictionary& EsAppCommonFields::GetParamAfterAddAppCommonFields(Logic::Dictionary& param) {
    Logic::List combinations;
    for (std::string& id : Infrastructure::Brindex::ArchCode::Brindex::QxBrindex::GetAbAppliedCombList())
        combinations.emplace_back(std::move(id));
    // Set even when the list is empty, so the key is present on every stamped event.
    param.Set("ab_case_id_list", std::move(combinations));
    using QxLib::appsflyer::AppsFlyerInfo;
    param.Set("ua_media", AppsFlyerInfo::media_source());
    param.Set("ua_campaign", AppsFlyerInfo::campaign());
    param.Set("ua_adset", AppsFlyerInfo::adset());

    std::vector<std::shared_ptr<IEsCommonFieldsProvider>> providers;
    {
        Registry& r = TheRegistry();
        std::lock_guard guard(r.lock);
        for (const auto& entry : r.providers) providers.push_back(entry.second);
    }
    // Runs last, so a provider's entry wins over an app field or an earlier provider's entry of
    // the same key.
    for (const auto& provider : providers)
        for (const auto& entry : provider->EsCommonFields()) param.Set(entry.key, entry.value);
    return param;
}

void EsAppCommonFields::ResetForTests() {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    r.providers.clear();
}

}  // namespace Infrastructure::ServerLogs::Platforms
