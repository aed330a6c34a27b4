// The stand-in popup stack (see popup_manager.h).
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/component.h"
#include "home/popup/i_popup.h"
#include "home/popup/popup_manager.h"

namespace Corvane::Home::Popup {

void PopupManager::Show(IPopup& view, Logic::Object param, std::function<void()> closeAction) {
    auto* component = dynamic_cast<engine::Component*>(&view);
    if (!component) throw std::invalid_argument("PopupManager::Show: the popup is not a component of a view");
    stack_.push_back(
        {engine::Ref<engine::Component>(component), &view, std::move(param), std::move(closeAction)});
}

void PopupManager::Pop(IPopup& popup) {
    auto last = std::find_if(stack_.rbegin(), stack_.rend(),
                             [&popup](const Entry& e) { return e.component && e.popup == &popup; });
    if (last != stack_.rend()) stack_.erase(std::next(last).base());
}

std::vector<IPopup*> PopupManager::Stack() const {
    std::vector<IPopup*> out;
    for (const Entry& e : stack_)
        if (e.component) out.push_back(e.popup);
    return out;
}

}  // namespace Corvane::Home::Popup
