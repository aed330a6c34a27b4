#pragma once
// How often the out-of-space offer showed since the last won level, kept in the preferences: the
// offer counts each opening, the play view starts the count again when a level is won.
#include <cstdint>

namespace Corvane::GamePlayer::Popup::OutOfSpace {

class OutOfSpaceHelper {
public:
    static constexpr const char* OutOfSpaceShowTimesByLevelKey = "out_of_space_show_times_by_level";

    OutOfSpaceHelper() = delete;
    static void IncreaseOutOfSpaceShowTimes();
    static std::int32_t GetOutOfSpaceShowTimes();
    static void ClearOutOfSpaceShowTimes();
};

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
