#include "ads/tile_ad_qx_sdk_util.h"

namespace Corvane::Ads {

void TileAdQxSDKUtil::InitQxAdSDK(const InitCallback& callback) {
    if (callback) callback(Basic::Launch::LaunchState::Success);
}

}  // namespace Corvane::Ads
