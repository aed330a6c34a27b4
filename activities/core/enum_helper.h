#pragma once
// Stored integers back to enum values: a number that is no member of the enum reads as its zero
// value, never an error. An enum takes part by listing its members in EnumMembers.
//
//   auto state = EnumHelper::GetEnumFromInt<ActivityState>(record.state());
#include <algorithm>
#include <array>
#include <cstdint>

#include "activities/core/activity_interfaces.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Helper {

template <class T>
struct EnumMembers;

template <>
struct EnumMembers<Enums::ActivityState> {
    static constexpr std::array Values = {Enums::ActivityState::NotEnable, Enums::ActivityState::CanJoin,
                                          Enums::ActivityState::Active, Enums::ActivityState::Expired,
                                          Enums::ActivityState::Completed};
};
template <>
struct EnumMembers<Enums::TaskState> {
    static constexpr std::array Values = {Enums::TaskState::NotCompleted, Enums::TaskState::Ongoing,
                                          Enums::TaskState::Failed, Enums::TaskState::Completed};
};
template <>
struct EnumMembers<Enums::TaskRewardState> {
    static constexpr std::array Values = {Enums::TaskRewardState::Unavailable,
                                          Enums::TaskRewardState::Available, Enums::TaskRewardState::Claimed};
};

class EnumHelper {
public:
    EnumHelper() = delete;

    template <class T>
    static bool IsDefined(std::int32_t value) {
        const auto& values = EnumMembers<T>::Values;
        return std::any_of(values.begin(), values.end(),
                           [value](T member) { return static_cast<std::int32_t>(member) == value; });
    }
    template <class T>
    static T GetEnumFromInt(std::int32_t value) {
        return IsDefined<T>(value) ? static_cast<T>(value) : static_cast<T>(0);
    }
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Helper
