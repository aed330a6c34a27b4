#include "level/progress/mgr/level_pass_popup_help.h"

#include <limits>

#include "core/platform/qx_preferences.h"

namespace Corvane::GamePlayer::Popup::LevelPass {

using QxFramework::QxPreferences;

void LevelPassPopupHelp::SetLevelFailed() {
    QxPreferences::SetInt(LevelFailedKey, 1);
}

void LevelPassPopupHelp::SetLevelTimes() {
    const std::int32_t times = QxPreferences::GetInt(LevelEnterTimesKey, 0);
    if (times < std::numeric_limits<std::int32_t>::max())
        QxPreferences::SetInt(LevelEnterTimesKey, times + 1);
}

}  // namespace Corvane::GamePlayer::Popup::LevelPass
