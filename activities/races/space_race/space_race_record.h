#pragma once
// The space race's record: the race base's record plus the grade of the current race, the
// first-show mark of the rank popup and the look of the running loop. The grade, the mark and
// the look survive ClearRecord; the grade returns to 1 when the loop ends.
#include <cstdint>
#include <string>
#include <vector>

#include "activities/pvp/pvp_record.h"
#include "activities/races/space_race/space_race_records.pb.h"

namespace ActivitySpaceRace {

class SpaceRaceRecord final : public ActivityCore::PVP::PvpRecord {
public:
    static constexpr const char* SubTypeName = "SpaceRaceRecord";
    static constexpr const char* BaseTypeName = "PvpRecord";

    SpaceRaceRecord();

    std::int32_t GetGrade() const { return _race.grade(); }
    void RecordGrade(std::int32_t grade);
    bool GetIsFirstShowInRace() const { return _race.isfirstshowinrace(); }
    void RecordIsFirstShowInRace(bool first);
    const std::string& GetUiType() const { return _race.uitype(); }
    void RecordUiType(const std::string& uiType);
    bool GetExpiryPending() const { return _race.expirypending(); }
    void RecordExpiryPending(bool pending);

    std::vector<Part> Parts() override;
    // Stored bytes without the race's part, or with a grade below 1, read as grade 1.
    void ParseFrom(const std::string& bytes) override;

private:
    Pb::SpaceRaceRecord _race;
};

}  // namespace ActivitySpaceRace
