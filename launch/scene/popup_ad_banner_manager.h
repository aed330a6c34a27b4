#pragma once
// Keeps the banner ad hidden on the play screen while a popup that asks for it is open: the
// first such popup hides the banner and, when it closes, brings it back if it says so. The UI
// launch module starts it right after the popup manager; it listens to the popup stack.
//
//   PopupAdBannerManager::Instance().Init();
//
// Main thread only.
#include "core/pattern/singleton.h"
#include "home/popup_stack/popup/i_popup.h"

namespace Corvane::Launch {

class PopupAdBannerManager : public QxLib::Basic::Pattern::Singleton<PopupAdBannerManager> {
public:
    // Listens to the popup stack; a second call changes nothing.
    void Init();
    void PopUpBeenPushed(Home::Popup::IPopup& popup);
    void PopupWillBePop(Home::Popup::IPopup& popup);
    // The popup keeping the banner hidden, or null.
    const Home::Popup::IPopup* Current() const { return _curHideBannerInPopup; }

private:
    Home::Popup::IPopup* _curHideBannerInPopup = nullptr;
    bool _started = false;
};

}  // namespace Corvane::Launch
