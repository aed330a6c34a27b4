#pragma once
// The framework race's record: the race base's record plus the race's grade (1 when new, and
// again once the race is switched off).
#include <cstdint>
#include <vector>

#include "activities/blitz_quest/ball_blitz/divo_varuv_records.pb.h"
#include "activities/pvp/pvp_record.h"

namespace ZurActivityDivoVaruv::Bot {

class DivoVaruvRecord final : public ActivityCore::PVP::PvpRecord {
public:
    static constexpr const char* SubTypeName = "DivoVaruvRecord";
    static constexpr const char* BaseTypeName = "PvpRecord";

    // Written even at its default.
    DivoVaruvRecord() { _race.set_grade(1); }

    std::int32_t GetGrade() const { return _race.grade(); }
    void RecordGrade(std::int32_t grade) {
        _race.set_grade(grade);
        MarkDirty();
    }
    std::vector<Part> Parts() override {
        auto parts = PvpRecord::Parts();
        parts.push_back({SubTypeName, &_race});
        return parts;
    }

private:
    Pb::DivoVaruvRecord _race;
};

}  // namespace ZurActivityDivoVaruv::Bot
