/*
 * Turns reward texts into what the card module's views and popups need. Each method parses its
 * text afresh with RewardHelper and keeps no state, and then chooses between showing one item and
 * showing a box or a combined type. The popup method also guarantees that the caller's close
 * callback runs when opening throws.
 */
#include "modules/host/zur/tile_reward.h"

#include <utility>

#include "core/log/log_manager.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/loading/load_asset_path.h"
#include "state/rules/reward_helper.h"
#include "state/store/asset_helper.h"
#include "ui_binding/assets/art_addressable_res_path.h"

namespace Corvane::Launch::Modules::Zur {

using ServerData::Actions::AssetEnum;
using ServerData::Actions::AssetType;
using ServerData::Helper::RewardHelper;
using ServerData::Model::RewardType;

namespace {
std::string CommonSprite(const std::string& name) {
    return ArtAddressableImage::ArtAddressableResPath::Asset_AddressableResources_SpriteAtlas_Common + "#" +
           name;
}
}  // namespace

// True only for a reward of type Single with at least one item, whose id and amount go to the out
// parameters.
bool TileReward::IsSingleReward(const std::string& rewardStr, std::int32_t& assetId, std::int32_t& count) {
    const auto reward = RewardHelper::ParseReward(rewardStr);
    if (reward.Type == RewardType::Single && !reward.Content.empty()) {
        assetId = ServerData::Actions::ToInt(reward.Content.front().AssetId);
        count = reward.Content.front().Value;
        return true;
    }
    // The out parameters are cleared on failure, so a caller never reads values left from an
    // earlier call.
    assetId = 0;
    count = 0;
    return false;
}

// Hours and minutes are written only when they are not zero: 120 gives "2h" and 45 gives "45m"
// after the sprite tag, and 0 leaves the tag alone.
std::string TileReward::PropContent(bool byTime, std::int32_t value) {
    if (!byTime) return "x" + std::to_string(value);
    std::string text = "<sprite=0> ";
    if (value >= 60) text += std::to_string(value / 60) + "h";
    if (value % 60 != 0) text += std::to_string(value % 60) + "m";
    return text;
}

ArtTile::ArtRewardView::Def::RewardData TileReward::GetRewardData(const std::string& assetReward) {
    using Data = ArtTile::ArtRewardView::Def::RewardData;
    const auto reward = RewardHelper::ParseReward(assetReward);
    Data data;
    // One item is shown by its own sprite only when the reward is not a Box. Two or more items, a
    // Box of any size and a reward with no items all take the small box sprite, which has no
    // amount text.
    if (reward.Type != RewardType::Box && reward.Content.size() < 2 && !reward.Content.empty()) {
        const auto& item = reward.Content.front();
        const bool coin = ServerData::Helper::AssetHelper::IsCoin(item);
        data.ShowType = coin ? Data::ShowTypeRed : Data::ShowTypeGreen;
        data.PropPath = CommonSprite(coin ? std::string("gold_coin_prop")
                                          : Assets::LoadAssetPath::GetAssetMainSpriteName(item.AssetId));
        data.PropContent = PropContent(item.Type == AssetType::ByTime, item.Value);
    } else {
        data.BoxPath = CommonSprite("treasure_box_reward_box_small");
    }
    return data;
}

void TileReward::ShowCardBookRewardPopup(const std::string& rewardStr, const std::string& bookPath,
                                         std::function<void()> onTap, std::function<void()> onClose) {
    using namespace Home::Popup::Assets;
    AssetPopupParam param;
    param.Reward = RewardHelper::ParseReward(rewardStr);
    param.PopupType = AssetsPopupType::CardAssets;
    param.OnClick = std::move(onTap);
    // Copied, not moved like onTap, because the catch block below still needs onClose after param
    // has been given away.
    param.OnClose = onClose;
    param.CardBookIconPath = bookPath;
    param.TitleId = 130010;
    param.TipId = 800008;
    try {
        Home::Popup::PopupManager::Instance().Push<AssetsCardBookPopup>(std::move(param));
    } catch (...) {
        // The module waits for the close: a popup that cannot open closes at once.
        Basic::Log::LogManager::LogFatal("ShowCardBookRewardPopup Failed", std::current_exception(),
                                         "CommonReward", "P1");
        if (onClose) onClose();
    }
}

ArtReward::Def::RewardData TileReward::GetArtRewardData(const std::string& assetReward) {
    const auto reward = RewardHelper::ParseReward(assetReward);
    ArtReward::Def::RewardData data;
    // The order of the cases matters: a head wins over the content, so a box with three items
    // gives the box's id and not 999. Only the last case, exactly one item without a head, fills
    // Info with the amount; an empty reward returns the default data.
    if (reward.Head) {
        data.Type = ServerData::Actions::ToInt(reward.Head->AssetId);
    } else if (reward.Content.size() > 1) {
        data.Type = 999;
    } else if (!reward.Content.empty()) {
        data.Type = ServerData::Actions::ToInt(reward.Content.front().AssetId);
        data.Info = ArtReward::Def::CurrencyInfo{reward.Content.front().Value};
    }
    return data;
}

}  // namespace Corvane::Launch::Modules::Zur
