// The daily reset of the rewarded-ad buy counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "state/store/tests/store_support.h"

namespace {

using namespace storetest;
using Infrastructure::Durnel::DurnelInner;
using Infrastructure::Durnel::DurnelLoopThread;
using QxFramework::DateTimeUtils;

constexpr std::int64_t kHour = 3600 * 1000;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kMidnight = kNoon - 12 * kHour;  // 2026-03-10 00:00 UTC

std::map<std::int32_t, std::int32_t> BuyTimes() {
    const auto& counts = Root().asset().reward_ad_buy_times_dict();
    return {counts.begin(), counts.end()};
}

void SetBuyTimes(std::int32_t id, std::int32_t count) {
    (*Root().mutable_asset()->mutable_reward_ad_buy_times_dict())[id] = count;
    DurnelLoopThread::Instance().SaveSync("test", true);
}

TEST_F(StoreTest, RewardedAdBuyCountsStartAgainOncePerLocalDay) {
    // A save from an earlier day.
    DateTimeUtils::SetUtcNowForTests(kNoon - 3 * kDay);
    Start();
    SetBuyTimes(200, 2);
    SetBuyTimes(509, 1);
    SetBuyTimes(777, 4);

    DateTimeUtils::SetUtcNowForTests(kNoon);
    Restart();
    EXPECT_EQ(DurnelInner::Instance().AttrResetManager().ResetKeyPaths(),
              std::vector<std::string>{"asset.reward_ad_buy_times_dict"});
    EXPECT_EQ(BuyTimes(),
              (std::map<std::int32_t, std::int32_t>{{100, 0}, {200, 0}, {508, 0}, {509, 0}, {777, 4}}));
    EXPECT_EQ(Root().asset().reward_ad_buy_times_dict_reset_last_date(), (kMidnight + kDay) / 1000 - 1);

    // A second start the same day keeps the day's counts.
    SetBuyTimes(200, 3);
    DateTimeUtils::SetUtcNowForTests(kNoon + 6 * kHour);
    Restart();
    EXPECT_EQ(BuyTimes().at(200), 3);

    // The next day starts again.
    DateTimeUtils::SetUtcNowForTests(kMidnight + kDay + 9 * kHour);
    Restart();
    EXPECT_EQ(BuyTimes().at(200), 0);
}

TEST_F(StoreTest, AGameLeftOpenOverMidnightResetsInTheFirstSecondsOfTheNewDay) {
    // A day in a zone two hours ahead of UTC: local midnight is 22:00 UTC.
    DateTimeUtils::SetLocalOffsetForTests(std::chrono::hours(2));
    const std::int64_t localMidnight = kMidnight + kDay - 2 * kHour;
    DateTimeUtils::SetUtcNowForTests(localMidnight - 2000);
    Start();
    SetBuyTimes(200, 3);
    engine.RunFrames(70);  // a tick in the old day changes nothing
    EXPECT_EQ(BuyTimes().at(200), 3);

    DateTimeUtils::SetUtcNowForTests(localMidnight + 1000);
    engine.RunFrames(130);
    EXPECT_EQ(BuyTimes().at(200), 0);
    EXPECT_EQ(Root().asset().reward_ad_buy_times_dict_reset_last_date(), localMidnight / 1000 + 86399);
}

}  // namespace
