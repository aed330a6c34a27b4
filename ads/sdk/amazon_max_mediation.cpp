/*
 * Holds one shared set of network ids and passes load requests straight through. SetBuiltInIds has
 * to come before Init, because it would otherwise write the build's ids over the configured ones.
 */
#include "ads/sdk/amazon_max_mediation.h"

#include "ads/sdk/qx_ad_manager.h"

namespace QxSdk {

AmazonMaxMediation& AmazonMaxMediation::Instance() {
    static AmazonMaxMediation instance;
    return instance;
}

void AmazonMaxMediation::SetBuiltInIds(const Ids& ids) {
    AppId = ids.AppId;
    BannerSlotId = ids.BannerSlotId;
    InterstitialSlotId = ids.InterstitialSlotId;
    RewardSlotId = ids.RewardSlotId;
}

void AmazonMaxMediation::Init(bool) {
    auto repository = QxAdManager::AdRepository();
    // With no repository yet, the ids already held stay in place.
    if (!repository) return;
    AppId = repository->GetAamzonAppId();
    BannerSlotId = repository->GetAmazonBannerId();
    InterstitialSlotId = repository->GetAmazonInterstitialId();
    RewardSlotId = repository->GetAmazonRewardId();
}

// The action runs before this returns; an empty one is skipped, since calling it would throw.
void AmazonMaxMediation::RequestBanner(const std::string&, const std::function<void()>& loadAction) {
    if (loadAction) loadAction();
}

void AmazonMaxMediation::RequestInterstitial(const std::string&, const std::function<void()>& loadAction) {
    if (loadAction) loadAction();
}

void AmazonMaxMediation::RequestReward(const std::string&, const std::function<void()>& loadAction) {
    if (loadAction) loadAction();
}

}  // namespace QxSdk
