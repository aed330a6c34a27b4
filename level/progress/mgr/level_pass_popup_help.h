#pragma once
// The level pass popup's failure marks, which a lost level sets: "level_failed" (the current
// level has failed) and "level_enter_times" (failures since the last skipped celebration).
#include <cstdint>

namespace Corvane::GamePlayer::Popup::LevelPass {

class LevelPassPopupHelp {
public:
    static constexpr const char* LevelFailedKey = "level_failed";
    static constexpr const char* LevelEnterTimesKey = "level_enter_times";

    LevelPassPopupHelp() = delete;

    static void SetLevelFailed();
    static void SetLevelTimes();
};

}  // namespace Corvane::GamePlayer::Popup::LevelPass
