#pragma once
// The base behaviour of a popup view: its lifecycle status and the hooks each step runs.
// A step out of order is logged ("Popup", "P2") and applied all the same; a hook that throws is
// logged and the lifecycle goes on.
#include "engine/behaviour.h"
#include "home/popup_stack/popup/view_status.h"

namespace Corvane::Home::Popup {

class LifeCircleView : public engine::Behaviour {
public:
    ViewStatus viewStatus = ViewStatus::Unknown;

    void CallLifeFunction(ViewStatus to);
    void CallFocusFunction(FocusStatus status);

    // Whether `to` may follow `from`.
    static bool IsAllowedStep(ViewStatus from, ViewStatus to);

protected:
    virtual void OnInit() {}
    virtual void WillAppear() {}
    virtual void DidAppear() {}
    virtual void WillDisappear() {}
    virtual void DidDisappear() {}
    virtual void OnFinish() {}
    virtual void OnWillGainFocus() {}
    virtual void OnDidGainFocus() {}
    virtual void OnWillLoseFocus() {}
    virtual void OnDidLoseFocus() {}
};

}  // namespace Corvane::Home::Popup
