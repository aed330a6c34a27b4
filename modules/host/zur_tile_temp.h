/*
 * Binds the tile game to its host: code that holds an IZurTileTemp reaches activity previews,
 * asset downloads, reward popups and piggy bank purchases through virtual calls on one component.
 * The class declares compile-time constants and overrides but no data members, so one call leaves
 * nothing in it for the next. Work that ends later is reported through the std::function arguments
 * or, for the common reward popup, driven as a routine.
 */
#pragma once
// The game's IZurTileTemp, a component without state under the bootstrap root. The previews
// read the running activity systems; an event that is not running previews nothing.
#include "engine/behaviour.h"
#include "modules/host/i_zur_tile_temp.h"

namespace Corvane::Launch::Modules::Zur {

class ZurTileTemp final : public engine::Behaviour, public ZurTile::IZurTileTemp {
public:
    // These constants are plain character pointers, so == between two of them compares addresses;
    // compare through std::string or std::string_view when the text matters.
    static constexpr const char* PiggyBankMedia = "piggy_bank_popup";
    static constexpr const char* PiggyBankOpenSound = "piggy_bank_open";
    static constexpr std::int32_t PiggyBankTitleTextId = 151119;
    static constexpr std::int32_t PiggyBankTipTextId = 104005;

    using ZurTile::IZurTileTemp::EventTrigger;
    using ZurTile::IZurTileTemp::GetActivityLogicScript;

    // The previews take the context by const reference and return a number or a reward by value,
    // so the result stays valid whatever happens to the context afterwards.
    std::int32_t GetBountyTreasureCollectNum(const ZurTile::CalculateContext& inContext) override;
    ZurTile::TaskReward GetBountyTreasureReward(const ZurTile::CalculateContext& inContext) override;
    std::int32_t GetGoldenTreasureCollectNum(const ZurTile::CalculateContext& inContext) override;
    ZurTile::TaskReward GetGoldenTreasureReward(const ZurTile::CalculateContext& inContext) override;
    std::int32_t GetFlowerFestivalCollectNum(const ZurTile::CalculateContext& inContext) override;
    std::int32_t GetSpaceRaceCollectNum(const ZurTile::CalculateContext& inContext) override;
    std::int32_t GetViziReruvCollectNum(const ZurTile::CalculateContext& inContext) override;
    ZurTile::TaskReward GetBalloonRiseReward(const ZurTile::CalculateContext& inContext) override;
    ZurTile::PassReward GetDuzeVezuReward(const ZurTile::CalculateContext& inContext) override;
    // An override hides the interface's other overloads of the same name from callers that hold a
    // ZurTileTemp; the using declarations above keep them visible, for this name and for
    // EventTrigger.
    Activities::IActivityLogicScript* GetActivityLogicScript(std::int32_t activityId) override;
    void PlayHomeCoinAnim(std::int32_t playerRewardCoin, std::function<void()> finishCb) override;
    // param is a non-const reference, so a handler can write into it and the caller must pass a
    // named object, not a temporary.
    void EventTrigger(const std::string& triggerKey, Basic::EventBus::EventParam& param) override;
    std::string ActivityAssetPreload(const std::string& snapName, std::int32_t activityId,
                                     const std::string& assetName) override;
    std::string GetActivityAssetPath(const std::string& snapName, std::int32_t activityId,
                                     const std::string& assetName) override;
    bool ActivityAssetIsDownload(const std::string& assetName) override;
    // action is taken by value and can be kept after this call returns; whatever it captures must
    // live as long.
    void RegisterActivityDownload(const std::string& assetName, std::function<void()> action) override;
    bool ActivitySupportDoubleBuff(std::int32_t activityId) override;
    std::int32_t GetUnlimitedAssetRemainingTime(ZurTile::AssetEnum assetEnum) override;
    void PiggyBankReporterIAPShow(const std::string& productId, const std::string& iapSource) override;
    // The coins are granted with the purchase, in its success callback, so they reach the same
    // save as the purchase; the popups only show them.
    void PiggyBankBuy(const std::string& productId, const std::string& iapSource, bool autoPopup,
                      std::int32_t rewardCount, std::function<void()> successAction) override;
    std::int32_t GetBannerDiscount(std::int32_t tagId) override;
    std::pair<std::int32_t, std::int32_t> ParseReward(const std::string& rewardStr) override;
    // The string and both callbacks are taken by value because a routine can go on after the
    // caller's statement has ended, when a reference to a temporary would dangle.
    engine::Routine OpenCommonRewardPopup(std::int32_t titleId, std::int32_t desId, std::int32_t buttonId,
                                          std::string assetStr, std::function<void()> onClick,
                                          std::function<void()> loadFinishCb) override;
    std::int32_t GetAssetCount(ZurTile::AssetEnum assetEnum) override;
    void ChangeAssetCount(ZurTile::AssetEnum assetEnum, std::int32_t count,
                          const std::string& reason) override;
    void GotoGame(const std::string& source) override;
    void ClaimReward(const std::string& rewardStr, const std::string& reason) override;
};

}  // namespace Corvane::Launch::Modules::Zur
