/*
 * Shows dialogs through whichever service is in use and brings the chosen button's index back
 * through the main-thread queue. Dialogs picks the service: an installed one, else the window's
 * presenter, else a terminal service made on first need. The scripted service matches dialogs with
 * queued answers or holds them open, while the terminal one queues them for a worker thread that
 * prints, reads and parses. Both check the dialog before accepting it and hand their answers to
 * the same posting helper. Each shared structure has its own mutex, which is released before an
 * answer is posted.
 */
#include "engine/platform/dialogs.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "engine/main_thread.h"

namespace engine {
namespace {

// Buttons are counted from 0 here; only the terminal shows them from 1.
void CheckButton(const Dialog& dialog, int button) {
    if (button < 0 || button >= static_cast<int>(dialog.buttons.size()))
        throw std::out_of_range("dialog '" + dialog.title + "' has no button " + std::to_string(button));
}

// Answers always arrive through the main-thread queue, so a callback never runs inside the
// call that showed or answered its dialog.
void Post(DialogCallback onChosen, int button) {
    // Calling an empty std::function would throw, so a dialog shown without a callback simply has
    // its answer dropped.
    if (!onChosen) return;
    MainThread::Post([onChosen = std::move(onChosen), button] { onChosen(button); });
}

// Choosing for the player would answer for someone who never saw the dialog (a consent nobody
// gave), so it stays open and only the log tells.
void LeaveUnanswered(const Dialog& dialog, const char* why) {
    Debug::LogWarning("dialog '" + dialog.title + "' left unanswered: " + why);
}

}  // namespace

void ValidateDialog(const Dialog& dialog) {
    // This test comes first because with no buttons no default could be valid, and the caller
    // should hear the real reason.
    if (dialog.buttons.empty()) throw std::invalid_argument("dialog '" + dialog.title + "' has no button");
    if (dialog.defaultButton < 0 || dialog.defaultButton >= static_cast<int>(dialog.buttons.size()))
        throw std::out_of_range("dialog '" + dialog.title + "' has no default button " +
                                std::to_string(dialog.defaultButton));
}

namespace {

// Calls onText for the text between links and onLink for each whole link, in order.
template <typename OnText, typename OnLink>
void ScanLinks(const std::string& m, OnText onText, OnLink onLink) {
    // For `See <a href="u">terms </a>now` the tag opens at 4, the address is at 13, the label runs
    // from 16 to 21 and the closing tag starts at 22. The calls are onText("See "),
    // onLink({"terms", "u"}, true) and, from 26, onText("now").
    std::size_t pos = 0;
    while (pos < m.size()) {
        std::size_t open = m.find("<a href=\"", pos);
        if (open == std::string::npos) break;
        std::size_t hrefStart = open + 9;
        std::size_t hrefEnd = m.find('"', hrefStart);
        // Each search passes npos on to the next, so one test at the end catches a link broken at
        // any point. The scan then stops, and everything from pos on goes out as plain text.
        std::size_t tagEnd = hrefEnd == std::string::npos ? hrefEnd : m.find('>', hrefEnd);
        std::size_t close = tagEnd == std::string::npos ? tagEnd : m.find("</a>", tagEnd);
        if (close == std::string::npos) break;
        std::string label = m.substr(tagEnd + 1, close - tagEnd - 1);
        // Blanks at the label's end are cut, but the caller is told, so the gap before the next
        // word is not lost.
        const bool spaceAfter = !label.empty() && label.back() == ' ';
        while (!label.empty() && label.back() == ' ') label.pop_back();
        onText(m.substr(pos, open - pos));
        onLink(DialogLink{std::move(label), m.substr(hrefStart, hrefEnd - hrefStart)}, spaceAfter);
        pos = close + 4;
    }
    // This also runs when no text is left, so onText must accept an empty string.
    onText(m.substr(pos));
}

}  // namespace

std::string PlainMessage(const std::string& m) {
    std::string text;
    ScanLinks(
        m, [&](const std::string& part) { text += part; },
        [&](const DialogLink& link, bool spaceAfter) {
            // With label "terms", address "u" and a cut blank, this adds "terms (u) ", keeping the
            // blank after the bracket rather than inside the label.
            text += link.label + " (" + link.address + ")";
            if (spaceAfter) text += ' ';
        });
    return text;
}

std::vector<DialogLink> MessageLinks(const std::string& m) {
    std::vector<DialogLink> links;
    ScanLinks(
        m, [](const std::string&) {}, [&](DialogLink link, bool) { links.push_back(std::move(link)); });
    return links;
}

// --- scripted --------------------------------------------------------------------------------

void ScriptedDialogService::Show(const Dialog& dialog, DialogCallback onChosen) {
    ValidateDialog(dialog);
    int answer = -1;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is looked up, so Shown lists answered and open dialogs alike.
        shown_.push_back(dialog);
        if (answers_.empty()) {
            open_.push_back({dialog, std::move(onChosen)});
            return;
        }
        answer = answers_.front();
        answers_.pop_front();
    }
    // The queued number can only be checked now that its dialog is known. It has already been
    // taken from the queue, so a throw here does not leave it for the next dialog.
    CheckButton(dialog, answer);
    Deliver(dialog, std::move(onChosen), answer);
}

void ScriptedDialogService::QueueAnswer(int button) {
    std::lock_guard lock(mutex_);
    // This serves later calls to Show; dialogs already open still need Choose.
    answers_.push_back(button);
}

void ScriptedDialogService::Choose(int button) {
    Open open;
    {
        std::lock_guard lock(mutex_);
        if (open_.empty()) throw std::logic_error("no dialog is open");
        // Checked before the dialog is taken out, so after a throw it is still open and can be
        // answered again.
        CheckButton(open_.front().dialog, button);
        open = std::move(open_.front());
        open_.pop_front();
    }
    Deliver(open.dialog, std::move(open.onChosen), button);
}

std::vector<Dialog> ScriptedDialogService::Shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

std::size_t ScriptedDialogService::OpenCount() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}

void ScriptedDialogService::Deliver(const Dialog&, DialogCallback onChosen, int button) {
    Post(std::move(onChosen), button);
}

// --- terminal --------------------------------------------------------------------------------

struct TerminalDialogService::State {
    // The mutex guards queue and stop, and the starting of worker. inFd and out are set in the
    // constructor, before the thread exists, and do not change afterwards.
    int inFd;
    std::FILE* out;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<Dialog, DialogCallback>> queue;
    bool stop = false;
    std::thread worker;

    // One line from inFd without its newline; false at end of input or when stopping.
    bool ReadLine(std::string& line) {
        line.clear();
        while (true) {
            {
                std::lock_guard lock(mutex);
                if (stop) return false;
            }
            pollfd p{inFd, POLLIN, 0};
            int ready = ::poll(&p, 1, 100);  // wakes now and then to notice stop
            if (ready < 0 && errno != EINTR) return false;
            // A timeout or an interrupted poll goes back to the stop test, so shutdown waits about
            // a tenth of a second at most for an idle prompt.
            if (ready <= 0) continue;
            char c;
            // Reading a byte at a time leaves whatever follows the newline in the descriptor for
            // the next question.
            ssize_t n = ::read(inFd, &c, 1);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // At the end of input, a last line without a newline still counts as an answer; with
            // nothing typed, there is none.
            if (n <= 0) return !line.empty();
            if (c == '\n') return true;
            if (c != '\r') line += c;
        }
    }

    // The chosen button, or -1 when the input ended (or the service stops) before an answer.
    int Ask(const Dialog& dialog) {
        int count = static_cast<int>(dialog.buttons.size());
        while (true) {
            std::fprintf(out, "%s\nChoose 1-%d [%d]: ", Render(dialog).c_str(), count,
                         dialog.defaultButton + 1);
            std::fflush(out);
            std::string line;
            if (!ReadLine(line)) return -1;
            if (line.empty()) return dialog.defaultButton;
            int number = 0;
            auto r = std::from_chars(line.data(), line.data() + line.size(), number);
            // The whole line must be a number in range: with three buttons "3" gives index 2,
            // while "2x", "0", "4" and a number too big for int are refused and the dialog is
            // printed again.
            if (r.ec == std::errc() && r.ptr == line.data() + line.size() && number >= 1 && number <= count)
                return number - 1;
            std::fprintf(out, "'%s' is not one of the buttons.\n", line.c_str());
        }
    }

    void Run() {
        while (true) {
            std::pair<Dialog, DialogCallback> next;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before sleeping, so a dialog queued earlier is not
                // missed. Stop is looked at first, which drops dialogs still waiting at shutdown.
                wake.wait(lock, [&] { return stop || !queue.empty(); });
                if (stop) return;
                // Moved out so that the lock is free during the question, and Show can queue more
                // dialogs without waiting for the player.
                next = std::move(queue.front());
                queue.pop_front();
            }
            int button = Ask(next.first);
            {
                std::lock_guard lock(mutex);
                // Ask gives -1 both for ended input and for a stop; this test tells them apart, so
                // a shutdown is not logged as ended input.
                if (stop) return;  // shutting down mid-question: nobody waits for the answer
            }
            if (button < 0) {
                std::fputc('\n', out);
                LeaveUnanswered(next.first, "the terminal's input ended");
                continue;
            }
            Post(std::move(next.second), button);
        }
    }
};

TerminalDialogService::TerminalDialogService(int inFd, std::FILE* out) : state_(std::make_shared<State>()) {
    state_->inFd = inFd;
    state_->out = out;
}

TerminalDialogService::~TerminalDialogService() {
    {
        // Setting stop under the lock keeps the worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    state_->wake.notify_all();
    // The worker uses State through a raw pointer, so it must have finished before state_ is
    // released. A service that never asked has no thread to join.
    if (state_->worker.joinable()) state_->worker.join();
}

void TerminalDialogService::Show(const Dialog& dialog, DialogCallback onChosen) {
    ValidateDialog(dialog);
    if (!::isatty(state_->inFd)) {
        LeaveUnanswered(dialog, "no window and no terminal to ask on");
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.emplace_back(dialog, std::move(onChosen));
        // The thread starts with the first dialog that can be asked. Testing and starting under
        // the lock keeps two callers from both starting one.
        if (!state_->worker.joinable())
            state_->worker = std::thread([state = state_.get()] { state->Run(); });
    }
    state_->wake.notify_all();
}

std::string TerminalDialogService::Render(const Dialog& dialog) {
    const std::string text = PlainMessage(dialog.message);
    std::string out = "== " + dialog.title + " ==\n" + text + "\n";
    for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
        out += "  " + std::to_string(i + 1) + ") " + dialog.buttons[i] + "\n";
    // Ask adds its own line break after this text, so the last one is removed.
    out.pop_back();
    return out;
}

// --- the service in use ----------------------------------------------------------------------

namespace {
// The pointers stand in order of preference. The terminal service stays here once made, so it
// keeps its thread and queue while a presenter comes and goes.
struct Current {
    std::mutex mutex;
    std::shared_ptr<IDialogService> service;
    std::shared_ptr<IDialogService> windowPresenter;
    std::shared_ptr<IDialogService> terminal;
};
Current& Installed() {
    static Current c;
    return c;
}
}  // namespace

// The returned pointer shares ownership, so a service replaced on another thread lives until this
// caller is done with it.
std::shared_ptr<IDialogService> Dialogs::Service() {
    auto& c = Installed();
    std::lock_guard lock(c.mutex);
    if (c.service) return c.service;
    if (c.windowPresenter) return c.windowPresenter;
    if (!c.terminal) c.terminal = std::make_shared<TerminalDialogService>();
    return c.terminal;
}

void Dialogs::SetService(std::shared_ptr<IDialogService> service) {
    std::shared_ptr<IDialogService> old;
    {
        auto& c = Installed();
        std::lock_guard lock(c.mutex);
        // Dialogs still open in the replaced service are not handed to the new one.
        old = std::exchange(c.service, std::move(service));
    }
    // `old` goes here, outside the lock: a terminal service joins its thread.
}

void Dialogs::SetWindowPresenter(std::shared_ptr<IDialogService> presenter) {
    std::shared_ptr<IDialogService> old;
    {
        auto& c = Installed();
        std::lock_guard lock(c.mutex);
        old = std::exchange(c.windowPresenter, std::move(presenter));
    }
    // `old` goes here, outside the lock, like a replaced service.
}

void Dialogs::Show(const Dialog& dialog, DialogCallback onChosen) {
    // The lock inside Service is released before the dialog is shown, so a slow presenter does not
    // hold up other threads asking for the service.
    Service()->Show(dialog, std::move(onChosen));
}

namespace {
std::atomic<double>& Blocked() {
    static std::atomic<double> seconds{0};
    return seconds;
}
}  // namespace

double Dialogs::BlockedSeconds() {
    return Blocked().load();
}

void Dialogs::AddBlockedSeconds(double seconds) {
    // Written this way round so that NaN is refused along with zero and negative values; a single
    // NaN would spoil the total for good.
    if (!(seconds > 0)) return;
    double now = Blocked().load();
    // A failed exchange loads the current total into now, and the sum is formed again: adding 0.5
    // to 2.0 while another thread makes it 3.0 ends at 3.5, with neither amount lost.
    while (!Blocked().compare_exchange_weak(now, now + seconds)) {
    }
}

}  // namespace engine
