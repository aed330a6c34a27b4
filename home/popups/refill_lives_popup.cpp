/*
 * Runs the popups shown when the player is out of lives or wants more. RefillLivesPopupUtil::Show
 * opens the team version or the plain one; both share a base that handles the coin refill, the
 * shop, the purchase banner and closing. OnInit loads the banner and WillAppear shows an element
 * view, which listens to LifeClock and redraws its countdown, lives and price until WillDisappear
 * hides it. The flags _closing, _isClickedBuy and _usingFreeLives keep a second press from
 * starting an action twice. Callbacks that can outlive a popup hold a Ref to it and test that
 * before touching it.
 */
#include "home/popups/refill_lives_popup.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "ads/tile_ad_qx_sdk_util.h"
#include "ads/tile_ad_util.h"
#include "core/logic/object.h"
#include "core/platform/coroutine_util.h"
#include "engine/component.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/popup/tips_manager.h"
#include "home/popups/life_clock.h"
#include "launch/language/language_manager.h"
#include "shop/iap_banner.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/client_config.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/life_values.h"
#include "state/store/user_asset.h"
#include "teams/team_services.h"
#include "ui_kit/layout/layout_control.h"

namespace Corvane::Home::Popup {

namespace {

using ServerData::Actions::AssetEnum;

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// The search resumes behind the inserted value, so "Refill {0}" with "900" becomes "Refill 900"
// and a "{0}" inside a value would stay as it is.
std::string Format(std::string format, const std::string& value) {
    for (auto at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

// Without a loaded player state the lives count as 0.
std::int32_t CurrentLives() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->life().current_life() : 0;
}

bool PurchasesOn() {
    return Config::ClientConfig::GameBoolValue("iap_shop_switch", false);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Null objects are skipped, so the popups can set every view they know without asking which ones
// their asset holds.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsActive(const engine::Ref<NoMoreSpaceElementView>& view) {
    return view && view->GetGameObject()->ActiveSelf();
}

}  // namespace

// May be called again while the view is shown: that changes the title and redraws, but does not
// listen a second time.
void NoMoreSpaceElementView::Show(NoMoreSpacePopupTitleType titleType) {
    _titleType = titleType;
    GetGameObject()->SetActive(true);
    if (!listening_) {
        LifeClock::Listen({this, &NoMoreSpaceElementView::RefreshUi});
        listening_ = true;
    }
    // Draws at once, so the labels do not keep old text until the next notice from the clock.
    RefreshUi();
}

// Only stops the listening; the object keeps its active state. A second call does nothing, which
// lets OnDestroy call it whether or not the popup already has.
void NoMoreSpaceElementView::Hide() {
    if (listening_) LifeClock::Unlisten({this, &NoMoreSpaceElementView::RefreshUi});
    listening_ = false;
}

// Covers a view destroyed without WillDisappear: the clock must not keep a listener that points to
// a destroyed view.
void NoMoreSpaceElementView::OnDestroy() {
    Hide();
}

// Called by Show and by each notice of the clock. It reads lives, countdown and price anew each
// time, so nothing has to be passed in when they change.
void NoMoreSpaceElementView::RefreshUi() {
    SetText(titleText, _titleType == NoMoreSpacePopupTitleType::NoMoreLife
                           ? Text(RefillLivesTexts::NoMoreLifeTitleId, RefillLivesTexts::NoMoreLifeTitle)
                           : Text(RefillLivesTexts::RefillLifeTitleId, RefillLivesTexts::RefillLifeTitle));
    SetText(heartText, std::to_string(CurrentLives()));
    SetText(countDownText, LifeClock::ShowString());
    SetText(refillCoinText, Format(Text(RefillLivesTexts::RefillButtonId, RefillLivesTexts::RefillButton),
                                   std::to_string(ServerData::LifeValues::RefillCoinCount())));
}

// A popup opened without a parameter counts as opened from home.
bool RefillLivesPopupBase::FromPlayScene() const {
    return Param() && Param()->FromScene == NoMoreSpacePopupFromScene::CorePlayScene;
}

// Shrinks the content to 89 percent only when a banner was loaded and the screen is short, to
// leave room for both. The result depends on ShowBanner having run: before that, or without a
// banner to offer, the scale is 1.
engine::Vector3 RefillLivesPopupBase::GetContentScale() {
    if (_iapBannerView && Infrastructure::Layout::LayoutControl::IsShortScreen()) return {0.89f, 0.89f, 1};
    return {1, 1, 1};
}

// The banner is optional: without a parent, an offer or a loaded view the popup simply goes on
// without it, and _iapBannerView stays null for the later checks.
void RefillLivesPopupBase::ShowBanner(engine::GameObject* parent) {
    if (!parent) return;
    const Shop::IAPBannerViewData viewData(ServerData::Actions::ToInt(AssetEnum::life));
    const Shop::IAPBannerMetas metas =
        Shop::IAPBannerManager::Instance().GetBannerMetasByChance(BannerChance, viewData);
    if (metas.empty()) return;
    Shop::IAPBannerView* view = Shop::IAPBannerView::LoadIAPBannerView(parent);
    if (!view) return;
    view->Init(Infrastructure::Layout::LayoutControl::IsShortScreen());
    engine::Ref<RefillLivesPopupBase> self = this;
    view->UpdateUi(
        BannerStartPage, BannerChance, metas, viewData,
        [self] {
            if (self) self->OnBannerBought();
        },
        parent);
    // Set last, once the view is filled. The view serves Display and the content scale; the object
    // is what OnFinish destroys.
    _iapBannerView = view;
    _iapBannerObject = view->GetGameObject();
}

void RefillLivesPopupBase::OnBannerBought() {
    if (_closing) return;
    Infrastructure::Durnel::Durnel::DoAction("iap_banner_buy_life");
    Close();
}

// The first call records the position and later ones return to it: recorded at y 0 and since moved
// to 120, the content goes back to 0. The first call must therefore come before anything moves the
// content.
void RefillLivesPopupBase::RestoreContentPosition() {
    if (!contentTransform) return;
    if (!_contentOriginRecorded) {
        _contentOriginPos = contentTransform->localPosition;
        _contentOriginRecorded = true;
    }
    contentTransform->localPosition = _contentOriginPos;
}

void RefillLivesPopupBase::DidAppear() {
    PopupBaseV2::DidAppear();
    // The banner was loaded in OnInit, but its display starts only once the popup has appeared.
    if (_iapBannerView) _iapBannerView->Display();
}

void RefillLivesPopupBase::OnFinish() {
    if (_iapBannerObject) engine::Object::Destroy(_iapBannerObject.Get());
    _iapBannerView = nullptr;
    _iapBannerObject = nullptr;
    PopupBaseV2::OnFinish();
}

// Blocks the buy buttons for a time and frees them by timer. The popup may be gone by then, hence
// the test of self.
void RefillLivesPopupBase::GuardFor(float seconds) {
    _isClickedBuy = true;
    engine::Ref<RefillLivesPopupBase> self = this;
    QxFramework::CoroutineUtil::DispatchAfter(seconds, [self] {
        if (self) self->_isClickedBuy = false;
    });
}

void RefillLivesPopupBase::Toast(std::int32_t id, const char* fallback) {
    if (auto* tips = TipsManager::Instance()) tips->ShowTips(Text(id, fallback), ToastSeconds);
}

// Has three outcomes: enough coins refill the lives and close the popup, too few open the shop if
// purchases are on, and otherwise a message says that coins are short.
void RefillLivesPopupBase::OnRefillButtonClicked() {
    if (_closing || _isClickedBuy) return;
    // Set before any branch is taken. Each branch has its own release: the timer after a coin
    // refill, the shop's close callback, or the last line after the message.
    _isClickedBuy = true;
    // A table without the price would otherwise make the refill free.
    const std::int32_t price = ServerData::LifeValues::RefillCoinCount();
    // An exact balance is enough: 900 coins pay a price of 900.
    if (ServerData::UserAsset::GetAssetCount(AssetEnum::coin) >= price) {
        GuardFor(CoinGuardSeconds);
        Infrastructure::Durnel::Durnel::DoAction("life_refill");
        // Comes after the refill action, so that the clock is brought up to date with the new
        // lives and not the old ones.
        LifeClock::SyncServer();
        Close();
        return;
    }
    if (PurchasesOn()) {
        // A shop that closes before the call returns never showed: the player is told instead.
        struct ShopCall {
            bool returned = false;
            bool closedAtOnce = false;
        };
        // Shared with the callback, which may run long after this method has returned. If the shop
        // closes during the call, returned is still false, closedAtOnce becomes true and the
        // message follows. If it closes later, returned is true and only the buy flag is cleared.
        auto call = std::make_shared<ShopCall>();
        engine::Ref<RefillLivesPopupBase> self = this;
        JumpIAPShop([self, call] {
            if (!call->returned) call->closedAtOnce = true;
            if (self) self->_isClickedBuy = false;
        });
        call->returned = true;
        if (call->closedAtOnce) Toast(RefillLivesTexts::CoinsShortId, RefillLivesTexts::CoinsShort);
        return;
    }
    Toast(RefillLivesTexts::CoinsShortId, RefillLivesTexts::CoinsShort);
    _isClickedBuy = false;
}

void RefillLivesPopupBase::JumpIAPShop(std::function<void()> closeAction) {
    auto& manager = Shop::IAPManager::Instance();
    manager.UiSource = "life_refill_popup";
    // Set before the shop opens, so that the source names the scene this popup was opened from.
    manager.UiSource = FromPlayScene() ? "coreplay_life_refill_popup" : "home_life_refill_popup";
    Shop::IIAPHelper::Instance().ShowIAPShop(ShopStartPage(), "coin_no_enough", Shop::IAPShopParam{false},
                                             [closeAction = std::move(closeAction)] {
                                                 if (closeAction) closeAction();
                                             });
}

void RefillLivesPopupBase::OnCloseButtonClicked() {
    Close();
}

// The way out for the buttons, the refill, the ad and the banner. Several of them can arrive for
// the same popup, and the flag lets only the first reach Popup().
void RefillLivesPopupBase::Close() {
    if (_closing) return;
    _closing = true;
    Popup();
}

void NoMoreSpacePopup::OnInit() {
    PopupBaseV2::OnInit();
    // Asked once and kept. The banner's parent here and the element view in WillAppear must follow
    // the same answer, even if an ad becomes ready or is lost in between.
    _canShowRewardAd = Ads::TileAdUtil::CanShowReward(RewardAdChance);
    ShowBanner(_canShowRewardAd ? bannerWithAdParent.Get() : bannerWithoutAdParent.Get());
    RestoreContentPosition();
    if (_canShowRewardAd)
        Ads::TileAdUtil::ReportRewardPageShowSuccess(RewardAdChance);
    else
        Ads::TileAdUtil::ReportRewardPageShowFail(RewardAdChance);
}

void NoMoreSpacePopup::WillAppear() {
    PopupBaseV2::WillAppear();
    const auto title = Param() ? Param()->PopupTitleType : NoMoreSpacePopupTitleType::RefillLife;
    if (_canShowRewardAd) {
        if (adElementView) adElementView->Show(title);
        // Deactivated directly and not through Hide, which would leave the object visible.
        if (elementView) elementView->GetGameObject()->SetActive(false);
        Ads::TileAdLog::RewardAdEntranceShow(RewardAdChance);
    } else {
        if (adElementView) adElementView->GetGameObject()->SetActive(false);
        if (elementView) elementView->Show(title);
    }
}

void NoMoreSpacePopup::WillDisappear() {
    // Only the view that was shown is active, and it stops listening here so that the clock no
    // longer redraws a popup that is leaving.
    if (IsActive(elementView)) elementView->Hide();
    if (IsActive(adElementView)) adElementView->Hide();
    PopupBaseV2::WillDisappear();
}

void NoMoreSpacePopup::OnWatchAdButtonClicked() {
    if (_closing || _isClickedBuy) return;
    // The second callback passed below is empty, so an ad that ends without a reward reports
    // nothing here. The timer is then what makes the buttons usable again.
    GuardFor(AdGuardSeconds);
    engine::Ref<NoMoreSpacePopup> self = this;
    Ads::TileAdUtil::ShowReward(RewardAdChance,
                                [self] {
                                    // Earned after the popup closed: the reward is still the player's.
                                    Infrastructure::Durnel::Durnel::DoAction("reward_ad_buy_life");
                                    if (!self) return;
                                    self->_isClickedBuy = false;
                                    self->Close();
                                },
                                {});
}

// Limits the lives sent by the team to those the player lacks. With a maximum of 5, 3 lives left
// and 4 sent, 2 are missing and the result is 2; with 5 or more lives it is 0.
std::int32_t RefillLivesTeamPopup::UsableFreeLives(std::int32_t sent) {
    const std::int32_t missing = std::max(0, ServerData::LifeValues::MaxLife() - CurrentLives());
    return std::max(0, std::min(sent, missing));
}

void RefillLivesTeamPopup::OnInit() {
    PopupBaseV2::OnInit();
    ShowBanner(bannerWithAdParent.Get());
    RestoreContentPosition();
    // Counted once as the popup is set up; the views below do not follow lives that arrive while
    // it is open.
    const auto sent = static_cast<std::int32_t>(Teams::TeamServices::FreeLife()->GetFreeLifeInfo().size());
    if (FromPlayScene()) {
        SetActive(homeFreeLifeView, false);
        SetActive(corePlayHasFreeLifeView, sent > 0);
        SetActive(corePlayNoFreeLifeView, sent == 0);
        // Shows what a tap would use, not what was sent: with 4 sent and 2 missing it reads 2. The
        // home view below shows all 4, since its button leads to the list and uses none itself.
        SetText(corePlayHasFreeLifeCount, std::to_string(UsableFreeLives(sent)));
    } else {
        SetActive(corePlayHasFreeLifeView, false);
        SetActive(corePlayNoFreeLifeView, false);
        SetActive(homeFreeLifeView, true);
        SetActive(homeFreeLifeRedDotView, sent > 0);
        SetText(homeFreeLifeCount, std::to_string(sent));
    }
}

void RefillLivesTeamPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    if (adElementView)
        adElementView->Show(Param() ? Param()->PopupTitleType : NoMoreSpacePopupTitleType::RefillLife);
}

void RefillLivesTeamPopup::WillDisappear() {
    if (IsActive(adElementView)) adElementView->Hide();
    PopupBaseV2::WillDisappear();
}

void RefillLivesTeamPopup::OnTeamUseFreeLivesBtnClicked() {
    if (_closing || _usingFreeLives) return;
    auto service = Teams::TeamServices::FreeLife();
    // The loop works on this one list from start to end, so its indexes do not depend on what the
    // service does with its own list as lives are used.
    const Teams::IFreeLifeService::FreeLifeList lives = service->GetFreeLifeInfo();
    // Worked out again at the tap, because the countdown may have given lives back since the popup
    // opened.
    const std::int32_t usable = UsableFreeLives(static_cast<std::int32_t>(lives.size()));
    if (usable == 0) return;
    _usingFreeLives = true;
    // Per tap: answers of an earlier tap or popup never count here.
    struct Uses {
        std::int32_t asked = 0;
        std::int32_t answered = 0;
        std::int32_t succeeded = 0;
    };
    auto uses = std::make_shared<Uses>();
    // Set before the first request: an answer that arrives during the call to Use already compares
    // against it.
    uses->asked = usable;
    engine::Ref<RefillLivesTeamPopup> self = this;
    for (std::int32_t i = 0; i < usable; ++i) {
        if (!lives[i]) {
            ++uses->answered;
            continue;
        }
        service->Use(lives[i]->ReplyID(), [self, uses](const Teams::FreeLifeUseResponse& response) {
            ++uses->answered;
            if (response.IsSuccess) {
                ++uses->succeeded;
                // Adds one life for each success and runs before the test of self, so a life the
                // service has marked as used is still credited after the popup is gone.
                Infrastructure::Durnel::Durnel::DoAction(
                    "life_add_without_cost", Logic::List{Logic::Object(1), Logic::Object("free_life")});
            }
            if (!self) return;
            // With 3 asked, three successes close the popup at the third answer. With two
            // successes and one failure, succeeded stops at 2 and the third answer frees the
            // button.
            if (uses->succeeded == uses->asked) {
                self->Close();
                return;
            }
            // Some failed: the popup stays and another tap may try again.
            if (uses->answered >= uses->asked) self->_usingFreeLives = false;
        });
    }
}

void RefillLivesTeamPopup::OnTeamNoFreeLivesBtnClicked() {
    Toast(RefillLivesTexts::NoFreeLivesId, RefillLivesTexts::NoFreeLives);
}

void RefillLivesTeamPopup::OnHomeFreeLivesBtnClicked() {
    if (_closing) return;
    // Closes first, so this popup is already on its way out when the free lives popup opens.
    Close();
    Teams::TeamServices::FreeLife()->ShowFreeLivesPopup();
}

// Opens the popup that fits the team switch. The close action is handed over by copy, so it is
// still at hand if opening throws. It then runs here, and a caller that waits for the popup to
// close can go on.
void RefillLivesPopupUtil::Show(std::shared_ptr<PopupNoMoreSpaceParam> param,
                                std::function<void()> popupCloseAction) {
    if (!param) param = std::make_shared<PopupNoMoreSpaceParam>();
    try {
        if (Teams::TeamServices::Team()->TeamSwitch())
            PopupManager::Instance().Push<RefillLivesTeamPopup>(param, popupCloseAction);
        else
            PopupManager::Instance().Push<NoMoreSpacePopup>(param, popupCloseAction);
        return;
    } catch (...) {
        engine::Debug::LogError("the out-of-lives popup did not open: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    if (popupCloseAction) popupCloseAction();
}

void RefillLivesPopupUtil::ShowRefillLivesPopup(PopupTitleType titleType, std::int32_t fromScene,
                                                std::function<void()> callback) {
    auto param = std::make_shared<PopupNoMoreSpaceParam>();
    // Converted by number, so the values of the two enumerations have to stay in step.
    param->PopupTitleType = static_cast<NoMoreSpacePopupTitleType>(titleType);
    // Only 1 means the play scene; any other number is treated as home.
    param->FromScene =
        fromScene == 1 ? NoMoreSpacePopupFromScene::CorePlayScene : NoMoreSpacePopupFromScene::HomeScene;
    Show(std::move(param), std::move(callback));
}

}  // namespace Corvane::Home::Popup
