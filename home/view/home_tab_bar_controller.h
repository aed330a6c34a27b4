#pragma once
// The home page's tab bar as one of its sliding members: it leaves and comes back with the other
// bars, and each time the page shows again (after a level, after the story) the home tab is
// selected and its page scrolled back. Nothing happens without the tab bar (TabBarConfig).
// Main thread only.
#include "engine/ref.h"
#include "home/view/bar_slide.h"
#include "home/view/home_anim.h"
#include "ui_kit/scroll/ui_section_manager.h"

namespace Corvane::Home::View {

class HomeTabBarController final : public IHomeAnim {
public:
    static constexpr const char* HomePageTag = "home";
    static constexpr const char* ChangeReasonUnknown = "ChangeReasonUnknown";
    static constexpr float HiddenOffset = 10;

    // Below its shown place when hidden, in the bar's own units.
    float hiddenOffset = HiddenOffset;

    // The section bar of `uiSectionManager` becomes the sliding tab bar.
    void Init(UI::UiSectionManager* uiSectionManager);
    // The home tab, not animated, its page scrolled back, and the page view reported.
    void ResetUiSectionView();

    void HideAnimation(float duration, engine::tween::Ease ease, float delay) override;
    void ResetAnimation() override;
    void EndAnimation() override;
    void ShowAnimation(float duration, engine::tween::Ease ease) override;

    engine::GameObject* TabBar() const { return _teamTabBar.Get(); }

private:
    bool Active() const;

    engine::Ref<UI::UiSectionManager> sections_;
    engine::Ref<engine::GameObject> _teamTabBar;
    engine::Ref<UI::UiSectionViewScrollView> _uiSectionViewScrollView;
    BarSlide slide_;
};

}  // namespace Corvane::Home::View
