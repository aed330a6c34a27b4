#pragma once
// The ids of the second (bidding) ads network. They start with the build's own ids (given by
// whoever reads the build settings, never written in the source) and are replaced from the
// remote configuration by Init. Loads routed through it run at once.
#include <functional>
#include <string>

namespace QxSdk {

class AmazonMaxMediation {
public:
    struct Ids {
        std::string AppId, BannerSlotId, InterstitialSlotId, RewardSlotId;
    };

    static AmazonMaxMediation& Instance();

    void SetBuiltInIds(const Ids& ids);
    void Init(bool isDebug);
    void SetUpMediation() {}
    void RequestBanner(const std::string& adUnitId, const std::function<void()>& loadAction);
    void RequestInterstitial(const std::string& adUnitId, const std::function<void()>& loadAction);
    void RequestReward(const std::string& adUnitId, const std::function<void()>& loadAction);

    std::string AppId, BannerSlotId, InterstitialSlotId, RewardSlotId;
};

}  // namespace QxSdk
