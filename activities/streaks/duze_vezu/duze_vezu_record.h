#pragma once
// The pass's record in the player state (activity record 2), looked up at each use so that a
// replaced state tree is never read through a stale pointer.
#include <cstdint>

#include "activities/core/persist_helper.h"
#include "activities/core/record_operations.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

inline constexpr std::int32_t PassType = 2;

// Null while the player state holds no pass record.
inline Attributes::duze_vezu_record* PassRecord() {
    auto* record = Helper::PersistHelper::LoadRecord<Attributes::default_activity_record>(PassType);
    return record && record->has_duze_vezu() ? record->mutable_duze_vezu() : nullptr;
}
inline Attributes::default_activity_record* PassDefaultRecord() {
    return Helper::PersistHelper::LoadRecord<Attributes::default_activity_record>(PassType);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
