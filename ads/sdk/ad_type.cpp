/*
 * Turns an ad format into key text; the lower-cased form is built from AdTypeName, so changing a
 * name there changes both forms.
 */
#include "ads/sdk/ad_type.h"

namespace QxSdk {

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Reward:
            return "Reward";
    }
    return std::to_string(static_cast<int>(type));
}

std::string GetLowerAdTypeStr(AdType type) {
    std::string s = AdTypeName(type);
    for (auto& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

}  // namespace QxSdk
