/*
 * Builds one text from the records of the race statistics service and returns it under a single
 * key; the service is looked up again on each call, so nothing is cached between events.
 */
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
        // The separator goes in only before the second and later items, so a skipped null record
        // leaves no stray "|". Records 12 (racing, counts 3 and 1) and 15 (not racing) give
        // "12_3_1|15_0_0".
        if (any) text += "|";
        any = true;
        text += std::to_string(record->ActivityId());
        const bool racing = record->IsInRace();
        // Appended piece by piece: gcc 12 warns (falsely) on a chain of string temporaries here.
        text += '_';
        text += std::to_string(racing ? record->LtRaceCount() : 0);
        text += '_';
        text += std::to_string(racing ? record->LoopRaceCount() : 0);
    }
    // A list holding only null records counts as no records, so the key is left out rather than
    // sent with an empty text.
    if (!any) return empty_;
    return Logic::Dictionary{{Key, Logic::Object(std::move(text))}};
}

}  // namespace Corvane::Activities
