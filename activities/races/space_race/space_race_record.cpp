/*
 * Keeps the space race's own message beside the race base's record. The setters write one field
 * and then call MarkDirty, while the constructor and ParseFrom fill in defaults without marking
 * anything. Parts puts this message behind the base's parts.
 */
#include "activities/races/space_race/space_race_record.h"

namespace ActivitySpaceRace {

// Every member is written, so the defaults are set here rather than left to the message.
SpaceRaceRecord::SpaceRaceRecord() {
    _race.set_grade(1);
    _race.set_isfirstshowinrace(true);
    _race.set_uitype("");
    _race.set_expirypending(false);
}

void SpaceRaceRecord::ParseFrom(const std::string& bytes) {
    PvpRecord::ParseFrom(bytes);
    // Presence is tested, not the value, so a stored false stays false.
    if (!_race.has_isfirstshowinrace()) _race.set_isfirstshowinrace(true);
    if (_race.grade() < 1) _race.set_grade(1);
}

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
    // The entry points at the member itself, so it must not be used after the record is gone.
    parts.push_back({SubTypeName, &_race});
    return parts;
}

}  // namespace ActivitySpaceRace
