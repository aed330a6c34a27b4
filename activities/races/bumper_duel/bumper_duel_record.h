#pragma once
// The duel's record: the race base's record plus the attempts at the current level. A won level
// and ClearRecord set the attempts back to 0.
#include <cstdint>
#include <vector>

#include "activities/pvp/pvp_record.h"
#include "activities/races/bumper_duel/bumper_duel_records.pb.h"

namespace ActivityBumperDuel {

class BumperDuelRecord final : public ActivityCore::PVP::PvpRecord {
public:
    static constexpr const char* SubTypeName = "BumperDuelRecord";
    static constexpr const char* BaseTypeName = "PvpRecord";

    BumperDuelRecord() {
        _duel.set_times(0);
        _duel.set_expirypending(false);
    }

    std::int32_t GetTimes() const { return _duel.times(); }
    void RecordTimes(std::int32_t times) {
        _duel.set_times(times);
        MarkDirty();
    }
    bool GetExpiryPending() const { return _duel.expirypending(); }
    void RecordExpiryPending(bool pending) {
        _duel.set_expirypending(pending);
        MarkDirty();
    }
    void ClearRecord() override {
        _duel.set_times(0);
        PvpRecord::ClearRecord();
    }
    std::vector<Part> Parts() override {
        auto parts = PvpRecord::Parts();
        parts.push_back({SubTypeName, &_duel});
        return parts;
    }

private:
    Pb::BumperDuelRecord _duel;
};

}  // namespace ActivityBumperDuel
