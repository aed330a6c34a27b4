#pragma once
// The home page's top bar: the heart, the coin and star counters and their fly-ins. The home
// view initialises it once (InitView), tells it when its page-show flow begins and ends, slides
// it with the other bars, and asks it for the coin and star fly-ins of the rewards it claims.
//
//   topView->InitView();
//   topView->OnFlowBegin();
//   topView->DoCoinOldClaimedAnimation(50, next);   // the counters count up as the coins land
//   topView->OnFlowFinish();                        // skips what still flies
//
// While enabled it answers the events "ChangeTopSortingGroup" (a GenericEventParam<std::string,
// int> of sorting layer and order: the bar leaves its parent, keeping its place) and
// "ResetTopSortingGroup" (back under defaultParent, layer "Default", order 101). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "core/event_bus/event_param.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tween/ease.h"
#include "engine/ui/tween/tween.h"
#include "home/view/coin_fly_in.h"
#include "home/view/home_anim.h"
#include "home/view/home_top_bar.h"
#include "home/view/life_view.h"
#include "home/view/star_fly_in.h"

namespace Corvane::Home::View::Top {

class TopView : public engine::Behaviour, public IHomeTopBar, public IHomeFlowObserver {
public:
    static constexpr const char* ChangeTopSortingGroupEvent = "ChangeTopSortingGroup";
    static constexpr const char* ResetTopSortingGroupEvent = "ResetTopSortingGroup";
    static constexpr std::int32_t DefaultSortingOrder = 101;

    engine::Ref<CoinView> coinView;
    engine::Ref<ArtCoinView> artCoinView;
    engine::Ref<StarView> starView;
    engine::Ref<ArtStarView> artStarView;
    engine::Ref<LifeView> lifeView;
    bool openSafeOffset = false;
    engine::Ref<engine::ui::Canvas> sortingGroup;
    engine::Ref<engine::GameObject> defaultParent;

    void InitView() override;
    void ShowAnimation(float time, engine::tween::Ease ease) override;
    void HideAnimation(float time, engine::tween::Ease ease, float delay) override;
    void ResetAnimation() override;
    void EndAnimation() override;

    // The flow holds the counters while it runs; at its end they show the balance again.
    void OnFlowBegin() override;
    void OnFlowFinish() override;

    void OnLifeButtonClick();
    void OnCoinButtonClick() {}
    void OnStarButtonClick() {}

    void DoCoinOldClaimedAnimation(std::int32_t coins, std::function<void()> cb) override;
    void DoCoinNewClaimedAnimation(std::int32_t coins, std::function<void()> cb);
    void DoStarOldFlyAnimation(std::int32_t stars, std::function<void()> cb) override;
    void DoStarNewFlyAnimation(std::int32_t stars, std::function<void()> cb) override;
    // "homepage_fly_star_animation_type" 2: the art star fly-in, else the classic one.
    static bool IsNewHomepageFlyStarAnimation();

    void SetSortingGroup(const std::string& layer, std::int32_t order);
    void ResetSortingGroup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AutoLayout();
    void InitStarView();
    void InitCoinView();
    void MoveY(float y, float time, engine::tween::Ease ease, float delay);
    void StopTweens();
    void OnChangeSorting(Basic::EventBus::EventParam* param);
    void OnResetSorting(Basic::EventBus::EventParam* param);
    void ForEachCounter(const std::function<void(HomeAssetTextView&)>& action);

    engine::Vector3 _transLocalPos{};
    engine::tween::TweenPtr tween_;
};

}  // namespace Corvane::Home::View::Top
