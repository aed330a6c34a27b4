#pragma once
// The second host API of the event modules: level-result previews for the game's own events,
// activity asset downloads, the piggy bank purchase, the common reward popup, assets, rewards
// and event-bus triggers. The game's ZurTileTemp sits under the bootstrap root; modules find it
// with Bootstrap::GetComponentInChildren<IZurTileTemp>().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "activities/activity_zur_helper.h"
#include "core/event_bus/event_param.h"
#include "engine/routine.h"
#include "modules/app/calculate/zur_game_calculate_interface.h"
#include "modules/host/zur_tile_enums.h"

namespace ZurTile {

using CalculateContext = ZurGameCalculateInterface::Gen::ZurGameCalculateContextBase;
// (target, reward text); (0, none) when the level does not complete the task.
using TaskReward = std::pair<std::int32_t, std::optional<std::string>>;
// (target, show index, reward text, false).
using PassReward = std::tuple<std::int32_t, std::int32_t, std::optional<std::string>, bool>;

class IZurTileTemp {
public:
    virtual ~IZurTileTemp() = default;

    virtual std::int32_t GetBountyTreasureCollectNum(const CalculateContext& inContext) = 0;
    virtual TaskReward GetBountyTreasureReward(const CalculateContext& inContext) = 0;
    virtual std::int32_t GetGoldenTreasureCollectNum(const CalculateContext& inContext) = 0;
    virtual TaskReward GetGoldenTreasureReward(const CalculateContext& inContext) = 0;
    virtual std::int32_t GetFlowerFestivalCollectNum(const CalculateContext& inContext) = 0;
    virtual std::int32_t GetSpaceRaceCollectNum(const CalculateContext& inContext) = 0;
    virtual std::int32_t GetViziReruvCollectNum(const CalculateContext& inContext) = 0;
    virtual TaskReward GetBalloonRiseReward(const CalculateContext& inContext) = 0;
    virtual PassReward GetDuzeVezuReward(const CalculateContext& inContext) = 0;
    virtual Corvane::Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t activityId) = 0;
    virtual void PlayHomeCoinAnim(std::int32_t playerRewardCoin, std::function<void()> finishCb) = 0;
    virtual void EventTrigger(const std::string& triggerKey, Basic::EventBus::EventParam& param) = 0;
    virtual std::string ActivityAssetPreload(const std::string& snapName, std::int32_t activityId,
                                             const std::string& assetName) = 0;
    virtual std::string GetActivityAssetPath(const std::string& snapName, std::int32_t activityId,
                                             const std::string& assetName) = 0;
    virtual bool ActivityAssetIsDownload(const std::string& assetName) = 0;
    virtual void RegisterActivityDownload(const std::string& assetName, std::function<void()> action) = 0;
    virtual bool ActivitySupportDoubleBuff(std::int32_t activityId) = 0;
    virtual std::int32_t GetUnlimitedAssetRemainingTime(AssetEnum assetEnum) = 0;
    virtual void PiggyBankReporterIAPShow(const std::string& productId, const std::string& iapSource) = 0;
    virtual void PiggyBankBuy(const std::string& productId, const std::string& iapSource, bool autoPopup,
                              std::int32_t rewardCount, std::function<void()> successAction) = 0;
    virtual std::int32_t GetBannerDiscount(std::int32_t tagId) = 0;
    // (count, asset id) of the first item, (1, box id) of a box, (0, 0) when nothing reads.
    virtual std::pair<std::int32_t, std::int32_t> ParseReward(const std::string& rewardStr) = 0;
    // Ends once the popup has finished.
    virtual engine::Routine OpenCommonRewardPopup(std::int32_t titleId, std::int32_t desId,
                                                  std::int32_t buttonId, std::string assetStr,
                                                  std::function<void()> onClick,
                                                  std::function<void()> loadFinishCb) = 0;
    virtual std::int32_t GetAssetCount(AssetEnum assetEnum) = 0;
    virtual void ChangeAssetCount(AssetEnum assetEnum, std::int32_t count, const std::string& reason) = 0;
    virtual void GotoGame(const std::string& source) = 0;
    virtual void ClaimReward(const std::string& rewardStr, const std::string& reason) = 0;

    template <class T>
    T* GetActivityLogicScript(std::int32_t activityId) {
        return dynamic_cast<T*>(GetActivityLogicScript(activityId));
    }
    template <class T>
    void EventTrigger(const std::string& triggerKey, T triggerValue) {
        Basic::EventBus::GenericEventParam<T> param(std::move(triggerValue));
        // As the base, or this template takes the typed param again and never ends.
        EventTrigger(triggerKey, static_cast<Basic::EventBus::EventParam&>(param));
    }
    template <class T1, class T2>
    void EventTrigger(const std::string& triggerKey, T1 triggerValue1, T2 triggerValue2) {
        Basic::EventBus::GenericEventParam<T1, T2> param(std::move(triggerValue1), std::move(triggerValue2));
        EventTrigger(triggerKey, static_cast<Basic::EventBus::EventParam&>(param));
    }
};

}  // namespace ZurTile
