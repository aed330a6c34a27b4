/*
 * Runs the hook that belongs to each lifecycle step or focus change of a popup view. Lifecycle
 * steps are checked against a table of allowed moves and recorded in viewStatus; focus changes are
 * neither checked nor recorded. Both dispatchers catch whatever a hook throws, so the caller gets
 * no sign of the failure and goes on to its next step.
 */
#include "home/popup_stack/popup/life_circle_view.h"

#include <exception>
#include <string>

#include "core/log/log_manager.h"
#include "core/pattern/type_name.h"

namespace Corvane::Home::Popup {

namespace {

// Call it only from inside a catch block: elsewhere std::current_exception() is null and the log
// loses the cause.
void LogHookFailure(const LifeCircleView& view, std::string_view stepName) {
    Basic::Log::LogManager::LogFatal(
        core::ShortTypeName(typeid(view)) + " " + std::string(stepName) + " 函数执行异常",
        std::current_exception(), "Popup", "P2");
}

}  // namespace

// Two moves lead back, so one view can be used repeatedly: DidDisAppear to WillAppear shows it
// again, and OnFinish to OnInit starts it afresh. DidAppear to OnFinish is refused, because
// WillDisappear and DidDisAppear must come between.
bool LifeCircleView::IsAllowedStep(ViewStatus from, ViewStatus to) {
    switch (to) {
        case ViewStatus::OnInit:
            return from == ViewStatus::Unknown || from == ViewStatus::OnFinish;
        case ViewStatus::WillAppear:
            return from == ViewStatus::OnInit || from == ViewStatus::DidDisAppear;
        case ViewStatus::DidAppear:
            return from == ViewStatus::WillAppear;
        case ViewStatus::WillDisappear:
            return from == ViewStatus::DidAppear;
        case ViewStatus::DidDisAppear:
            return from == ViewStatus::WillDisappear;
        case ViewStatus::OnFinish:
            return from == ViewStatus::DidDisAppear;
        // Unknown ends up here and may follow any status but itself.
        default:
            return from != to;
    }
}

void LifeCircleView::CallLifeFunction(ViewStatus to) {
    const ViewStatus from = viewStatus;
    if (!IsAllowedStep(from, to))
        Basic::Log::LogManager::LogFatal("Popup 状态切换异常：" + core::ShortTypeName(typeid(*this)) + " " +
                                             std::string(ViewStatusName(from)) + " ==> " +
                                             std::string(ViewStatusName(to)),
                                         nullptr, "Popup", "P2");
    // Set before the hook runs, so a hook that reads viewStatus sees the step it is in. A hook
    // that throws does not undo it.
    viewStatus = to;
    try {
        switch (to) {
            case ViewStatus::OnInit:
                OnInit();
                break;
            case ViewStatus::WillAppear:
                WillAppear();
                break;
            case ViewStatus::DidAppear:
                DidAppear();
                break;
            case ViewStatus::WillDisappear:
                WillDisappear();
                break;
            case ViewStatus::DidDisAppear:
                DidDisappear();
                break;
            case ViewStatus::OnFinish:
                OnFinish();
                break;
            case ViewStatus::Unknown:
                break;
        }
    } catch (...) {
        LogHookFailure(*this, ViewStatusName(to));
    }
}

void LifeCircleView::CallFocusFunction(FocusStatus status) {
    try {
        switch (status) {
            case FocusStatus::WillGainFocus:
                OnWillGainFocus();
                break;
            case FocusStatus::DidGainFocus:
                OnDidGainFocus();
                break;
            case FocusStatus::WillLoseFocus:
                OnWillLoseFocus();
                break;
            case FocusStatus::DidLoseFocus:
                OnDidLoseFocus();
                break;
            case FocusStatus::Unknown:
                break;
        }
    } catch (...) {
        LogHookFailure(*this, FocusStatusName(status));
    }
}

}  // namespace Corvane::Home::Popup
