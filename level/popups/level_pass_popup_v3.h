#pragma once
// The popup that ends a won level: the level's stars, a mat coloured by level type, the coins of
// the win with, when configured, an offer to multiply them by a rewarded ad, an optional
// celebration before the result, the rate prompt at chosen levels and a home button. Never
// reused, and it stays shown under a popup opened above it.
//
//   OpenLevelPassPopup(param, [param] { param->IsClickedContinue ? ... : ... });
//
// The extra coins of a watched ad are not paid here: they wait as a pending bonus that the home
// screen claims. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "activities/balloon_rise/balloon_rise_level_view.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/popup_base.h"
#include "level/popups/celebrate_change_helper.h"
#include "level/popups/level_pass_views.h"
#include "level/session/level_end_popups.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Corvane::GamePlayer::Popup::LevelPass {

using Home::Level::PopupLevelPassParam;

// The popup side of LevelPassPopupHelp: pushes the pass popup and then clears the failure mark
// (the popup has read it while opening).
void OpenLevelPassPopup(std::shared_ptr<PopupLevelPassParam> param, std::function<void()> onClose);

class LevelPassPopupV3 : public Home::Popup::PopupBaseV2<PopupLevelPassParam> {
public:
    using AnimationScriptGroup = View::AnimationScriptGroup;

    static constexpr const char* RewardMoreLevelCoin = "reward_more_level_coin";
    static constexpr const char* InterstitialLevelPass = "interstitial_level_pass";
    static constexpr std::int32_t TipTextId = 104001;
    static constexpr const char* TipText = "Tap to Continue";
    static constexpr std::int32_t HomeTextId = 100127;
    static constexpr const char* HomeText = "Home";
    static constexpr float BuyGuardSeconds = 0.5f;

    engine::Ref<AnimationScriptGroup> wellDone1Asg;
    engine::Ref<AnimationScriptGroup> wellDone4Asg;
    engine::Ref<AnimationScriptGroup> wellDone5Asg;
    engine::Ref<AnimationScriptGroup> wellDone6Asg;
    engine::Ref<View::LevelPassPopupV3OnlyCoinView> coinView;
    engine::Ref<View::LevelPassPopupV3AwardCoinView> awardView;
    engine::Ref<View::LevelPassPopupV3Bottom2CoinView> bottom2CoinView;
    engine::Ref<View::LevelPassPopupV3MatView> matView;
    engine::Ref<engine::GameObject> congratulateGo;
    engine::Ref<engine::GameObject> completeGo;
    engine::Ref<engine::GameObject> homeButton;
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<engine::GameObject> bottom1Go;
    engine::Ref<engine::GameObject> bottom2Go;
    // The three reward-layout home buttons: common buttons with a label.
    engine::Ref<engine::GameObject> bottom2HomeButton2;
    engine::Ref<engine::GameObject> bottom2HomeButton11;
    engine::Ref<engine::GameObject> bottom2HomeButton21;
    engine::Ref<engine::GameObject> bottom2AwardButton;
    engine::Ref<engine::ui::Text> tipText;
    engine::Ref<View::LevelPassStarsGroup> starGroup;
    engine::Ref<View::CelebrateChangeHelper> celebrateChangeHelper;

    bool CanBeAutoDeactive() override { return false; }
    bool CanBeReusable() override { return false; }

    void OnClickSkipBtn();
    void HomeButtonPressed();
    void MultipleCoinButtonPressed();
    View::CelebrateTarget* CelebrateTarget();

    // The closing group chosen at initialisation.
    AnimationScriptGroup* WellDoneAsg() const { return _wellDoneAsg.Get(); }
    bool IsRewardLayout() const { return _rewardLayout; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;

private:
    void ChooseBottomLayout();
    void OnCongratulateAnimationCompleted();
    void OnAppearAnimationCompleted();
    void OnRewarded();
    static bool RatePromptDue();
    static engine::Routine ShowSkipButton(engine::Ref<LevelPassPopupV3> self, bool isFirst);
    static engine::Routine ShowHomeButton(engine::Ref<LevelPassPopupV3> self);

    bool _isClickedBuy = false;
    bool _rewardLayout = false;
    engine::Ref<AnimationScriptGroup> _wellDoneAsg;
    std::int32_t _levelType = 0;
    std::unique_ptr<Activity::BalloonRise::BalloonRiseLevelView> balloonRiseView;

public:
    Activity::BalloonRise::BalloonRiseLevelView* BalloonRiseView() const { return balloonRiseView.get(); }
};

}  // namespace Corvane::GamePlayer::Popup::LevelPass
