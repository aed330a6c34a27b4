/*
 * Runs the popup that offers a way on when the tray is full, and hands the outcome back through
 * its Param. OnInit decides once whether the ad offer is shown, builds the banner and wires the
 * buttons to their continue paths. A continue pays first, then writes IsClickedContinue and the
 * chosen AssetEnum into Param, and only then closes, so the opener can read the result afterwards.
 * Giving up writes IsClickedContinue as false instead. Two flags keep presses apart: _isClickedBuy
 * marks a press that is being handled, and _closing is final.
 */
#include "level/popups/out_of_space_popup.h"

#include <memory>
#include <string>

#include "ads/tile_ad_qx_sdk_util.h"
#include "ads/tile_ad_util.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "level/popups/fail_popup_by_protagonist_helper.h"
#include "level/popups/popup_texts.h"
#include "level/session/level_manager.h"
#include "play/view/game_player_view_helper.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_banner.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"
#include "state/store/asset_helper.h"
#include "state/store/user_asset.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::GamePlayer::Popup::OutOfSpace {

namespace {

using Infrastructure::ServerLogs::ServerLog;
using ServerData::Requests::Request;
using Service::FailPopupByProtagonistHelper;
using View::GamePlayerViewHelper;

// The kinds of "continue_popup_click" and "continue_popup_pay".
constexpr int ClickCoin = 1;
constexpr int ClickAd = 2;
constexpr int ClickClose = 3;

// Each click and payment also goes out as the popup's act; the close press's act is the outlet's.
void LogClick(engine::Component* popup, int clickType) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "continue_popup_click",
                   {{"click_type", Logic::Object(clickType)}});
    using ArtConst::ActType;
    if (clickType == ClickCoin)
        ArtCore::ArtMonoBehaviour::Act(popup, ActType::PopupOutOfSpaceClickContinue, {});
    if (clickType == ClickAd) ArtCore::ArtMonoBehaviour::Act(popup, ActType::PopupOutOfSpaceClickAd, {});
}

void LogPay(engine::Component* popup, int clickType, int payRequest) {
    ServerLog::Log(Infrastructure::ServerLogs::ES, "continue_popup_pay",
                   {{"click_type", Logic::Object(clickType)}, {"pay_request", Logic::Object(payRequest)}});
    using ArtConst::ActType;
    const bool paid = payRequest == 1;
    if (clickType == ClickCoin)
        ArtCore::ArtMonoBehaviour::Act(
            popup,
            paid ? ActType::PopupOutOfSpaceContinueIapSuccess : ActType::PopupOutOfSpaceContinueIapFail, {});
    if (clickType == ClickAd)
        ArtCore::ArtMonoBehaviour::Act(
            popup, paid ? ActType::PopupOutOfSpaceAdIapSuccess : ActType::PopupOutOfSpaceAdIapFail, {});
}

}  // namespace

// Steps up with reviveNumber and then stays at the last asset: 2 gives bag_spring_2, while 4 and 9
// both give bag_spring_4. Zero and negative numbers reach the default branch and give the plain
// bag_spring.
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
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameLevelNoMoreSpace, {});
    // Decided once for the popup's whole life, since the layout, the button faces and AdContinue
    // all rely on the same answer.
    _canShowRewardAd =
        GamePlayerViewHelper::CanShowBagSpringAd() && Ads::TileAdUtil::CanShowReward(RewardAdChance);
    ShowBanner();
    if (auto* outlet = remainOutlet.Get()) {
        engine::Ref<OutOfSpacePopup> popup = this;
        outlet->onClose.Add([popup] {
            if (popup) popup->GiveUp();
        });
    }

    if (buttonExtraOne) buttonExtraOne->SetActive(!_canShowRewardAd);
    if (buttonExtraTwo) buttonExtraTwo->SetActive(_canShowRewardAd);
    if (buttonExtraParent) buttonExtraParent->SetActive(false);

    // Counted before the log line, so the logged show_times takes in this showing.
    OutOfSpaceHelper::IncreaseOutOfSpaceShowTimes();
    ServerLog::Log(
        Infrastructure::ServerLogs::ES, "continue_popup_show",
        {{"level_index", Logic::Object(Home::Level::LevelManager::Instance().GetCurrentLevelIndex())},
         {"show_times", Logic::Object(OutOfSpaceHelper::GetOutOfSpaceShowTimes())}});

    _assetEnum = GetBagSpring(Param() ? Param()->ReviveNumber : 0);
    if (layoutWithAd) layoutWithAd->SetActive(_canShowRewardAd);
    if (layoutNoAd) layoutNoAd->SetActive(!_canShowRewardAd);
    engine::Ref<OutOfSpacePopup> self = this;
    auto coin = [self](bool canPay) {
        if (self) self->CoinContinue(canPay);
    };
    if (_canShowRewardAd) {
        if (auto* ad = outOfSpaceViewWithAd.Get())
            ad->Init(AssetEnum::bag_spring_ad, OutOfSpaceElementView::AdContentTextId, [self](bool watch) {
                if (self) self->AdContinue(watch);
            });
        if (auto* element = outOfSpaceViewNoAd.Get())
            element->Init(_assetEnum, OutOfSpaceElementView::AdContentTextId, coin);
    } else if (auto* element = outOfSpaceView.Get()) {
        element->Init(_assetEnum, OutOfSpaceElementView::ContentTextId, coin);
    }

    if (_canShowRewardAd) {
        Ads::TileAdLog::RewardAdEntranceShow(RewardAdChance);
        Ads::TileAdUtil::ReportRewardPageShowSuccess(RewardAdChance);
    } else {
        Ads::TileAdUtil::ReportRewardPageShowFail(RewardAdChance);
    }
}

void OutOfSpacePopup::ShowBanner() {
    if (!bannerParent) return;
    const Shop::IAPBannerViewData viewData(ServerData::Actions::ToInt(AssetEnum::bag_spring_iap));
    const Shop::IAPBannerMetas metas =
        Shop::IAPBannerManager::Instance().GetBannerMetasByChance(BannerChance, viewData);
    // With no banner to show, both banner fields stay null, which leaves the content at full scale
    // and the banner ad visible.
    if (metas.empty()) return;
    Shop::IAPBannerView* view = Shop::IAPBannerView::LoadIAPBannerView(bannerParent.Get());
    if (!view) return;
    view->Init(Infrastructure::Layout::LayoutControl::IsShortScreen());
    engine::Ref<OutOfSpacePopup> self = this;
    view->UpdateUi(
        "", BannerChance, metas, viewData,
        [self] {
            if (self) self->SendBonusThenClosePopup();
        },
        bannerParent.Get());
    // A raw pointer is kept beside a Ref to its object: the Ref tells whether the banner still
    // exists, which the pointer can't.
    _iapBannerView = view;
    _iapBannerObject = view->GetGameObject();
}

// The content shrinks only when a banner is loaded and the screen is short: a width of 1000
// becomes 890. Before ShowBanner has run, the answer is full scale.
engine::Vector3 OutOfSpacePopup::GetContentScale() {
    if (_iapBannerView && Infrastructure::Layout::LayoutControl::IsShortScreen()) return {0.89f, 0.89f, 1};
    return {1, 1, 1};
}

void OutOfSpacePopup::DidAppear() {
    PopupBaseV2::DidAppear();
    // The banner's entry animation, then its wrap-around pages.
    if (_iapBannerView && _iapBannerObject) _iapBannerView->Display();
}

void OutOfSpacePopup::OnFinish() {
    // The banner object is destroyed and both fields are cleared before the base class finishes,
    // so nothing called from there can reach the discarded view.
    if (_iapBannerObject) engine::Object::Destroy(_iapBannerObject.Get());
    _iapBannerView = nullptr;
    _iapBannerObject = nullptr;
    PopupBaseV2::OnFinish();
}

// Holds off repeated presses and lifts the block by timer, so a payment that fails doesn't leave
// the buttons dead. CoinContinue asks for 0.1 seconds and AdContinue for 0.5.
void OutOfSpacePopup::GuardFor(float seconds) {
    _isClickedBuy = true;
    engine::Ref<OutOfSpacePopup> self = this;
    QxFramework::CoroutineUtil::DispatchAfter(seconds, [self] {
        if (self) self->_isClickedBuy = false;
    });
}

void OutOfSpacePopup::CoinContinue(bool canPay) {
    if (_closing) return;
    // This branch comes before the guard check, so a press with short coins is logged as a click
    // and an unpaid request even while the guard is up.
    if (!canPay) {
        // The button opens the shop or tells the player; the offer stays.
        LogClick(this, ClickCoin);
        LogPay(this, ClickCoin, 0);
        return;
    }
    if (_isClickedBuy) return;
    GuardFor(CoinGuardSeconds);
    LogClick(this, ClickCoin);
    // Payment comes before Param is touched, so a refused one leaves the result as it was and the
    // popup open for another try.
    if (!Pay(_assetEnum)) {
        LogPay(this, ClickCoin, 0);
        return;
    }
    if (Param()) {
        Param()->IsClickedContinue = true;
        Param()->AssetEnum = ServerData::Actions::ToInt(_assetEnum);
    }
    LogPay(this, ClickCoin, 1);
    Close();
}

// True also when there is no Param or no PayRevive callback: with nothing to charge through, the
// continue counts as paid. On a refusal it shows the toast itself, so callers only have to stop.
bool OutOfSpacePopup::Pay(AssetEnum asset) {
    if (!Param() || !Param()->PayRevive) return true;
    if (Param()->PayRevive(ServerData::Actions::ToInt(asset))) return true;
    Toast(Text(ReviveNotPaidTextId, ReviveNotPaidText));
    return false;
}

void OutOfSpacePopup::AdContinue(bool watch) {
    if (!watch || _closing || _isClickedBuy || !_canShowRewardAd) return;
    GuardFor(AdGuardSeconds);
    LogClick(this, ClickAd);
    if (!GamePlayerViewHelper::CanShowBagSpringAd() || !Ads::TileAdUtil::CanShowReward(RewardAdChance))
        LogPay(this, ClickAd, 0);
    engine::Ref<OutOfSpacePopup> self = this;
    Ads::TileAdUtil::ShowReward(RewardAdChance,
                                [self] {
                                    // The ad may end long after the press, so the popup's
                                    // existence and _closing are checked again here.
                                    if (!self || self->_closing) return;
                                    // Lifts the guard by hand, so that after a refused payment the
                                    // player can press again at once.
                                    self->_isClickedBuy = false;
                                    if (!self->Pay(AssetEnum::bag_spring_ad)) return;
                                    GamePlayerViewHelper::IncreaseBoughtBagSpringAdCount();
                                    if (self->Param()) {
                                        self->Param()->IsClickedContinue = true;
                                        self->Param()->AssetEnum =
                                            ServerData::Actions::ToInt(AssetEnum::bag_spring_ad);
                                    }
                                    LogPay(self.Get(), ClickAd, 1);
                                    self->Close();
                                },
                                {});
}

// A running press guard doesn't hold this up, because the banner calls it for a purchase that has
// already been made; only a popup that is closing turns it away.
void OutOfSpacePopup::SendBonusThenClosePopup() {
    if (_closing || !Pay(AssetEnum::bag_spring_iap)) return;
    if (Param()) {
        Param()->IsClickedContinue = true;
        Param()->AssetEnum = ServerData::Actions::ToInt(AssetEnum::bag_spring_iap);
    }
    Close();
}

void OutOfSpacePopup::CloseButtonPressed() {
    if (_closing || _isClickedBuy) return;
    if (remainOutlet) {
        remainOutlet->Close();
        return;
    }
    GiveUp();
}

void OutOfSpacePopup::GiveUp() {
    if (_closing || _isClickedBuy) return;
    // Set without a timer, so later ad, close and payable coin presses are ignored until the popup
    // closes.
    _isClickedBuy = true;
    LogClick(this, ClickClose);
    if (Param()) Param()->IsClickedContinue = false;
    if (!FailPopupByProtagonistHelper::CheckOpenFailByProtagonist()) {
        Close();
        return;
    }
    // This offer closes once the protagonist's failed popup is up; the session then answers it.
    engine::Ref<OutOfSpacePopup> self = this;
    // Registered before the failed popup is opened, so the action is already in place if opening
    // finishes at once.
    FailPopupByProtagonistHelper::SetOpenFinishAction([self] {
        if (self) self->Close();
    });
    FailPopupByProtagonistHelper::OpenFailedPopup(FailPopupByProtagonistHelper::SourceQuit,
                                                  !FailPopupByProtagonistHelper::PreGameSwitch(), nullptr);
}

// The coin, ad, banner and give-up routes all end here, and _closing lets Popup run only once,
// even if the failed popup's action and a late ad callback both arrive.
void OutOfSpacePopup::Close() {
    if (_closing) return;
    _closing = true;
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup::OutOfSpace
