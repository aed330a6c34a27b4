#pragma once
// Engine dialogs as message boxes of the game's window. The window backend makes one presenter
// per window and registers it with Dialogs while the window is open. A box blocks the thread that
// shows it, so dialogs wait in a queue and the backend shows the oldest one after a frame is on
// screen (ShowPending); the answer reaches its callback through the main-thread queue, in a later
// frame. The message's links become buttons after the dialog's own, each opening its page through
// the url opener and showing the box again. A box closed without a button leaves its dialog unanswered; when
// no box can be shown the dialog goes to the fallback service (the terminal).
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/platform/dialogs.h"

namespace engine {

class WindowDialogPresenter final : public IDialogService {
public:
    // Shows one box and returns the chosen button, or -1 when it was closed without one; throws
    // std::runtime_error when no box can be shown.
    using ShowBox = std::function<int(const Dialog&)>;

    WindowDialogPresenter(ShowBox showBox, std::shared_ptr<IDialogService> fallback);

    // Queues the dialog for the next ShowPending. Any thread.
    void Show(const Dialog& dialog, DialogCallback onChosen) override;

    // Shows the oldest waiting dialog, if any. On the thread that owns the window.
    void ShowPending();
    std::size_t PendingCount() const;

private:
    ShowBox showBox_;
    std::shared_ptr<IDialogService> fallback_;
    mutable std::mutex mutex_;
    std::deque<std::pair<Dialog, DialogCallback>> pending_;
};

}  // namespace engine
