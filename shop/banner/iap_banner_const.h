#pragma once
// The situations that show an offer banner, and the iap media of a banner's offers.
#include <string>
#include <string_view>

namespace Corvane::Shop {

struct IAPBannerConst {
    static constexpr const char* coin_buy_life = "coin_buy_life";
    static constexpr const char* coin_buy_prop = "coin_buy_prop";
    static constexpr const char* no_more_space = "no_more_space";
    static constexpr const char* time_out = "time_out";
    static constexpr const char* MediaPrefix = "banner";

    // "banner_" + chance.
    static std::string BuildMedia(std::string_view chance) {
        return std::string(MediaPrefix) + "_" + std::string(chance);
    }
    // Purchase reports count the shows of any banner media as automatic.
    static bool IsBannerMedia(std::string_view media) { return media.starts_with(MediaPrefix); }
};

}  // namespace Corvane::Shop
