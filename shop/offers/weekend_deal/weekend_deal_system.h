#pragma once
// The weekend deal's rules (activity type 40): whether the offer of one discounted product (the
// "gift") is there now, which product this loop sells, and whether it was bought or its popup
// opened in this loop (weekend_deal_record). The product is chosen at the first availability
// check of a loop and kept until it is bought or the loop ends.
//
//   auto system = Request::GetSystem<IWeekendDealSystem>(ActivityType::WeekendDeal);
//   if (system && system->HasGift()) ...
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "shop/offers/weekend_deal/weekend_deal_info.h"
#include "state/config/server_tables.h"

namespace Corvane::ServerData::Requests::ActivityRelated::System {

class IWeekendDealSystem {
public:
    virtual ~IWeekendDealSystem() = default;
    virtual bool HasGift() = 0;
    virtual bool NeedShowFlow() = 0;
};

class WeekendDealSystem : public std::enable_shared_from_this<WeekendDealSystem>,
                          public ISystem,
                          public IWeekendDealSystem,
                          public Update::IBuyProductUpdate,
                          public IActivityProduct,
                          public Update::IOpenActivityPopupUpdate {
public:
    static constexpr const char* GroupId = "weekend_deal";

    void Init() override;
    bool HasGift() override;
    // The chosen product while the offer is there, else none.
    std::optional<std::string> GetShowProductId();
    bool NeedShowFlow() override { return !haveShown_; }
    void UpdateByOpenActivityPopup(ActivityType activityType) override;
    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) override;
    bool IsThisActivityProduct(const std::string& productId) override;
    bool CanBuyActivityProduct(const std::string& productId) override;
    ActivityType GetActivityType() override { return ActivityType::WeekendDeal; }
    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    bool CanReplaceTiles() override { return false; }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { updated_.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { updated_.Remove(callback); }
    void Release() override { released_ = true; }

private:
    void SaveBuyRecord();
    void OnLoopFinished();

    std::shared_ptr<WeekendDealInfo> info_;
    std::vector<std::shared_ptr<const ::Corvane::Config::ConfigServerIapRawMeta>> dealProducts_;
    bool haveBought_ = false;
    std::string productId_;
    bool haveShown_ = false;
    bool released_ = false;
    ActivityUpdateCallbacks updated_;
};

// Fills the weekend deal's row of the activity table.
void RegisterWeekendDealActivity();

}  // namespace Corvane::ServerData::Requests::ActivityRelated::System
