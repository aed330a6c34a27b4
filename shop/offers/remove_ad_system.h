#pragma once
// The remove-ads activity (type 10): whether the player bought the removal of banners and
// interstitials, kept as `remove_ad_iap_purchased` of the player state's purchase section. The
// purchase action tells the system of every granted product; the remove-ads product, or any
// product while "all_iap_remove_ad_switch" is on, removes ads for good. The ad layer asks
// IRemoveAdSystem::HasRemovedAd before it loads a banner or an interstitial.
//
//   auto removeAd = Request::GetSystem<IRemoveAdSystem>(ActivityType::RemoveAd);
//   bool noAds = removeAd && removeAd->HasRemovedAd();
//
// Main thread only.
#include <memory>
#include <string>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd {

class IRemoveAdSystem {
public:
    virtual ~IRemoveAdSystem() = default;
    virtual bool HasRemovedAd() = 0;
};

class RemoveAdSystem final : public System::Interface::ISystem,
                             public Update::IBuyProductUpdate,
                             public IRemoveAdSystem {
public:
    static constexpr const char* GroupId = "no_ads";
    static constexpr const char* AllIapSwitchKey = "all_iap_remove_ad_switch";

    void Init() override;
    const std::string& RemoveAdProductId() const { return _productId; }
    const std::string& GetDurnelProductId() const { return _productId; }
    bool HasRemovedAd() override;
    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) override;
    // A tracked write: an action that fails afterwards sets it back.
    static void SetRemoveAdIapPurchased();

    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    bool CanReplaceTiles() override { return false; }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Remove(callback); }

private:
    std::string _productId;
    bool _shouldRemoveByAllIAP = false;
    ActivityUpdateCallbacks _updated;
};

class RemoveAdInfo final : public System::Interface::IInfo {
public:
    void Init(std::shared_ptr<const System::Interface::ActivityMeta> meta) override {
        _activityMeta = std::move(meta);
    }
    std::shared_ptr<const System::Interface::ActivityMeta> GetMeta() const override { return _activityMeta; }
    std::shared_ptr<System::Interface::LoopInfo> GetLoopInfo() const override { return nullptr; }
    // NotEnable once ads are removed, else Active while the row is switched on for the player.
    Enums::ActivityState GetState() const override;
    void AddUpdateCallback(const ActivityUpdateCallback&) override {}
    void RemoveUpdateCallback(const ActivityUpdateCallback&) override {}
    std::int32_t GetRepeatJoinCount() const override { return 0; }

private:
    std::shared_ptr<const System::Interface::ActivityMeta> _activityMeta;
};

// Fills row 1 of the activity table.
void RegisterRemoveAdActivity();
// The ads layer's answer: the system of type 10 says ads are removed.
bool AdsRemoved();

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::RemoveAd
