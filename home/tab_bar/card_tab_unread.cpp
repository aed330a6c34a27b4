/*
 * Keeps the tab's marks in step with the unread controller, through one observer and a full redraw
 * on each change.
 */
#include "home/tab_bar/card_tab_unread.h"

#include "cards/card_unread_controller.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Corvane::Card {

void CardTabUnread::Init() {
    if (!observing_) {
        observing_ = true;
        // The observer captures a Ref and tests it, so a notification after this component is gone
        // does nothing.
        engine::Ref<CardTabUnread> self = this;
        Cards::ICardUnreadController::Instance().AddObserver([self] {
            if (self) self.Get()->UpdateUnread();
        });
    }
    UpdateUnread();
}

void CardTabUnread::UpdateUnread() {
    auto* mark = GetGameObject()->GetComponent<UI::UiSectionButtonMark>();
    if (!mark) {
        auto* button = GetGameObject()->GetComponent<UI::UiSectionButton>();
        mark = button ? button->buttonMark : nullptr;
    }
    if (!mark) return;
    // Hiding first clears old marks when nothing is unread.
    mark->HideAll();
    if (!Cards::ICardUnreadController::Instance().IsTabUnread()) return;
    mark->ShowSelectedRedPoint(UnreadText);
    mark->ShowUnselectRedPoint(UnreadText);
}

}  // namespace Corvane::Card
