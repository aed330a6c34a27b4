#pragma once
// The common fields of the events for the game's log collector: the app's own, then those of
// every registered provider. Any thread.
#include <memory>

#include "core/logic/object.h"
#include "remote_config/server_logs/i_es_common_fields_provider.h"

namespace Infrastructure::ServerLogs::Platforms {

class EsAppCommonFields {
public:
    EsAppCommonFields() = delete;

    // One provider per concrete class: a later one of a registered class is dropped. A null
    // provider is ignored.
    static void RegisterProvider(std::unique_ptr<IEsCommonFieldsProvider> provider);

    // Sets "ab_case_id_list", "ua_media", "ua_campaign", "ua_adset", then every provider's
    // fields in registration order, each replacing an entry of the same key; returns `param`.
    static Logic::Dictionary& GetParamAfterAddAppCommonFields(Logic::Dictionary& param);

    // Tests only: no providers.
    static void ResetForTests();
};

}  // namespace Infrastructure::ServerLogs::Platforms
