#pragma once
// The booster bar below the tray: up to four booster buttons in the order of the client value
// "prop_coreplay_order", refreshed after every tap and booster use, with its entrance and exit.
// The extra-slot button of the same kind sits on the tray.
//
//   bottomView->Init(&service);   // once a level, from the play view
//   bottomView->UpdateView();     // after every tap and booster use
//
// Main thread only.
#include <map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "play/bars/i_bottom_view.h"
#include "play/bars/prop_view.h"
#include "ui_kit/animation/do_tween_animation.h"

namespace Corvane::GamePlayer::View::CorePlay::Bottom {

class BottomView : public engine::Behaviour, public IBottomView {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    using DoTweenAnimation = Infrastructure::Animation::DoTween::DoTweenAnimation;

    static constexpr const char* BottomViewPrefabPath =
        "Packages/art.addressable.image/Assets/Prefab/CorvanePlayer/Bottom/BottomView.prefab";
    static constexpr std::size_t MaxProps = 4;

    engine::Ref<DoTweenAnimation> showAnimation;
    engine::Ref<DoTweenAnimation> hideAnimation;
    // The buttons in bar order.
    std::vector<engine::Ref<Prop::PropView>> propViewList;

    // Sets up the first buttons with the boosters of "prop_coreplay_order"; buttons beyond it
    // stay as the view asset has them.
    void Init(GameViewService* service) override;
    void UpdateView() override;
    void AutoLayout(float offset) override;
    // The exit; the pre-level extra-slot booster's button goes with it.
    void PlayHideAnimation() override;
    engine::Transform* GetPropButton(AssetEnum propType) override;
    // The magnet's button; null when the bar has none.
    engine::Transform* GetMagnet();
    Prop::PropView* GetPropView(AssetEnum propType);
    std::vector<Prop::PropView*> GetPropViews() const;
    void ClickAutoTest();

private:
    std::map<AssetEnum, engine::Ref<Prop::PropView>> _propViews;
    GameViewService* _service = nullptr;
};

// Files the booster bar's components (the bar, its buttons and their parts) for view assets.
void RegisterBottomComponents();

}  // namespace Corvane::GamePlayer::View::CorePlay::Bottom
