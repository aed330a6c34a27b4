// The facade of a build without ads: the launch's ads step succeeds, every question answers no,
// a rewarded ad fails at once and nothing shows.
#include "ads/tile_ad_no_sdk_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Corvane::Ads::TileAdNoSDKUtil;
using Corvane::ServerData::Actions::AssetEnum;

// Calls the static facade directly, with no fixture, because it keeps nothing between calls. The
// first test drives the two calls that run a callback, and the second goes through the getters,
// expecting false, zero or empty. Callbacks run before the call returns, so their effects are
// checked on the next line.
TEST(TileAdNoSDKUtil, TheLaunchGoesOnAndARewardedAdFailsAtOnce) {
    std::vector<Basic::Launch::LaunchState> states;
    TileAdNoSDKUtil::InitQxAdSDK([&states](Basic::Launch::LaunchState s) { states.push_back(s); });
    // Comparing whole lists also proves the callback ran exactly once: a second call would leave
    // two states.
    EXPECT_EQ(states, std::vector<Basic::Launch::LaunchState>{Basic::Launch::LaunchState::Success});

    int success = 0, fail = 0;
    TileAdNoSDKUtil::ShowReward(
        "reward_buy_life", [&success] { ++success; }, [&fail] { ++fail; });
    EXPECT_EQ(success, 0);
    EXPECT_EQ(fail, 1);
    // The empty braces make an empty std::function. Invoking one throws, so ShowReward has to test
    // failAction before calling it.
    TileAdNoSDKUtil::ShowReward("reward_buy_life", [&success] { ++success; }, {});
    EXPECT_EQ(success, 0) << "no failure action is fine";
}

TEST(TileAdNoSDKUtil, EveryQuestionAnswersNo) {
    // Lambdas give calls with different parameters one signature, and the name tells which one
    // failed.
    const std::pair<const char*, std::function<bool()>> questions[] = {
        {"AdSDKEnable", [] { return TileAdNoSDKUtil::AdSDKEnable(); }},
        {"CanShowReward", [] { return TileAdNoSDKUtil::CanShowReward("reward_buy_life"); }},
        {"CanShowRewardAndReady",
         [] { return TileAdNoSDKUtil::CanShowRewardAndReady("reward_retry_extra_space"); }},
        {"InnerBannerAdTypeEnable", [] { return TileAdNoSDKUtil::InnerBannerAdTypeEnable(); }},
        {"BannerAdTypeEnable", [] { return TileAdNoSDKUtil::BannerAdTypeEnable(); }},
        {"NoChance",
         [] { return TileAdNoSDKUtil::NoChance("reward_buy_life_daily_count", AssetEnum::life); }},
        {"ShouldInitSuccessRequest", [] { return TileAdNoSDKUtil::ShouldInitSuccessRequest(); }},
        {"HasShownIntersitial", [] { return TileAdNoSDKUtil::HasShownIntersitial(); }},
    };
    for (const auto& [name, ask] : questions) EXPECT_FALSE(ask()) << name;
    EXPECT_EQ(TileAdNoSDKUtil::GetUserAdRewardCount(), 0u);
    EXPECT_EQ(TileAdNoSDKUtil::GetUserAdTypeRevenue(), 0.0f);
    EXPECT_EQ(TileAdNoSDKUtil::GetAdType(), QxSdk::AdType::Banner);
    EXPECT_EQ(TileAdNoSDKUtil::GetEsCommonParams().Count(), 0u);
    EXPECT_EQ(TileAdNoSDKUtil::GetUploadUserInfoDict().Count(), 0u);
    // The class also holds AdBannerHeightValue, 1.7f, which this method must not return.
    EXPECT_EQ(TileAdNoSDKUtil::AdBannerHeight(), 0.0f) << "no banner, no inset";
}

}  // namespace
