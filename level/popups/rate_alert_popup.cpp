/*
 * Decides whether the rate prompt may appear after a level, shows it and acts on the first star
 * tapped. CanShow is the gate and Show assumes it has passed. A tap starts the star routine, which
 * lights the stars and then pops the popup, while the same call goes on to the review, the store
 * page or a toast. The run-wide `_isShow` and the stored five-star mark keep the prompt from
 * returning.
 */
#include "level/popups/rate_alert_popup.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "core/platform/qx_preferences.h"
#include "engine/game_object.h"
#include "engine/platform/url_opener.h"
#include "engine/waits.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/popup_texts.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::View::RateAlert {

namespace {

using Config::ClientConfig;
using Infrastructure::ServerLogs::ServerLog;
using QxFramework::QxPreferences;

constexpr double ClosingWaitPerStar = 0.3;

}  // namespace

bool RateAlertHelper::CanShow(std::int32_t level) {
    if (!ClientConfig::GameBoolValue(RateAlertSwitchKey, false)) return false;
    // The level must match an entry exactly: with the default list 10 passes and 11 does not.
    const auto levels = ClientConfig::GameIntArrayValue(RateAlertShowLevelIndexKey, {10, 20, 30});
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return false;
    return !_isShow && !GetHaveFiveStarReview();
}

void RateAlertHelper::Show(std::int32_t level) {
    // Set at the show rather than at an answer, so a prompt closed without a tap also counts for
    // this run.
    _isShow = true;
    RateAlertShowLog(level);
    Home::Popup::PopupManager::Instance().Push<RateAlertPopup>();
}

void RateAlertHelper::HaveFiveStarReview(bool isReview) {
    QxPreferences::SetInt(HaveFiveStarReviewKey, isReview ? 1 : 0);
}

bool RateAlertHelper::GetHaveFiveStarReview() {
    return QxPreferences::GetInt(HaveFiveStarReviewKey, 0) == 1;
}

void RateAlertHelper::RateAlertShowLog(std::int32_t level) {
    Logic::Dictionary map;
    map.Set("level_index", level);
    ServerLog::Log(Infrastructure::ServerLogs::ES, "rate_alert_show", map);
}

void RateAlertPopup::OnInit() {
    PopupBaseV2::OnInit();
    for (auto& star : animatorStars)
        if (star) star->SetActive(false);
}

void RateAlertPopup::OnClock(std::int32_t starNumber) {
    if (_isClick) return;
    _isClick = true;
    _starNumber = starNumber;
    Logic::Dictionary map;
    map.Set("rate_stars", starNumber);
    ServerLog::Log(Infrastructure::ServerLogs::ES, "rate_alert_click", map);
    try {
        // A failure to start the routine is logged and the answer below is still handled.
        QxFramework::CoroutineUtil::StartCoroutine(StarRoutine(this, starNumber));
    } catch (...) {
        Basic::Log::LogManager::LogFatal("rate alert click fail", std::current_exception(), "RateAlert",
                                         "P1");
    }
    if (starNumber == 5) {
        // Stored before the review or store opens, so the mark holds whatever the player does
        // there.
        RateAlertHelper::HaveFiveStarReview(true);
        if (ClientConfig::GameBoolValue(RateAlertHelper::RateAlertInAppReviewsSwitchKey, false))
            RunInAppReview();
        else
            engine::UrlOpener::Open(
                ClientConfig::GameStringValue(RateAlertHelper::RateAlertAndroidUrlKey, ""));
    } else {
        Popup::Toast(Popup::Text(LowRateToastTextId, ""));
    }
}

void RateAlertPopup::OnClose() {
    Popup();
}

// Static with a Ref, because the popup can be destroyed during a wait; the Ref is tested again
// after each one.
engine::Routine RateAlertPopup::StarRoutine(engine::Ref<RateAlertPopup> self, std::int32_t starNumber) {
    for (std::int32_t i = 0; i < starNumber; ++i) {
        if (!self) co_return;
        const float interval = self->interval;
        // A star without an object still takes its interval, so the timing depends on the number
        // tapped alone.
        if (i < static_cast<std::int32_t>(self->animatorStars.size()) && self->animatorStars[i])
            self->animatorStars[i]->SetActive(true);
        co_yield engine::WaitSeconds(interval);
    }
    if (!self) co_return;
    // Fills the total up to 0.3 seconds a star. Five stars at an interval of 0.1 take 0.5 seconds
    // to light, then (0.3 - 0.1) * 5 = 1 second more. An interval of 0.3 or longer leaves nothing
    // to wait for.
    const double closing = (ClosingWaitPerStar - self->interval) * starNumber;
    if (closing > 0) co_yield engine::WaitSeconds(closing);
    if (self) self->Popup();
}

void RateAlertPopup::RunInAppReview() {
    engine::Ref<RateAlertPopup> self = this;
    // The service is looked up at each step: it may be replaced while a request is out.
    engine::Review::Service().RequestReviewFlow([self](std::optional<engine::ReviewInfo> info, std::string) {
        // Without review info the flow ends quietly. With it the launch goes ahead even if the
        // popup has closed meanwhile; only the popup's own copy depends on it being alive.
        if (!info) return;
        if (self) self->_playReviewInfo = info;
        engine::Review::Service().LaunchReviewFlow(*info, [self] {
            if (self) self->_playReviewInfo.reset();
        });
    });
}

}  // namespace Corvane::GamePlayer::View::RateAlert
