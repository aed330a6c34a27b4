#pragma once
// The game's entry to the ads layer. There is no ad SDK yet: ads are off, and the start
// reports success at once.
#include <functional>

#include "launch/manager/i_launch_module.h"

namespace Corvane::Ads {

class TileAdQxSDKUtil {
public:
    using InitCallback = std::function<void(Basic::Launch::LaunchState state)>;

    // Starts the ads layer and calls `callback` once.
    static void InitQxAdSDK(const InitCallback& callback);

    TileAdQxSDKUtil() = delete;
};

}  // namespace Corvane::Ads
