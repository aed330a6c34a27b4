#pragma once
// The three ad formats of the ad layer. Their names, also lower-cased, are part of many
// configuration and preference keys.
#include <string>

namespace QxSdk {

enum class AdType { Banner = 0, Interstitial = 1, Reward = 2 };

// "Banner", "Interstitial", "Reward"; the number for a value outside the three.
std::string AdTypeName(AdType type);
// "banner", "interstitial", "reward".
std::string GetLowerAdTypeStr(AdType type);

}  // namespace QxSdk
