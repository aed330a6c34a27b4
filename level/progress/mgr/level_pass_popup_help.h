#pragma once
// The level pass popup's failure marks, which a lost level sets: "level_failed" (the current
// level has failed) and "level_enter_times" (failures since the last skipped celebration), and
// the settings that decide the popup's celebration and bottom layout. The popup itself opens
// through level/popups.
#include <cstdint>

namespace Corvane::GamePlayer::Popup::LevelPass {

class LevelPassPopupHelp {
public:
    static constexpr const char* LevelFailedKey = "level_failed";
    static constexpr const char* LevelEnterTimesKey = "level_enter_times";
    static constexpr const char* CompleteCelebrateFirstTryKey = "complete_celebrate_first_try";
    static constexpr const char* CompleteCelebrateNoFirstTryKey = "complete_celebrate_no_first_try";
    static constexpr const char* CompleteCelebrateStartLevelKey = "complete_celebrate_start_level";
    static constexpr const char* CompleteCelebrateClickDelayKey = "complete_celebrate_click_delay";
    static constexpr const char* CompleteCheckoutClickDelayKey = "complete_checkout_click_delay";
    static constexpr const char* RewardMoreLevelCoinKey = "reward_more_level_coin";

    LevelPassPopupHelp() = delete;

    static void SetLevelFailed();
    static void ResetLevelFailed();
    static bool GetLevelFailed();
    static void SetLevelTimes();
    static void ResetLevelTimes();
    // Failures since the last skip, plus the try that won.
    static std::int32_t GetLevelEnterTimes();

    static bool GetTransitionFirstSwitch();
    static bool GetTransitionNoFirstSwitch();
    // Seconds before the home button shows.
    static float GetCompleteClickDelay();
    // Seconds before the celebration's skip button shows.
    static float GetCelebrateClickDelay();
    // 1: the reward layout with the coins and the ad offer; else the plain layout.
    static std::int32_t GetCompleteBottomType();
    // The zero-based current level index is at least "complete_celebrate_start_level".
    static bool IsEnoughLevelForCelebrate();
};

}  // namespace Corvane::GamePlayer::Popup::LevelPass
