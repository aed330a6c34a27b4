#include "activities/activity_es_common_field.h"

#include <string>

#include "activities/i_activity_race_stats_logic_script.h"
#include "modules/app/launch/zur_helper.h"

namespace Corvane::Activities {

Logic::Dictionary ActivityEsCommonField::EsCommonFields() {
    auto* script = Zur::ZurHelper::GetZurLogic<IActivityRaceStatsLogicScript>();
    IDataQueryService* service = script ? script->GetStatsService() : nullptr;
    if (!service) return empty_;
    const auto records = service->GetAllRecords();
    std::string text;
    bool any = false;
    for (const auto& record : records) {
        if (!record) continue;
        if (any) text += "|";
        any = true;
        text += std::to_string(record->ActivityId());
        if (record->IsInRace())
            text +=
                "_" + std::to_string(record->LtRaceCount()) + "_" + std::to_string(record->LoopRaceCount());
        else
            text += "_0_0";
    }
    if (!any) return empty_;
    return Logic::Dictionary{{Key, Logic::Object(std::move(text))}};
}

}  // namespace Corvane::Activities
