#pragma once
// The one way a feature shows a granted reward. Push picks the classic reward popup or, when the
// client value "ui_type_reward_effect" is 2, the art reward view; it opens the reward's card
// packs at the claim and flies the coins to the coin counter.
//
//   AssetPopupData data;
//   data.Reward = RewardHelper::ParseReward("100_50;1001_1");
//   data.OnClick = [] { /* grant */ };
//   AssetsPopupHelper::Push(data, [] { /* presentation over */ });
//
// The caller grants in OnClick (or before Push); on the art route OnClick runs exactly once, also
// when the view cannot open. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_pack_service.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/asset_popup_param.h"
#include "home/reward/assets_art_popup.h"

namespace Corvane::Home::Popup {

using AssetPopupData = Home::AssetPopupData;

class AssetsPopupHelper {
public:
    static constexpr const char* BoxBodySpriteName = "imgBoxBody";
    static constexpr const char* BoxLidOpenSpriteName = "imgBoxLidOpen";
    static constexpr const char* BoxLidCloseSpriteName = "imgBoxLidClose";
    static constexpr const char* RewardEffectKey = "ui_type_reward_effect";
    static constexpr const char* CardPackSource = "box";

    AssetsPopupHelper() = delete;

    static bool AssetsPopupEffect();
    // finishCb once the presentation is over; loadFinished once it is ready.
    static void Push(const AssetPopupData& popupParam, std::function<void()> finishCb,
                     std::function<void()> loadFinished = {});
    static std::shared_ptr<Assets::AssetPopupParam> CreateAssetPopupParam(const AssetPopupData& boxData);
    static AssetsArtPopupShowData CreateAssetsArtPopupShowData(const AssetPopupData& boxData);
    // The pack-opening screen over the packs of the latest art-route claim.
    static void ShowCardPackOpen(std::function<void()> finishCb);
    // `coinNumber` coins fly from `coinPoint` (world) into the shop's coin counter for
    // IapShopTopCoinView, else the home page's: a copy of the page proxy's coin fly view.
    static void FlyCoin(engine::Vector3 coinPoint, ArtConst::ArtAnchorType coinCollectPoint,
                        std::int32_t coinNumber, std::function<void()> finishCb);

    // The packs of the latest art-route claim, until the pack screen takes them.
    static Cards::CardPackRewardQueue& CardPackRewardQueue();
    // Clears `queue`, then opens each pack unit of the rewards into it with `source`.
    static void SendCardPackGetClick(const ServerData::Model::Reward2& reward,
                                     const std::vector<ServerData::Model::Reward2>& extraRewards,
                                     Cards::CardPackRewardQueue& queue, const std::string& source);
    // The pack screen over `queue` (emptied), then `finish`.
    static void ShowCardPackOpen(std::function<void()> finish, Cards::CardPackRewardQueue& queue);
    // Starts a routine on the boot's host (or the shared routine host before there is a boot).
    static void Post(engine::Routine routine);
};

}  // namespace Corvane::Home::Popup
