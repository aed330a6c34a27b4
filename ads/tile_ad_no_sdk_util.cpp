#include "ads/tile_ad_no_sdk_util.h"

namespace Corvane::Ads {

Logic::Dictionary TileAdNoSDKUtil::GetEsCommonParams() {
    // Its own map, empty for the life of the process.
    static const Logic::Dictionary common;
    return common;
}

}  // namespace Corvane::Ads
