#pragma once
// The life manager as the out-of-lives popups see it: its countdown text, its refresh notices
// (every second of the countdown and on every life change) and its resynchronisation. The home
// view, which owns the manager, installs the hooks at start-up; until then the text is empty and
// nothing is notified. Main thread only.
#include <functional>
#include <string>

#include "core/delegate.h"

namespace Corvane::Home::Popup {

struct LifeClockHooks {
    std::function<std::string()> showString;
    std::function<void(const core::Delegate<void()>&)> listen;
    std::function<void(const core::Delegate<void()>&)> unlisten;
    std::function<void()> syncServer;
};

class LifeClock {
public:
    LifeClock() = delete;

    // Empty hooks put the silent defaults back.
    static void Install(LifeClockHooks hooks);
    static std::string ShowString();
    static void Listen(const core::Delegate<void()>& listener);
    static void Unlisten(const core::Delegate<void()>& listener);
    static void SyncServer();
};

}  // namespace Corvane::Home::Popup
