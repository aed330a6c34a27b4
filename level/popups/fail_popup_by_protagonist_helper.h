#pragma once
// The failed popup's variant in which the story's protagonist reacts to the loss, in use when
// the client value "failed_ui_type" is 2 (read once per process). It opens its view, adds the
// Rerired Edor event's banner when asked, reports its show and clicks and hands the choice to
// its close action: true for try again, false for close. The quit and out-of-space popups may
// open it before the level is failed; the level session then only installs the close action.
//
//   FailPopupByProtagonistHelper::OpenFailedPopup("quit", needBanner, [](bool again) { ... });
//
// A view that cannot open is logged and the popup ends at once as a close, so the level still
// ends and a later opening works. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"

namespace Corvane::GamePlayer::Service {

class LevelFailedByLeadPopupPrefab;

class FailPopupByProtagonistHelper {
public:
    using CloseAction = std::function<void(bool tryAgain)>;
    using Action = std::function<void()>;

    static constexpr const char* SourceQuit = "quit";
    static constexpr const char* SourceNoMoreSpace = "no_more_space";
    static constexpr const char* ViewAddress = "Packages/art.lead.ui/Assets/Art/LevelFailedByLeadPopup.view";
    static constexpr int ClickTryAgain = 1;
    static constexpr int ClickClose = 2;

    FailPopupByProtagonistHelper() = delete;

    // True after a try again while the player had a life; the level start clears it.
    static bool& IsClickedTryAgain();

    static bool CheckOpenFailByProtagonist() { return UsingChange(); }
    static bool UsingChange();
    static void UsingChange(bool value);
    static bool IsOpened();
    // The pre-game booster popup is offered after a loss (then no banner goes on this popup).
    static bool PreGameSwitch();

    static void OpenFailedPopup(const std::string& source, bool needBanner, CloseAction closeAction);
    static void SetCloseAction(CloseAction action);
    static void SetOpenFinishAction(Action action);

    static void ReportESPopupShow();
    static void ReportESPopupClick(int clickType);

    // The open view, or null.
    static LevelFailedByLeadPopupPrefab* View();

    // Registers the view class of its view asset.
    static void RegisterView();
    // Forgets the cached "failed_ui_type" and the popup's state.
    static void ResetForTests();

private:
    static engine::Routine OpenPopup(bool needBanner);
};

}  // namespace Corvane::GamePlayer::Service
