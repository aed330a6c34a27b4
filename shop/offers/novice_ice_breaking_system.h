#pragma once
// The novice offer (activity type 20): a player who never bought anything is offered one
// starter product after another, each for "newbie_special_offer_duration" hours with a pause
// of 10 minutes between two, until one is bought. Windows move on only when HasGift is asked.
// The list of the steps' products has no source yet, so the offer stays inert until one is set.
//
//   auto novice = Request::GetSystem<INoviceIceBreakingSystem>(ActivityType::NoviceIceBreaking);
//   if (novice && novice->HasGift()) Offer(novice->GetShowProductId(), novice->GetActivityEndTime());
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "core/platform/date_time_utils.h"
#include "state/config/server_tables.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::NoviceIceBreaking {

class INoviceIceBreakingSystem {
public:
    virtual ~INoviceIceBreakingSystem() = default;
    virtual bool HasGift() = 0;
    virtual std::string GetShowProductId() = 0;
    virtual std::int32_t GetShowIndex() const = 0;
    virtual QxFramework::DateTime GetActivityEndTime() const = 0;
};

class NoviceIceBreakingSystem final : public System::Interface::ISystem,
                                      public Update::IBuyProductUpdate,
                                      public System::Interface::IActivityProduct,
                                      public INoviceIceBreakingSystem {
public:
    static constexpr const char* DurationKey = "newbie_special_offer_duration";
    static constexpr const char* ShopRowKey = "newbie_special_offer";
    static constexpr std::int32_t CoolDownMinutes = 10;

    void Init() override;
    bool HasGift() override;
    std::string GetShowProductId() override;
    std::int32_t GetShowIndex() const override { return _showIndex; }
    QxFramework::DateTime GetActivityEndTime() const override;
    bool IsThisActivityProduct(const std::string& productId) override;
    bool CanBuyActivityProduct(const std::string& productId) override;
    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) override;

    // The product of each step, parallel to the durations.
    void SetProductIdList(std::vector<std::string> productIds);

    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    bool CanReplaceTiles() override { return false; }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Remove(callback); }

private:
    bool ValidIndex() const;
    void LoadShopRawMeta();
    void Record();
    bool ProductSwitch() const;
    void UpdateDataByBuy();

    std::vector<std::string> _productIdList;
    std::vector<std::int32_t> _productShowHourList;
    std::int32_t _coolDownTime = CoolDownMinutes;
    std::shared_ptr<const ::Corvane::Config::ConfigServerShopRawMeta> _shopRawMeta;
    std::shared_ptr<System::Interface::IInfo> _info;
    std::int32_t _showIndex = 0;
    std::optional<Attributes::activity_state_time_record> _showTime;
    ActivityUpdateCallbacks _updated;
};

class NoviceIceBreakingInfo final : public System::Interface::IInfo {
public:
    void Init(std::shared_ptr<const System::Interface::ActivityMeta> meta) override {
        _activityMeta = std::move(meta);
    }
    std::shared_ptr<const System::Interface::ActivityMeta> GetMeta() const override { return _activityMeta; }
    std::shared_ptr<System::Interface::LoopInfo> GetLoopInfo() const override { return nullptr; }
    Enums::ActivityState GetState() const override {
        return _activityMeta && _activityMeta->SwitchOn() ? Enums::ActivityState::Active
                                                          : Enums::ActivityState::NotEnable;
    }
    void AddUpdateCallback(const ActivityUpdateCallback&) override {}
    void RemoveUpdateCallback(const ActivityUpdateCallback&) override {}
    std::int32_t GetRepeatJoinCount() const override { return 0; }

private:
    std::shared_ptr<const System::Interface::ActivityMeta> _activityMeta;
};

// Fills row 7 of the activity table.
void RegisterNoviceIceBreakingActivity();

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::NoviceIceBreaking
