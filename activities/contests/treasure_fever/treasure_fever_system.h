#pragma once
// Zaverovo Dodoz (activity 50): an endless chain of offer steps, free or bought, taken strictly
// in order; after the last step the chain starts again. A paid step is taken by buying its
// product: the purchase action itself claims the step and grants its reward, so a purchase the
// store delivers after a restart still pays. Only the current step's product may be bought.
//
//   system.GetShowDataList();           // the chain, built at Init from the reward rows
//   "claim_reward" (50, ShowIndex, 0)   // a free step
//   "product_iap_purchased" (product)   // a paid step
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/core/activity_reporter.h"
#include "activities/core/default_info.h"
#include "state/config/server_tables.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever {

using ServerLogic::ActivityRelated::BaseActivityReporter;

// One step of the chain.
struct TreasureFeverClientData {
    std::int32_t ShowIndex = 0;
    bool IsIap = false;
    std::int32_t IapIndex = -1;
    std::string RewardStr;
    std::optional<std::string> ProductId;
    std::int32_t TaskIndex = 0;
};

// Only NotEnable and Active: a loop is entered as soon as it runs and left when it ends.
class TreasureFeverInfo final : public System::DefaultInfo {
public:
    TreasureFeverInfo() : DefaultInfo(ActivityType::TreasureFever) {}
    void TryJoin() override { RecalculateState(); }
    void TryComplete() override {}
    void TryFinish() override {}
    void AddLoopFinishAction(std::function<void()> action) { _loopFinishAction.push_back(std::move(action)); }

protected:
    void RecalculateState() override;
    ActivityUpdateSource GetStateSource() override { return ActivityUpdateSource::TreasureFeverStateChange; }

private:
    std::vector<std::function<void()>> _loopFinishAction;
};

class TreasureFeverReporter final : public BaseActivityReporter {
public:
    explicit TreasureFeverReporter(std::shared_ptr<System::Interface::IInfo> info)
        : BaseActivityReporter(std::move(info)) {}

protected:
    float GetDifficulty() override { return -1; }
    Logic::Dictionary GetUniqueFields() override { return {}; }
};

class ITreasureFeverSystem : public System::Interface::ISystemUpdate {
public:
    virtual bool IsOpen() = 0;
    virtual const std::vector<TreasureFeverClientData>& GetShowDataList() const = 0;
    virtual std::int32_t GetNowBuyIndex() const = 0;
    virtual bool NeedShowFlow() const = 0;
};

class TreasureFeverSystem final : public ITreasureFeverSystem,
                                  public Update::IBuyProductUpdate,
                                  public System::Interface::IActivityProduct,
                                  public Update::IOpenActivityPopupUpdate {
public:
    static constexpr const char* ProductGroupId = "treasure_fever";

    ~TreasureFeverSystem() override;

    std::int32_t GetUnclaimedRewardCount() override { return 0; }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { _updated.Remove(callback); }
    bool CanReplaceTiles() override { return false; }
    void Init() override;
    void Release() override;
    void ClearAllInfo() override { ClearAllRecord(); }
    // A free current step; a paid step is claimed by its purchase. `index` is not used.
    void ClaimReward(std::int32_t taskId, std::int32_t index) override;

    bool IsOpen() override;
    const std::vector<TreasureFeverClientData>& GetShowDataList() const override { return _showDataList; }
    std::int32_t GetNowBuyIndex() const override { return _buyIndex; }
    bool NeedShowFlow() const override { return !_haveShown; }

    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) override;
    bool IsThisActivityProduct(const std::string& productId) override;
    bool CanBuyActivityProduct(const std::string& productId) override;
    ActivityType GetActivityType() override { return ActivityType::TreasureFever; }
    void UpdateByOpenActivityPopup(ActivityType activityType) override;

    // The current step's product; none for a free step or an empty chain.
    std::optional<std::string> GetShowProductId();

private:
    void OnInfoUpdated(ActivityUpdateSource source);
    void ClearAllRecord();
    void ClaimStep(std::int32_t taskId);
    void SaveBuyIndex();

    std::shared_ptr<TreasureFeverInfo> _info;
    std::vector<std::shared_ptr<const ::Corvane::Config::ConfigServerIapRawMeta>> _iapRawMetaList;
    std::vector<TreasureFeverClientData> _showDataList;
    std::int32_t _buyIndex = 0;
    bool _haveShown = false;
    ActivityUpdateCallbacks _updated;
    std::shared_ptr<BaseActivityReporter> _reporter;
    ActivityUpdateCallback infoCallback_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever
