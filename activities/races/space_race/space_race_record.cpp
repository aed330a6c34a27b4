#include "activities/races/space_race/space_race_record.h"

namespace ActivitySpaceRace {

void SpaceRaceRecord::RecordGrade(std::int32_t grade) {
    _race.set_grade(grade);
    MarkDirty();
}

void SpaceRaceRecord::RecordIsFirstShowInRace(bool first) {
    _race.set_isfirstshowinrace(first);
    MarkDirty();
}

void SpaceRaceRecord::RecordUiType(const std::string& uiType) {
    _race.set_uitype(uiType);
    MarkDirty();
}

void SpaceRaceRecord::RecordExpiryPending(bool pending) {
    _race.set_expirypending(pending);
    MarkDirty();
}

std::vector<ActivityCore::Record::Part> SpaceRaceRecord::Parts() {
    auto parts = PvpRecord::Parts();
    parts.push_back({SubTypeName, &_race});
    return parts;
}

}  // namespace ActivitySpaceRace
