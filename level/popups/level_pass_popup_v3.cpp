/*
 * Runs the popup shown after a won level, from the optional duel result before it to the home
 * button or rewarded ad at its end. OnInit picks the bottom layout and the matching closing
 * animation; WillAppear then starts a celebration or goes straight to the result. Both paths meet
 * in OnCongratulateAnimationCompleted, which swaps the two halves of the popup and plays the
 * chosen group, and OnAppearAnimationCompleted follows when that group ends. The level's numbers
 * come from the shared param, which may be null and then counts as zeros. Delayed steps hold a Ref
 * to the popup and test it before touching members.
 */
#include "level/popups/level_pass_popup_v3.h"

#include <string>
#include <utility>

#include "ads/tile_ad_qx_sdk_util.h"
#include "ads/tile_ad_util.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/waits.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/bonus/bonus_info.h"
#include "level/bonus/bonus_manager.h"
#include "level/popups/duel_level_result.h"
#include "level/popups/popup_texts.h"
#include "level/popups/rate_alert_popup.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "level/session/level_manager.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/durnel.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_group.h"
#include "ui_kit/views/art_common_button.h"

namespace Corvane::GamePlayer::Popup::LevelPass {

namespace {

using Ads::TileAdUtil;
using View::CelebrationKind;

constexpr const char* SkipCelebrateEvent = "skip_celebrate";
// Forms the part before the underscore in the reward string that OnRewarded builds.
constexpr const char* CoinAssetId = "100";
constexpr const char* ShowLevelFinishReward = "ShowLevelFinishReward";
constexpr const char* HomePageShow = "home_page_show";
constexpr const char* LevelPassPremiumReward = "level_pass_premium_reward";

// Ignores a null object and skips calls that would not change its state, so the layout code can
// set states freely without checking first.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::int32_t PassedLevelIndex() {
    return Home::Level::LevelManager::Instance().GetCurrentLevelIndexFromZero();
}

}  // namespace

void OpenLevelPassPopup(std::shared_ptr<PopupLevelPassParam> param, std::function<void()> onClose) {
    auto push = [](std::shared_ptr<PopupLevelPassParam> param, std::function<void()> onClose) {
        Home::Popup::PopupManager::Instance().Push<LevelPassPopupV3>(std::move(param), std::move(onClose));
        LevelPassPopupHelp::ResetLevelFailed();
    };
    auto& duel = DuelLevelResult::Current();
    // The flag covers one win: exchange reads and clears it in one step, so a duel result already
    // shown leads straight to this popup, and the flag is down again for the next win.
    const bool shown = std::exchange(duel.shownForThisWin, false);
    if (shown || !duel.Comes()) {
        push(std::move(param), std::move(onClose));
        return;
    }
    // The lambda is mutable so that the captures can be moved out. It therefore works once: a
    // second call would push a null param.
    duel.Open([push, param = std::move(param), onClose = std::move(onClose)]() mutable {
        push(std::move(param), std::move(onClose));
    });
}

void LevelPassPopupV3::OnInit() {
    PopupBaseV2::OnInit();
    engine::Ref<LevelPassPopupV3> self = this;
    if (celebrateChangeHelper)
        celebrateChangeHelper->Init([self] {
            if (self) self->OnCongratulateAnimationCompleted();
        });
    const auto* param = Param();
    // Without a param the count is 0, which ShowStars handles in its default case.
    if (starGroup) starGroup->ShowStars(param ? param->LevelStar : 0);
    ChooseBottomLayout();
    SetText(tipText, Text(TipTextId, TipText));
    for (const auto* home : {&bottom2HomeButton2, &bottom2HomeButton11, &bottom2HomeButton21})
        if (*home)
            if (auto* button = (*home)->GetComponent<ArtCore::ArtCommonButton>())
                button->SetText(Text(HomeTextId, HomeText));
}

// Sets the visible bottom part and _wellDoneAsg together, since each closing group belongs to one
// arrangement. It must run before OnCongratulateAnimationCompleted, which plays that group.
void LevelPassPopupV3::ChooseBottomLayout() {
    const auto* param = Param();
    const std::int32_t coin = param ? param->LevelCoin : 0;
    const std::int32_t multiple = param ? param->LevelMultiple : 0;
    _rewardLayout = LevelPassPopupHelp::GetCompleteBottomType() == 1;
    if (!_rewardLayout) {
        SetActive(bottom1Go.Get(), true);
        SetActive(bottom2Go.Get(), false);
        _wellDoneAsg = wellDone1Asg;
        if (coinView) SetActive(coinView->GetGameObject(), false);
        if (awardView) SetActive(awardView->GetGameObject(), false);
        TileAdUtil::ReportRewardPageShowFail(RewardMoreLevelCoin);
        return;
    }
    SetActive(bottom1Go.Get(), false);
    SetActive(bottom2Go.Get(), true);
    // The arguments are, in order: coin view, home 2, home 11, home 21 and award button. Home 21
    // starts hidden in the three cases below and appears in OnRewarded.
    auto layout = [this](bool coins, bool home2, bool home11, bool home21, bool award) {
        if (bottom2CoinView) SetActive(bottom2CoinView->GetGameObject(), coins);
        SetActive(bottom2HomeButton2.Get(), home2);
        SetActive(bottom2HomeButton11.Get(), home11);
        SetActive(bottom2HomeButton21.Get(), home21);
        SetActive(bottom2AwardButton.Get(), award);
    };
    // Without coins there is nothing to multiply, so the coin view is hidden and a single home
    // button remains.
    if (coin < 1) {
        _wellDoneAsg = wellDone4Asg;
        layout(false, false, true, false, false);
        TileAdUtil::ReportRewardPageShowFail(RewardMoreLevelCoin);
    } else if (TileAdUtil::CanShowReward(RewardMoreLevelCoin) && multiple >= 1) {
        // The offer needs a ready ad and a multiple of at least 1. With 20 coins and a multiple of
        // 3, the view shows +20 and x3, and its button text uses 60.
        _wellDoneAsg = wellDone5Asg;
        layout(true, true, false, false, true);
        if (bottom2CoinView) bottom2CoinView->UpdateCoinsNum(coin, multiple);
        Ads::TileAdLog::RewardAdEntranceShow(RewardMoreLevelCoin);
        TileAdUtil::ReportRewardPageShowSuccess(RewardMoreLevelCoin);
    } else {
        _wellDoneAsg = wellDone6Asg;
        layout(true, false, true, false, false);
        // Passing 1 as the multiple makes the button text use the plain coin amount, as no offer
        // is made here.
        if (bottom2CoinView) bottom2CoinView->UpdateCoinsNum(coin, 1);
    }
}

void LevelPassPopupV3::WillAppear() {
    PopupBaseV2::WillAppear();
    const auto flags = View::CurrentCelebrationFlags();
    SetActive(completeGo.Get(), false);
    SetActive(congratulateGo.Get(), true);
    SetActive(skipButton.Get(), false);
    _levelType = Param() ? static_cast<std::int32_t>(Param()->LevelType) : 0;
    // The popup is shown from here on, so it can host the mat's loading.
    if (matView) matView->SetMat(_levelType, *this);
    // The balloon rise's strip waits, hidden, for the congratulation to end.
    if (!balloonRiseView)
        balloonRiseView = Activity::BalloonRise::BalloonRiseLevelView::Create(GetGameObject());
    balloonRiseView->ShowView(false);
    balloonRiseView->InitView(Home::Level::LevelTypeFromInt(_levelType));
    const CelebrationKind kind = View::DecideCelebration(flags);
    // With no celebration there is no callback to wait for, so the result is shown directly and
    // the skip button is not scheduled.
    if (kind == CelebrationKind::None) {
        OnCongratulateAnimationCompleted();
        return;
    }
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameLevelComplete, {});
    engine::Ref<LevelPassPopupV3> self = this;
    if (celebrateChangeHelper)
        celebrateChangeHelper->WillAppear([self] {
            if (self) self->OnCongratulateAnimationCompleted();
        });
    StartRoutine(ShowSkipButton(this, kind == CelebrationKind::FirstTry));
}

void LevelPassPopupV3::WillDisappear() {
    // The waits behind the skip button, the home button and the buy guard run on this popup, so
    // they are stopped before it goes away.
    StopAllRoutines();
    if (balloonRiseView) balloonRiseView->CloseView();
    PopupBaseV2::WillDisappear();
}

// Static, with the popup passed as a Ref, because a member coroutine would keep a raw this across
// the wait. The Ref is copied into the coroutine and tested again after the delay. A delay of 0 or
// less shows the button at once.
engine::Routine LevelPassPopupV3::ShowSkipButton(engine::Ref<LevelPassPopupV3> self, bool isFirst) {
    const float delay = LevelPassPopupHelp::GetCelebrateClickDelay();
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    if (!self) co_return;
    SetActive(self->skipButton.Get(), true);
    if (self->celebrateChangeHelper) self->celebrateChangeHelper->ShowTipAni(isFirst);
}

View::CelebrateTarget* LevelPassPopupV3::CelebrateTarget() {
    return celebrateChangeHelper ? celebrateChangeHelper->ChangeTarget() : nullptr;
}

void LevelPassPopupV3::OnClickSkipBtn() {
    // A non-null target also proves that celebrateChangeHelper is set, which is why the last line
    // uses it unchecked.
    if (!CelebrateTarget()) return;
    SetActive(skipButton.Get(), false);
    Logic::Dictionary map;
    // The enter count is read for the log before ResetLevelTimes runs. Swapping the two would log
    // whatever the reset leaves behind.
    map.Set("level_try_times", LevelPassPopupHelp::GetLevelEnterTimes());
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, SkipCelebrateEvent, map);
    LevelPassPopupHelp::ResetLevelTimes();
    celebrateChangeHelper->OnClickSkipBtn();
}

// Reached from the helper's callbacks or directly from WillAppear. A callback that arrives while
// the popup is inactive is dropped.
void LevelPassPopupV3::OnCongratulateAnimationCompleted() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    ArtCore::ArtMonoBehaviour::Act(this, ArtCore::ActType::TileGameCoreplayWin, {});
    if (balloonRiseView) {
        balloonRiseView->ShowView(true);
        balloonRiseView->PlayShowAnimation(Activity::BalloonRise::LevelPopupEnum::Pass);
    }
    SetActive(congratulateGo.Get(), false);
    SetActive(completeGo.Get(), true);
    // The home button is hidden and then returns at whichever comes first: the end of the
    // ShowHomeButton delay or the end of the closing animation.
    SetActive(homeButton.Get(), false);
    StartRoutine(ShowHomeButton(this));
    if (_wellDoneAsg) {
        engine::Ref<LevelPassPopupV3> self = this;
        // OnEnd is set before Play starts, so an animation that ends at once still reports its
        // end.
        _wellDoneAsg->OnEnd = [self] {
            if (self) self->OnAppearAnimationCompleted();
        };
        StartRoutine(_wellDoneAsg->Play());
    } else {
        OnAppearAnimationCompleted();
    }
}

engine::Routine LevelPassPopupV3::ShowHomeButton(engine::Ref<LevelPassPopupV3> self) {
    const float delay = LevelPassPopupHelp::GetCompleteClickDelay();
    if (delay > 0) co_yield engine::WaitSeconds(delay);
    if (self) SetActive(self->homeButton.Get(), true);
}

bool LevelPassPopupV3::RatePromptDue() {
    return GamePlayer::View::RateAlert::RateAlertHelper::CanShow(PassedLevelIndex());
}

void LevelPassPopupV3::OnAppearAnimationCompleted() {
    if (RatePromptDue()) GamePlayer::View::RateAlert::RateAlertHelper::Show(PassedLevelIndex());
    SetActive(homeButton.Get(), true);
}

void LevelPassPopupV3::HomeButtonPressed() {
    // ShowHomeButton can reveal the button before the animation ends and the rate prompt opens.
    // While the prompt is due, the press is ignored so that the popup does not close ahead of it.
    if (RatePromptDue()) return;
    // Written before Popup() because the caller's close callback shares this param and can branch
    // on the flag.
    if (Param()) Param()->IsClickedContinue = false;
    Popup();
    TileAdUtil::ShowInterstitial(InterstitialLevelPass);
}

void LevelPassPopupV3::MultipleCoinButtonPressed() {
    // Blocks a second press until BuyGuardSeconds (0.5) have passed or a reward arrives, whichever
    // is first.
    if (_isClickedBuy || RatePromptDue()) return;
    _isClickedBuy = true;
    engine::Ref<LevelPassPopupV3> self = this;
    // The lambda captures nothing on purpose: captures live in the lambda object, which is gone
    // once this method returns, while the parameter is copied into the coroutine's own frame.
    auto unlock = [](engine::Ref<LevelPassPopupV3> popup) -> engine::Routine {
        co_yield engine::WaitSeconds(BuyGuardSeconds);
        if (popup) popup->_isClickedBuy = false;
    };
    StartRoutine(unlock(self));
    TileAdUtil::ShowReward(
        RewardMoreLevelCoin,
        [self] {
            if (self) self->OnRewarded();
        },
        [] {});
}

void LevelPassPopupV3::OnRewarded() {
    _isClickedBuy = false;
    const std::int32_t coin = Param() ? Param()->LevelCoin : 0;
    const std::int32_t multiple = Param() ? Param()->LevelMultiple : 0;
    // Just the part beyond the base coins goes into the bonus: 20 coins with a multiple of 3 give
    // 20 * 2 = 40, so the reward is "100_40" and the display counts from 20 to 60.
    const std::int32_t extra = coin * (multiple - 1);
    std::string reward = CoinAssetId;
    reward += "_";
    reward += std::to_string(extra);
    Home::BonusSystem::BonusManager::Instance().PrepareBonus(std::make_shared<Home::BonusSystem::BonusInfo>(
        reward, RewardMoreLevelCoin, ShowLevelFinishReward, HomePageShow));
    Infrastructure::Durnel::Durnel::DoAction(LevelPassPremiumReward);
    // The award button goes away and home 21 takes the place of home 2, so the offer cannot be
    // taken again from this layout.
    if (_rewardLayout && bottom2HomeButton21) {
        SetActive(bottom2HomeButton2.Get(), false);
        SetActive(bottom2HomeButton21.Get(), true);
        SetActive(bottom2AwardButton.Get(), false);
        if (bottom2CoinView) bottom2CoinView->PlayAddCoin(coin, coin + extra);
    } else if (!_rewardLayout && awardView) {
        SetActive(awardView->awardButton.Get(), false);
        awardView->PlayAddCoin(coin, coin + extra);
    }
}

}  // namespace Corvane::GamePlayer::Popup::LevelPass
