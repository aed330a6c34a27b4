/*
 * Keeps a failure flag and a failure counter in the preferences, and reads the popup's settings
 * from the client config on every call, so nothing is cached here. The flag and the counter are
 * set and reset separately; a caller that wants both changed must call both.
 */
#include "level/progress/mgr/level_pass_popup_help.h"

#include <limits>

#include "core/platform/qx_preferences.h"
#include "level/progress/mgr/current_level.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Popup::LevelPass {

using Config::ClientConfig;
using QxFramework::QxPreferences;

void LevelPassPopupHelp::SetLevelFailed() {
    QxPreferences::SetInt(LevelFailedKey, 1);
}

void LevelPassPopupHelp::ResetLevelFailed() {
    QxPreferences::SetInt(LevelFailedKey, 0);
}

bool LevelPassPopupHelp::GetLevelFailed() {
    return QxPreferences::GetInt(LevelFailedKey, 0) != 0;
}

void LevelPassPopupHelp::SetLevelTimes() {
    const std::int32_t times = QxPreferences::GetInt(LevelEnterTimesKey, 0);
    // At the int32 maximum the counter stays put, since adding one would overflow.
    if (times < std::numeric_limits<std::int32_t>::max())
        QxPreferences::SetInt(LevelEnterTimesKey, times + 1);
}

void LevelPassPopupHelp::ResetLevelTimes() {
    QxPreferences::SetInt(LevelEnterTimesKey, 0);
}

std::int32_t LevelPassPopupHelp::GetLevelEnterTimes() {
    const std::int32_t times = QxPreferences::GetInt(LevelEnterTimesKey, 0);
    // A stored 2 is returned as 3 and the preference stays unchanged; the maximum is returned as
    // it is.
    return times < std::numeric_limits<std::int32_t>::max() ? times + 1 : times;
}

bool LevelPassPopupHelp::GetTransitionFirstSwitch() {
    return ClientConfig::GameBoolValue(CompleteCelebrateFirstTryKey, false);
}

bool LevelPassPopupHelp::GetTransitionNoFirstSwitch() {
    return ClientConfig::GameBoolValue(CompleteCelebrateNoFirstTryKey, false);
}

float LevelPassPopupHelp::GetCompleteClickDelay() {
    return ClientConfig::GameFloatValue(CompleteCheckoutClickDelayKey, 0);
}

float LevelPassPopupHelp::GetCelebrateClickDelay() {
    return ClientConfig::GameFloatValue(CompleteCelebrateClickDelayKey, 0);
}

std::int32_t LevelPassPopupHelp::GetCompleteBottomType() {
    return ClientConfig::GameIntValue(RewardMoreLevelCoinKey, 0);
}

bool LevelPassPopupHelp::IsEnoughLevelForCelebrate() {
    // With a start level of 10, level number 10 compares as 9 and fails, and 11 is the first to
    // pass.
    return Home::Level::CurrentLevelNumber() - 1 >=
           ClientConfig::GameIntValue(CompleteCelebrateStartLevelKey, 0);
}

}  // namespace Corvane::GamePlayer::Popup::LevelPass
