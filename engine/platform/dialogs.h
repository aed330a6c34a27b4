#pragma once
// Native-style dialogs: a title, a text and buttons; the player's choice comes back by callback
// on the main thread, in a later frame (never inside the call that shows or answers).
//
//   engine::Dialogs::Show({"Privacy Policy Updates", text, {"CONTINUE"}, 0},
//                         [](int button) { ... });
//
// While a window is open the window backend shows dialogs in it (its presenter); otherwise the
// app asks on its terminal (TerminalDialogService). A dialog nobody can be asked stays
// unanswered: no answer is ever made up for the player. Tests install a ScriptedDialogService
// and answer by hand or from a queue of answers.
#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct Dialog {
    std::string title;
    // May hold links written <a href="address">text</a>.
    std::string message;
    std::vector<std::string> buttons;
    // The button that Return (on a terminal, an empty line) chooses.
    int defaultButton = 0;
};

// Throws std::invalid_argument for a dialog without buttons and std::out_of_range for a default
// button it does not have.
void ValidateDialog(const Dialog& dialog);

// The message as plain text: links become "text (address)"; any other markup is left as it is.
std::string PlainMessage(const std::string& message);

struct DialogLink {
    std::string label;
    std::string address;
};
// The message's links in the order they stand.
std::vector<DialogLink> MessageLinks(const std::string& message);

using DialogCallback = std::function<void(int button)>;

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Shows `dialog`; `onChosen` gets the index of the chosen button on the main thread.
    virtual void Show(const Dialog& dialog, DialogCallback onChosen) = 0;
};

// Answers from a script: queued answers go to the next dialogs shown, in order; a dialog shown
// with no queued answer stays open until Choose.
class ScriptedDialogService : public IDialogService {
public:
    void Show(const Dialog& dialog, DialogCallback onChosen) override;

    void QueueAnswer(int button);
    // Answers the oldest open dialog; std::logic_error when none is open, std::out_of_range
    // when it has no such button.
    void Choose(int button);

    std::vector<Dialog> Shown() const;  // every dialog shown, oldest first
    std::size_t OpenCount() const;

private:
    struct Open {
        Dialog dialog;
        DialogCallback onChosen;
    };
    static void Deliver(const Dialog& dialog, DialogCallback onChosen, int button);

    mutable std::mutex mutex_;
    std::vector<Dialog> shown_;
    std::deque<Open> open_;
    std::deque<int> answers_;
};

// Asks on a terminal: prints the dialog to `out` and reads the button's number from `inFd`, on
// a thread of its own, one dialog at a time. When `inFd` is not a terminal, or its input ends
// before an answer, the dialog is logged and stays unanswered.
class TerminalDialogService : public IDialogService {
public:
    explicit TerminalDialogService(int inFd = 0, std::FILE* out = stderr);
    ~TerminalDialogService() override;

    void Show(const Dialog& dialog, DialogCallback onChosen) override;

    // The text printed for `dialog` (links shown as "text (address)").
    static std::string Render(const Dialog& dialog);

private:
    struct State;
    std::shared_ptr<State> state_;
};

class Dialogs {
public:
    // The service in use: the one SetService installed, else the window's presenter while a
    // window is open, else a TerminalDialogService on stdin.
    static std::shared_ptr<IDialogService> Service();
    // Null brings back the default.
    static void SetService(std::shared_ptr<IDialogService> service);
    // The window backend registers its presenter while its window is open; null removes it.
    static void SetWindowPresenter(std::shared_ptr<IDialogService> presenter);
    static void Show(const Dialog& dialog, DialogCallback onChosen);

    // Real seconds the game has spent inside dialog boxes that block its thread. A clock that
    // must not run while the player reads a dialog (the launch's module time limit) leaves them out.
    static double BlockedSeconds();
    // A presenter whose box held the thread for `seconds` says so here.
    static void AddBlockedSeconds(double seconds);
};

}  // namespace engine
