#pragma once
// The scripted offer popups of the home flow. The purchase strategy script names one of the
// four flow items with a rule and a product group; the item opens the group's popup of
// "art.iap" (the automatic offer, the novice offer or buy-one-get-one-free), fills it from the
// group's current product and "config_client_iap_popup", records the show, and lets the
// player buy through the buy road. Each item completes exactly once, on every path.
//
//   IapPopupArtHelper::RegisterFlows();   // with the purchase road, once per launch
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "shop/offers/iap_popup_data_helper.h"
#include "state/rules/reward2.h"

namespace Corvane::Activity::Systems::IapPopup {

class IapPopupArtHelper {
public:
    static constexpr const char* ShowShopOriginalGroup = "ShowShopOriginalGroup";
    static constexpr const char* ShowShopDisguiseGroup = "ShowShopDisguiseGroup";
    static constexpr const char* ShowBuyOneGetOneFree = "ShowBuyOneGetOneFree";
    static constexpr const char* ShowBeginnerBundle = "ShowBeginnerBundle";
    static constexpr const char* OneFreeGainSource = "iap_buy_one_get_one_free";

    using Param = FlowChance::FlowChanceManager::FlowLuaParam;
    using Rewards = std::vector<ServerData::Model::Reward2>;
    enum class PopupKind { AutoFlow, Novice, OneFree };

    IapPopupArtHelper() = delete;
    static void RegisterFlows();

    static engine::Routine ShowShopGroup(Param param, std::function<void()> finished);
    static engine::Routine ShowBuyOneGetOneFreeGroup(Param param, std::function<void()> finished);
    static engine::Routine ShowShowIapNovicePopup(Param param, std::function<void()> finished);

    static engine::Routine OpenPopup(PopupKind kind, std::string price, std::string groupId, Rewards rewards);
    // Nothing happens without a current product.
    static void BuyNormalProduct(const std::string& groupId, std::function<void()> purchaseSuccessAction);
    static void OpenAssetsRewardPopup(const Rewards& rewards, std::function<void()> onClose);

private:
    static engine::Routine ShowGroup(PopupKind kind, const char* failText, Param param,
                                     std::function<void()> finished);
};

}  // namespace Corvane::Activity::Systems::IapPopup
