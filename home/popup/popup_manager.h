#pragma once
// The popup stack. This is the stand-in until the popup system is built: it keeps a plain stack
// of the popups shown and pops them again; it has no popup parent, pool or show animation.
//
//   PopupManager::Instance().Show(*popup);
//   PopupManager::Instance().Pop(*popup);
//
// Main thread only.
#include <functional>
#include <vector>

#include "core/delegate.h"
#include "core/logic/object.h"
#include "core/pattern/singleton.h"
#include "engine/ref.h"

namespace engine {
class Component;
}

namespace Corvane::Home::Popup {

class IPopup;

class PopupManager : public QxLib::Basic::Pattern::Singleton<PopupManager> {
public:
    using PopupListener = core::Delegate<void(IPopup& popup)>;

    PopupManager() = default;

    // Called after any popup was pushed, and before any popup is popped, in the order added.
    // A listener that throws is logged and the others still run.
    void AddPopupBeenPushedListener(PopupListener listener);
    void RemovePopupBeenPushedListener(const PopupListener& listener);
    void AddPopupWillBePopListener(PopupListener listener);
    void RemovePopupWillBePopListener(const PopupListener& listener);

    // Pushes an already made popup (a component deriving from IPopup) on the stack; a popup that
    // is no component is refused with std::invalid_argument.
    void Show(IPopup& view, Logic::Object param = {}, std::function<void()> closeAction = {});
    // Removes the last occurrence of the popup from the stack; nothing when it is not on it.
    void Pop(IPopup& popup);

    // The popups on the stack whose objects still exist, bottom first.
    std::vector<IPopup*> Stack() const;

private:
    struct Entry {
        engine::Ref<engine::Component> component;
        IPopup* popup = nullptr;
        Logic::Object param;
        std::function<void()> closeAction;
    };
    static void Tell(const std::vector<PopupListener>& listeners, IPopup& popup);

    std::vector<Entry> stack_;
    std::vector<PopupListener> pushedListeners_;
    std::vector<PopupListener> willPopListeners_;
};

}  // namespace Corvane::Home::Popup
