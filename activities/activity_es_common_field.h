#pragma once
// Adds "pvp_activity_state" to every analytics event of the ES channel: one item per race
// statistics record, "id_races_loopRaces" while the activity races, else "id_0_0", joined by "|".
// Without the race statistics module or its records it adds nothing.
#include "core/logic/object.h"
#include "remote_config/server_logs/i_es_common_fields_provider.h"

namespace Corvane::Activities {

class ActivityEsCommonField final : public Infrastructure::ServerLogs::Platforms::IEsCommonFieldsProvider {
public:
    static constexpr const char* Key = "pvp_activity_state";

    Logic::Dictionary EsCommonFields() override;

private:
    Logic::Dictionary empty_;
};

}  // namespace Corvane::Activities
