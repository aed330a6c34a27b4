/*
 * Holds the process-wide foreground, focus and quit state and tells listeners, flushes and the
 * running engine when it changes. A change is compared and stored under the lock, together with a
 * copy of the matching listeners; these then run without the lock, and the engine call comes last,
 * on the main thread. Moves raised in signal handlers wait in atomics until DispatchPending feeds
 * them into that same path.
 */
#include "engine/lifecycle.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/main_thread.h"

namespace engine {
namespace {

enum class Kind { ToForeground, ToBackground, Focus, Quit };

// Only the callback that belongs to `kind` is filled in; Snapshot picks by kind, so the empty ones
// are not called.
struct Listener {
    Lifecycle::Token token;
    Kind kind;
    Lifecycle::MoveListener move;     // ToForeground, ToBackground
    std::function<void(bool)> focus;  // Focus
    std::function<void()> quit;       // Quit
};

// The mutex guards all the other fields. It is not recursive, so no callback may run while it is
// held.
struct State {
    std::mutex mutex;
    bool foreground = true;
    bool focused = true;
    bool quitting = false;
    std::vector<Listener> listeners;
    Lifecycle::Token lastToken = 0;
    std::vector<std::function<void()>> flushes;
};

// Made on first use, so static initialisers elsewhere can register listeners or flushes in any
// order.
State& Shared() {
    static State s;
    return s;
}

// Written from signal handlers, so plain lock-free atomics: 0 nothing pending.
// Pause (1) and resume (2): the last two different moves raised, the older in the low two bits,
// so a stop and the continue that follows it are both reported, in order.
std::atomic<int> g_pendingForeground{0};
// A later change overwrites an earlier one that has not been reported yet.
std::atomic<int> g_pendingFocus{0};  // 1 gained, 2 lost
std::atomic<bool> g_pendingQuit{false};
// An atomic built on a lock could deadlock when a handler interrupts the thread that holds it.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// The caller holds the mutex. Working on copies lets a listener add or remove listeners during the
// round, but one removed midway is still called in that round.
std::vector<Listener> Snapshot(State& s, Kind kind) {
    std::vector<Listener> out;
    for (auto& l : s.listeners)
        if (l.kind == kind) out.push_back(l);
    return out;
}

// From 0, a pause stores 1; a resume then stores 1 | 2 << 2 = 9. One more pause takes the newer
// move, 9 >> 2 = 2, as the older and stores 2 | 1 << 2 = 6, dropping the first pause. Repeating
// the newest move changes nothing.
void RaiseForeground(int move) {
    int seen = g_pendingForeground.load();
    int next = 0;
    do {
        // A failed exchange reloads `seen`, so the newest move is worked out again on each try.
        const int last = seen > 3 ? seen >> 2 : seen;
        if (last == move) return;
        next = last == 0 ? move : (last | (move << 2));
    } while (!g_pendingForeground.compare_exchange_weak(seen, next));
}

// Zero, an empty slot, reports nothing.
void ReportForeground(int move) {
    if (move == 1) Lifecycle::Pause();
    if (move == 2) Lifecycle::Resume();
}

template <class F>
void Guarded(F&& call, const char* what) {
    try {
        call();
    } catch (...) {
        Debug::LogException(std::current_exception(), std::string("Lifecycle ") + what + " listener");
    }
}

// The engine's own callbacks, on the main thread.
void ToEngine(std::function<void(Engine&)> call) {
    if (MainThread::IsCurrent()) {
        if (Engine* e = Engine::Current()) call(*e);
        return;
    }
    if (!Engine::Current()) return;
    // The engine may be gone by the time the call runs, so it is looked up again then instead of
    // being captured.
    MainThread::Post([call = std::move(call)] {
        if (Engine* e = Engine::Current()) call(*e);
    });
}

// The new state is stored before listeners run, so one that asks IsApplicationInForeground gets
// the new answer, and a second report of the same move returns early.
void MoveTo(bool toForeground, bool isInGameScene) {
    auto& s = Shared();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.foreground == toForeground) return;
        s.foreground = toForeground;
        listeners = Snapshot(s, toForeground ? Kind::ToForeground : Kind::ToBackground);
    }
    for (auto& l : listeners)
        Guarded([&] { l.move(isInGameScene); }, toForeground ? "to-foreground" : "to-background");
    // After the listeners, so what they changed can still be flushed, and before the engine hears
    // of the pause.
    if (!toForeground) Lifecycle::RunFlushes();
    ToEngine([paused = !toForeground](Engine& e) { e.SetApplicationPaused(paused); });
}

Lifecycle::Token Add(Listener listener) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    // Tokens start at 1 and are not reused, so 0 names no listener.
    listener.token = ++s.lastToken;
    s.listeners.push_back(std::move(listener));
    return s.lastToken;
}

}  // namespace

void Lifecycle::Pause(bool isInGameScene) {
    MoveTo(false, isInGameScene);
}
void Lifecycle::Resume(bool isInGameScene) {
    MoveTo(true, isInGameScene);
}

void Lifecycle::Focus(bool focused) {
    auto& s = Shared();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.focused == focused) return;
        s.focused = focused;
        listeners = Snapshot(s, Kind::Focus);
    }
    for (auto& l : listeners) Guarded([&] { l.focus(focused); }, "focus");
    ToEngine([focused](Engine& e) { e.SetApplicationFocus(focused); });
}

// Only the first call does anything: `quitting` stays set until ResetForTests.
void Lifecycle::Quit() {
    auto& s = Shared();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.quitting) return;
        s.quitting = true;
        listeners = Snapshot(s, Kind::Quit);
    }
    for (auto& l : listeners) Guarded([&] { l.quit(); }, "quit");
    RunFlushes();
    // RequestQuit is safe from any thread; the engine runs its quit callbacks when its loop ends.
    ToEngine([](Engine& e) { e.RequestQuit(); });
}

bool Lifecycle::IsApplicationInForeground() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.foreground;
}

bool Lifecycle::IsPlayerRunning() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.foreground && !s.quitting;
}

bool Lifecycle::IsFocused() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.focused;
}

bool Lifecycle::IsQuitting() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.quitting;
}

Lifecycle::Token Lifecycle::AddToForegroundListener(MoveListener listener) {
    return Add({0, Kind::ToForeground, std::move(listener), {}, {}});
}
Lifecycle::Token Lifecycle::AddToBackgroundListener(MoveListener listener) {
    return Add({0, Kind::ToBackground, std::move(listener), {}, {}});
}
Lifecycle::Token Lifecycle::AddFocusListener(std::function<void(bool)> listener) {
    return Add({0, Kind::Focus, {}, std::move(listener), {}});
}
Lifecycle::Token Lifecycle::AddQuitListener(std::function<void()> listener) {
    return Add({0, Kind::Quit, {}, {}, std::move(listener)});
}

void Lifecycle::RemoveListener(Token token) {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const Listener& l) { return l.token == token; });
}

// Flushes get no token and cannot be taken out again; an empty function is dropped.
void Lifecycle::AddFlush(std::function<void()> flush) {
    if (!flush) return;
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.flushes.push_back(std::move(flush));
}

// Runs every flush on each call, on a copy of the list, so a flush may itself call AddFlush
// without locking the mutex twice.
void Lifecycle::RunFlushes() {
    auto& s = Shared();
    std::vector<std::function<void()>> flushes;
    {
        std::lock_guard lock(s.mutex);
        flushes = s.flushes;
    }
    for (auto& flush : flushes) Guarded(flush, "flush");
}

// Touches only the lock-free atomics: taking the mutex or allocating here could hang if the signal
// interrupted a thread doing the same.
void Lifecycle::RaiseFromSignal(Move move) {
    switch (move) {
        case Move::Pause:
            RaiseForeground(1);
            break;
        case Move::Resume:
            RaiseForeground(2);
            break;
        case Move::FocusGained:
            g_pendingFocus.store(1);
            break;
        case Move::FocusLost:
            g_pendingFocus.store(2);
            break;
        case Move::Quit:
            g_pendingQuit.store(true);
            break;
    }
}

void Lifecycle::DispatchPending() {
    // Reading and clearing in one step loses no signal that lands in between. A stored 9 gives 9 &
    // 3 = 1, pause, then 9 >> 2 = 2, resume; a lone 1 gives pause and then 0, nothing.
    const int foreground = g_pendingForeground.exchange(0);
    ReportForeground(foreground & 3);
    ReportForeground(foreground >> 2);
    switch (g_pendingFocus.exchange(0)) {
        case 1:
            Focus(true);
            break;
        case 2:
            Focus(false);
            break;
        default:
            break;
    }
    if (g_pendingQuit.exchange(false)) Quit();
}

// lastToken is left alone, so a token from before the reset cannot remove a listener added after
// it.
void Lifecycle::ResetForTests() {
    auto& s = Shared();
    std::lock_guard lock(s.mutex);
    s.foreground = true;
    s.focused = true;
    s.quitting = false;
    s.listeners.clear();
    g_pendingForeground = 0;
    g_pendingFocus = 0;
    g_pendingQuit = false;
}

}  // namespace engine
