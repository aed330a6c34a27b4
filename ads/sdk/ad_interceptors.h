#pragma once
// Interceptors on the load and show roads. Every show interceptor is asked and any block wins;
// load interceptors are asked in order and the first block wins.
#include <string>

#include "ads/sdk/ad_type.h"

namespace QxSdk::AdLoad {

class IAdLoadInterceptor {
public:
    virtual ~IAdLoadInterceptor() = default;
    // True: do not load this format.
    virtual bool OnAdLoadInterceptor(AdType adType) = 0;
};

class IAdShowInterceptor {
public:
    virtual ~IAdShowInterceptor() = default;
    // True: do not show.
    virtual bool OnAdShowInterceptor(AdType adType, const std::string& adPlacement) = 0;
    virtual std::string InterceptorReason() = 0;
};

}  // namespace QxSdk::AdLoad
