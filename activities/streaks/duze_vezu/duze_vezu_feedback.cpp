// The purchase feedback shown once the premium pass has been bought.
#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "state/config/client_config.h"

namespace Corvane::Activity::Systems::DuzeVezu {

engine::Routine DuzeVezuArtHelper::OpenDuzeVezuRewardPopup(bool isInHome, std::function<void()> callback) {
    (void)isInHome;
    if (!Config::ClientConfig::GameBoolValue(FeedbackSwitch, false)) {
        if (callback) callback();
        co_return;
    }
    if (callback) callback();
}

}  // namespace Corvane::Activity::Systems::DuzeVezu
