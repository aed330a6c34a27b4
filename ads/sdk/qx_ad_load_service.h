#pragma once
// The single road by which the layer loads an ad unit or creates the banner; on it the load
// interceptors are asked, the first block wins and drops the load silently.
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/ad_interceptors.h"

namespace QxSdk::AdLoad {

class QxAdLoadService {
public:
    void AddLoadInterceptor(const std::shared_ptr<IAdLoadInterceptor>& interceptor);
    void RemoveLoadInterceptor(const IAdLoadInterceptor* interceptor);
    void LoadAdType(AdType adType, const std::string& source);
    void LoadAdUnitID(const std::string& adUnitId, AdType adType, const std::string& source);
    void CreateBanner();
    bool LoadInterceptorIntercept(AdType adType);

private:
    std::vector<std::shared_ptr<IAdLoadInterceptor>> _loadInterceptors;
};

}  // namespace QxSdk::AdLoad
