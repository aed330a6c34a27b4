/*
 * Stamps an ad's load, display, reward and click times and pairs a return to the app with the
 * click that led out of it. SetClicked and SetAdReturnTime fill two queues; GetAdReturnDuration
 * takes the newest return and the newest click matching its jump-out. SetAdReturnTime stores
 * whatever it is given, so the test in IsReturnTimeValid is a separate call.
 */
#include "ads/events/wrap_ad.h"

#include <algorithm>

#include "ads/events/ad_helper.h"
#include "engine/uuid.h"

namespace com::plovra::helper {

namespace {
std::int64_t OrNow(std::int64_t time) {
    return time < 1 ? EventParamUtils::GetCurrentTimestamp() : time;
}
}  // namespace

WrapAd::WrapAd(const MaxAdInfo& info, AdFormat adFormat, std::int64_t time)
    : adInfo_(info), requestId_(GenerateRequestId()), adFormat_(adFormat), loadedTime_(OrNow(time)) {
    const auto parser = AdHelper::GetParseMaxAdInfoIdDelegate();
    adInfoId_ = parser ? parser(info) : requestId_;
}

std::string WrapAd::GenerateRequestId() {
    return engine::NewUuid(false);
}

void WrapAd::SetDisplayed(std::int64_t time) {
    displayedTime_ = OrNow(time);
}
void WrapAd::SetRewarded(std::int64_t time) {
    rewardedTime_ = OrNow(time);
}

void WrapAd::SetClicked(std::int64_t time) {
    clickedTime_ = OrNow(time);
    clickTimeQueue_.push_back(clickedTime_);
    // A click may carry an earlier time than the one before it; sorting keeps the searches from
    // the back newest first.
    std::sort(clickTimeQueue_.begin(), clickTimeQueue_.end());
}

void WrapAd::SetAdReturnTime(std::int64_t jumpOutTime, std::int64_t returnTime) {
    returnTimeQueue_.emplace_back(jumpOutTime, returnTime);
}

bool WrapAd::IsClickMatchJumpOut(std::int64_t clickTime, std::int64_t jumpOutTime) {
    const auto gap = jumpOutTime - clickTime;
    return gap >= -499 && gap <= 2999;
}

bool WrapAd::IsReturnTimeValid(std::int64_t jumpOutTime, std::int64_t returnTime) const {
    if (jumpOutTime >= returnTime || clickTimeQueue_.empty()) return false;
    return std::any_of(clickTimeQueue_.rbegin(), clickTimeQueue_.rend(),
                       [jumpOutTime](std::int64_t c) { return IsClickMatchJumpOut(c, jumpOutTime); });
}

std::int64_t WrapAd::GetAdReturnDuration() {
    if (returnTimeQueue_.empty() || clickTimeQueue_.empty()) return -1;
    const auto [jumpOut, back] = returnTimeQueue_.back();
    // With clicks at 10000 and 12000 and the return (12100, 20000), both clicks match; the newer
    // one is taken and the result is 8000.
    for (auto it = clickTimeQueue_.rbegin(); it != clickTimeQueue_.rend(); ++it) {
        if (!IsClickMatchJumpOut(*it, jumpOut)) continue;
        const auto click = *it;
        returnTimeQueue_.pop_back();
        // The base of the reverse iterator after `it` is the forward iterator to the matched click
        // itself.
        clickTimeQueue_.erase(std::next(it).base());
        return back - click;
    }
    return -1;
}

}  // namespace com::plovra::helper
