/*
 * Turns a shared flag on and off from a button and tints an image to match. The flags live in
 * GamePlayerViewHelper, not in the views, so the start colour shows the current setting.
 */
#include "play/effects/option_toggle_view.h"

#include "play/view/game_player_view_helper.h"

namespace Corvane::GamePlayer::View::CorePlay::Prop {

void OptionToggleView::Start() {
    if (auto* b = button.Get()) {
        engine::Ref<OptionToggleView> self = this;
        _clickToken = b->onClick.Add([self] {
            if (self) self->Clicked();
        });
    }
    SetButtonStatus(Flag());
}

void OptionToggleView::OnDestroy() {
    // A zero token means no handler was registered, so there is nothing to remove.
    if (auto* b = button.Get(); b && _clickToken) b->onClick.Remove(_clickToken);
    _clickToken = 0;
}

void OptionToggleView::SetButtonStatus(bool isSelected) {
    if (auto* i = image.Get()) i->SetColor(isSelected ? brightColor : darkColor);
}

void OptionToggleView::Clicked() {
    // A reference, so the flip below changes the shared flag itself.
    bool& flag = Flag();
    flag = !flag;
    SetButtonStatus(flag);
}

bool& SpringView::Flag() const {
    return GamePlayerViewHelper::IsOpenSpring;
}

bool& TongsView::Flag() const {
    return GamePlayerViewHelper::IsOpenTongs;
}

}  // namespace Corvane::GamePlayer::View::CorePlay::Prop
