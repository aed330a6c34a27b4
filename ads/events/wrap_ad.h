#pragma once
// One tracked ad: the latest ad information the SDK gave for it, its request id shared by all
// its records, and the times of its load, display, click and reward. The click and return
// queues tell whether a return to the app came from one of its clicks. Touched on the serial
// thread only (the register's lock guards its lists, not the entries).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ads/events/ad_event_port.h"
#include "ads/events/event_param_utils.h"

namespace com::plovra::helper {

class WrapAd {
public:
    // `time` below 1: now.
    WrapAd(const MaxAdInfo& info, AdFormat adFormat, std::int64_t time);

    // A random 128-bit id as 32 lower-case hexadecimal digits.
    static std::string GenerateRequestId();

    void SetDisplayed(std::int64_t time);
    void SetRewarded(std::int64_t time);
    void SetClicked(std::int64_t time);
    void SetAdReturnTime(std::int64_t jumpOutTime, std::int64_t returnTime);
    // Jump-out from 499 ms before to 2999 ms after the click.
    static bool IsClickMatchJumpOut(std::int64_t clickTime, std::int64_t jumpOutTime);
    bool IsReturnTimeValid(std::int64_t jumpOutTime, std::int64_t returnTime) const;
    // Return minus the matched click, consuming both; -1 when nothing matches.
    std::int64_t GetAdReturnDuration();

    const std::string& GetRequestId() const { return requestId_; }
    const std::string& GetAdInfoId() const { return adInfoId_; }
    const std::string& GetAdChance() const { return adChance_; }
    void SetAdChance(std::string chance) { adChance_ = std::move(chance); }
    std::int64_t GetLoadedTime() const { return loadedTime_; }
    std::int64_t GetDisplayedTime() const { return displayedTime_; }
    std::int64_t GetClickedTime() const { return clickedTime_; }
    std::int64_t GetRewardedTime() const { return rewardedTime_; }
    const MaxAdInfo& GetAdInfo() const { return adInfo_; }
    void SetAdInfo(const MaxAdInfo& info) { adInfo_ = info; }
    AdFormat GetAdFormat() const { return adFormat_; }
    const std::string& BuildFrom() const { return buildFrom_; }
    void SetBuildFrom(std::string from) { buildFrom_ = std::move(from); }

private:
    MaxAdInfo adInfo_;
    std::string adInfoId_;
    std::string requestId_;
    std::string adChance_;
    AdFormat adFormat_;
    std::int64_t loadedTime_ = 0;
    std::int64_t displayedTime_ = 0;
    std::int64_t clickedTime_ = 0;
    std::int64_t rewardedTime_ = 0;
    std::vector<std::int64_t> clickTimeQueue_;
    std::vector<std::pair<std::int64_t, std::int64_t>> returnTimeQueue_;
    std::string buildFrom_ = "load";
};

}  // namespace com::plovra::helper
