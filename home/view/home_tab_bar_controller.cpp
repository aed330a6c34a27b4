/*
 * Moves the section bar of a section manager along one slide, where 0 is the shown place and
 * -hiddenOffset the hidden one. Init comes first: it finds the bar and the scroll view and lets
 * the slide remember the bar's place. Until a bar is found, or outside tab bar mode, the other
 * calls return without moving anything.
 */
#include "home/view/home_tab_bar_controller.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "home/popup_stack/tab_bar_config.h"
#include "home/tab_bar/tab_manage_script.h"
#include "ui_kit/scroll/ui_section_bar.h"
#include "ui_kit/scroll/ui_section_view.h"

namespace Corvane::Home::View {

void HomeTabBarController::Init(UI::UiSectionManager* uiSectionManager) {
    sections_ = uiSectionManager;
    if (!uiSectionManager) return;
    _uiSectionViewScrollView =
        uiSectionManager->GetGameObject()->GetComponentInChildren<UI::UiSectionViewScrollView>(true);
    // A bar already set on the manager wins; the search through its children is the fallback.
    auto* bar = uiSectionManager->_uiSectionBar
                    ? uiSectionManager->_uiSectionBar
                    : uiSectionManager->GetGameObject()->GetComponentInChildren<UI::UiSectionBar>(true);
    _teamTabBar = bar ? bar->GetGameObject() : nullptr;
    if (_teamTabBar) slide_.Remember(dynamic_cast<engine::ui::RectTransform*>(_teamTabBar->GetTransform()));
}

bool HomeTabBarController::Active() const {
    return TabBarConfig::IsTabBar() && _teamTabBar;
}

void HomeTabBarController::ResetUiSectionView() {
    if (!Active() || !_uiSectionViewScrollView || !sections_) return;
    if (auto* view = sections_->_sectionView) view->ResetScrollPosition();
    // Selected before the report below, because the report takes the index that is current after
    // the change.
    sections_->SetSelectPageTag(HomePageTag, false, ChangeReasonUnknown);
    if (auto* script = sections_->GetComponent<TabBar::TabManageScript>())
        script->ReportPageView(sections_->CurrentSelectedIndex());
}

void HomeTabBarController::HideAnimation(float duration, engine::tween::Ease ease, float delay) {
    if (Active()) slide_.SlideTo(-hiddenOffset, duration, ease, delay);
}

void HomeTabBarController::ResetAnimation() {
    if (Active()) slide_.PutAt(0);
}

void HomeTabBarController::EndAnimation() {
    if (Active()) slide_.PutAt(-hiddenOffset);
}

void HomeTabBarController::ShowAnimation(float duration, engine::tween::Ease ease) {
    if (Active()) slide_.SlideTo(0, duration, ease);
}

}  // namespace Corvane::Home::View
