#include "home/popups/life_clock.h"

#include <utility>

namespace Corvane::Home::Popup {

namespace {

LifeClockHooks& Hooks() {
    // Not destroyed at exit: a popup may still unlisten while the process ends.
    static auto* hooks = new LifeClockHooks();
    return *hooks;
}

}  // namespace

void LifeClock::Install(LifeClockHooks hooks) {
    Hooks() = std::move(hooks);
}

std::string LifeClock::ShowString() {
    return Hooks().showString ? Hooks().showString() : std::string();
}

void LifeClock::Listen(const core::Delegate<void()>& listener) {
    if (Hooks().listen) Hooks().listen(listener);
}

void LifeClock::Unlisten(const core::Delegate<void()>& listener) {
    if (Hooks().unlisten) Hooks().unlisten(listener);
}

void LifeClock::SyncServer() {
    if (Hooks().syncServer) Hooks().syncServer();
}

}  // namespace Corvane::Home::Popup
