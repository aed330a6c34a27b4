/*
 * Keeps a counter in the preferences: an increase reads the stored value, 0 when the key is
 * missing, and writes it back plus one, while clearing stores 0.
 */
#include "play/view/out_of_space_helper.h"

#include "core/platform/qx_preferences.h"

namespace Corvane::GamePlayer::Popup::OutOfSpace {

void OutOfSpaceHelper::IncreaseOutOfSpaceShowTimes() {
    QxFramework::QxPreferences::SetInt(OutOfSpaceShowTimesByLevelKey, GetOutOfSpaceShowTimes() + 1);
}

std::int32_t OutOfSpaceHelper::GetOutOfSpaceShowTimes() {
    return QxFramework::QxPreferences::GetInt(OutOfSpaceShowTimesByLevelKey, 0);
}

void OutOfSpaceHelper::ClearOutOfSpaceShowTimes() {
    QxFramework::QxPreferences::SetInt(OutOfSpaceShowTimesByLevelKey, 0);
}

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
