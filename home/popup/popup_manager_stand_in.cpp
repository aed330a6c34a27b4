// The stand-in popup stack (see popup_manager.h).
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/component.h"
#include "engine/log.h"
#include "home/popup/i_popup.h"
#include "home/popup/popup_manager.h"

namespace Corvane::Home::Popup {

// The popup must also be an engine component, because the entry pairs a component reference with
// the raw popup pointer, and Pop() and Stack() test that reference before they use the pointer.
// The check comes first, so a throw leaves the stack unchanged.
void PopupManager::Show(IPopup& view, Logic::Object param, std::function<void()> closeAction) {
    auto* component = dynamic_cast<engine::Component*>(&view);
    if (!component) throw std::invalid_argument("PopupManager::Show: the popup is not a component of a view");
    stack_.push_back(
        {engine::Ref<engine::Component>(component), &view, std::move(param), std::move(closeAction)});
    // Told after the push, so a listener that reads Stack() already finds the popup there.
    Tell(pushedListeners_, view);
}

// The search runs from the top, so a popup shown twice loses its upper entry first. With no live
// entry for it, no listener is called.
void PopupManager::Pop(IPopup& popup) {
    auto last = std::find_if(stack_.rbegin(), stack_.rend(),
                             [&popup](const Entry& e) { return e.component && e.popup == &popup; });
    if (last == stack_.rend()) return;
    Tell(willPopListeners_, popup);
    // A listener may have changed the stack.
    last = std::find_if(stack_.rbegin(), stack_.rend(),
                        [&popup](const Entry& e) { return e.component && e.popup == &popup; });
    // A reverse iterator's base() is one place further on, hence the std::next. With A, B, C on
    // the stack and last at B, last.base() is C and std::next(last).base() is B.
    if (last != stack_.rend()) stack_.erase(std::next(last).base());
}

void PopupManager::AddPopupBeenPushedListener(PopupListener listener) {
    if (listener) pushedListeners_.push_back(std::move(listener));
}

// Takes out the first match only; adding does not check for duplicates, so a listener added twice
// must be removed twice.
void PopupManager::RemovePopupBeenPushedListener(const PopupListener& listener) {
    auto found = std::find(pushedListeners_.begin(), pushedListeners_.end(), listener);
    if (found != pushedListeners_.end()) pushedListeners_.erase(found);
}

void PopupManager::AddPopupWillBePopListener(PopupListener listener) {
    if (listener) willPopListeners_.push_back(std::move(listener));
}

void PopupManager::RemovePopupWillBePopListener(const PopupListener& listener) {
    auto found = std::find(willPopListeners_.begin(), willPopListeners_.end(), listener);
    if (found != willPopListeners_.end()) willPopListeners_.erase(found);
}

void PopupManager::Tell(const std::vector<PopupListener>& listeners, IPopup& popup) {
    // The copy lets a listener add or remove listeners during the round. One removed meanwhile is
    // still called this time, and one added waits for the next round.
    const std::vector<PopupListener> now = listeners;
    for (const PopupListener& listener : now) {
        try {
            listener(popup);
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), "PopupManager listener");
        }
    }
}

// Listed from bottom to top.
std::vector<IPopup*> PopupManager::Stack() const {
    std::vector<IPopup*> out;
    for (const Entry& e : stack_)
        if (e.component) out.push_back(e.popup);
    return out;
}

}  // namespace Corvane::Home::Popup
