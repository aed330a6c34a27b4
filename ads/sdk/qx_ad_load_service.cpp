/*
 * Decides whether a load request goes ahead and passes it to the ad object. LoadAdType asks the
 * unit id context for the units of a format and sends each through LoadAdUnitID, while
 * CreateBanner only has the banner object made. Context, ad objects and report are fetched from
 * QxAdManager on each call, so requests made before the layer is initialised end quietly.
 */
#include "ads/sdk/qx_ad_load_service.h"

#include <algorithm>

#include "ads/sdk/qx_ad_manager.h"

namespace QxSdk::AdLoad {

void QxAdLoadService::AddLoadInterceptor(const std::shared_ptr<IAdLoadInterceptor>& interceptor) {
    // Nulls are kept out here because LoadInterceptorIntercept calls through each entry without a
    // check.
    if (!interceptor) return;
    // Compares pointers, so the same object added twice is asked only once.
    if (std::find(_loadInterceptors.begin(), _loadInterceptors.end(), interceptor) != _loadInterceptors.end())
        return;
    _loadInterceptors.push_back(interceptor);
}

void QxAdLoadService::RemoveLoadInterceptor(const IAdLoadInterceptor* interceptor) {
    // Matches by raw address, so the caller needs no shared_ptr. An unknown or null pointer
    // removes nothing.
    std::erase_if(_loadInterceptors, [&](const auto& i) { return i.get() == interceptor; });
}

void QxAdLoadService::LoadAdType(AdType adType, const std::string& source) {
    auto context = QxAdManager::AdUnitIdContext();
    if (!context) return;
    for (const auto& id : context->GetSessionStartLoadAdTypeUnitIds(adType)) LoadAdUnitID(id, adType, source);
}

void QxAdLoadService::LoadAdUnitID(const std::string& adUnitId, AdType adType, const std::string& source) {
    auto context = QxAdManager::AdUnitIdContext();
    if (!context) return;
    // A unit the context already calls ready is not requested again. Banners skip this test and go
    // on to the interceptors.
    if (adType != AdType::Banner && context->IsAdTypeFinderStrategyReady(adType, adUnitId)) return;
    if (LoadInterceptorIntercept(adType)) return;
    auto ad = QxAdManager::RetrieveQxAd(adUnitId, adType);
    if (!ad) return;
    if (auto report = QxAdManager::AdAnalysisReport())
        report->ReportAdRequest(source, ad->adUnitID(), adType);
    // The context hears of the request before Load starts, so its record is in place for whatever
    // the load brings.
    context->OnAdRequestStart(adType, adUnitId);
    ad->Load();
}

void QxAdLoadService::CreateBanner() {
    if (LoadInterceptorIntercept(AdType::Banner)) return;
    auto context = QxAdManager::AdUnitIdContext();
    if (!context) return;
    // The returned pointer is not needed: the call is made so that the object exists. A second
    // call finds the same object under its id.
    QxAdManager::RetrieveQxAd(context->GetBannerId(), AdType::Banner);
}

bool QxAdLoadService::LoadInterceptorIntercept(AdType adType) {
    for (const auto& interceptor : _loadInterceptors)
        if (interceptor->OnAdLoadInterceptor(adType)) return true;
    return false;
}

}  // namespace QxSdk::AdLoad
