#include "engine/ui/window/window_dialogs.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/platform/url_opener.h"
#include "engine/time.h"

namespace engine {

WindowDialogPresenter::WindowDialogPresenter(ShowBox showBox, std::shared_ptr<IDialogService> fallback)
    : showBox_(std::move(showBox)), fallback_(std::move(fallback)) {}

void WindowDialogPresenter::Show(const Dialog& dialog, DialogCallback onChosen) {
    ValidateDialog(dialog);
    std::lock_guard lock(mutex_);
    pending_.emplace_back(dialog, std::move(onChosen));
}

void WindowDialogPresenter::ShowPending() {
    std::pair<Dialog, DialogCallback> next;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        next = std::move(pending_.front());
        pending_.pop_front();
    }
    // A message box cannot hold a link, so each link is a button of its own after the dialog's
    // buttons: it opens the page and the box comes back until one of the dialog's buttons.
    Dialog box = next.first;
    const std::vector<DialogLink> links = MessageLinks(box.message);
    for (const auto& link : links) box.buttons.push_back(link.label);
    const int own = static_cast<int>(next.first.buttons.size());
    int button = -1;
    // The box holds this thread until the player answers; that time is the player's, not the game's.
    const double shownAt = Time::RealtimeSinceStartup();
    struct CountBlocked {
        double shownAt;
        ~CountBlocked() { Dialogs::AddBlockedSeconds(Time::RealtimeSinceStartup() - shownAt); }
    } countBlocked{shownAt};
    try {
        while (true) {
            button = showBox_(box);
            if (button < own || button >= static_cast<int>(box.buttons.size())) break;
            const DialogLink& link = links[static_cast<std::size_t>(button - own)];
            if (!UrlOpener::Open(link.address)) Debug::LogWarning("dialog link not opened: " + link.address);
        }
    } catch (const std::exception& e) {
        Debug::LogError("dialog '" + next.first.title + "' cannot be shown in the window (" + e.what() +
                        "), asking elsewhere");
        if (fallback_) fallback_->Show(next.first, std::move(next.second));
        return;
    }
    if (button < 0 || button >= static_cast<int>(next.first.buttons.size())) {
        // No other way out than a button: closing the box is no answer.
        Debug::LogWarning("dialog '" + next.first.title + "' closed without an answer");
        return;
    }
    if (next.second) MainThread::Post([onChosen = std::move(next.second), button] { onChosen(button); });
}

std::size_t WindowDialogPresenter::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
