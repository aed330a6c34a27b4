#include "level/popups/out_of_space_popup.h"

#include <string>

#include "core/platform/qx_preferences.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "level/popups/popup_texts.h"
#include "state/rules/request.h"
#include "state/store/asset_helper.h"
#include "state/store/user_asset.h"

namespace Corvane::GamePlayer::Popup::OutOfSpace {

namespace {
using ServerData::Requests::Request;
}

void OutOfSpaceHelper::IncreaseOutOfSpaceShowTimes() {
    QxFramework::QxPreferences::SetInt(OutOfSpaceShowTimesByLevelKey, GetOutOfSpaceShowTimes() + 1);
}

std::int32_t OutOfSpaceHelper::GetOutOfSpaceShowTimes() {
    return QxFramework::QxPreferences::GetInt(OutOfSpaceShowTimesByLevelKey, 0);
}

void OutOfSpaceHelper::ClearOutOfSpaceShowTimes() {
    QxFramework::QxPreferences::SetInt(OutOfSpaceShowTimesByLevelKey, 0);
}

OutOfSpacePopup::AssetEnum OutOfSpacePopup::GetBagSpring(std::int32_t reviveNumber) {
    switch (reviveNumber) {
        case 1:
            return AssetEnum::bag_spring_1;
        case 2:
            return AssetEnum::bag_spring_2;
        case 3:
            return AssetEnum::bag_spring_3;
        default:
            return reviveNumber >= 4 ? AssetEnum::bag_spring_4 : AssetEnum::bag_spring;
    }
}

void OutOfSpacePopup::OnInit() {
    PopupBaseV2::OnInit();
    OutOfSpaceHelper::IncreaseOutOfSpaceShowTimes();
    _assetEnum = GetBagSpring(Param() ? Param()->ReviveNumber : 0);
    const std::string count = std::to_string(ServerData::Helper::AssetHelper::GetTargetCount(_assetEnum));
    if (numberGreen) numberGreen->SetText(count);
    if (content) content->SetText(FormatText(Text(ContentTextId, ContentText), count));
    const std::int32_t price = Request::GetRecoverPrice(_assetEnum);
    if (freeFace) freeFace->SetActive(price == 0);
    if (paidFace) paidFace->SetActive(price != 0);
    if (priceText) priceText->SetText(FormatText(Text(ContinueTextId, ContinueText), std::to_string(price)));
}

void OutOfSpacePopup::ContinueButtonPressed() {
    if (_isClickedBuy) return;
    // The shop does not open in a level yet: short coins are told and the offer stays.
    if (ServerData::UserAsset::GetAssetCount(AssetEnum::coin) < Request::GetRecoverPrice(_assetEnum)) {
        Toast(Text(CoinsShortTextId, CoinsShortText));
        return;
    }
    _isClickedBuy = true;
    if (Param()) {
        Param()->IsClickedContinue = true;
        Param()->AssetEnum = ServerData::Actions::ToInt(_assetEnum);
    }
    Close();
}

void OutOfSpacePopup::CloseButtonPressed() {
    if (_isClickedBuy) return;
    _isClickedBuy = true;
    if (Param()) Param()->IsClickedContinue = false;
    Close();
}

void OutOfSpacePopup::Close() {
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
