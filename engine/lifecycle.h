#pragma once
// The app's moves between foreground and background, its focus and its quit.
//
// The app reports them (from window events, or from signals through RaiseFromSignal and
// DispatchPending); tests report them by hand. A move that repeats the current state is
// ignored. Listeners run at once on the reporting thread, in the order added; one that throws
// is logged and the others still run. Then, when an engine is running, the matching engine call
// (SetApplicationPaused, SetApplicationFocus, RequestQuit) runs on the main thread: at once when
// reported there, else at the start of the next frame. Any thread.
#include <cstddef>
#include <functional>

namespace engine {

class Lifecycle {
public:
    using Token = std::size_t;
    using MoveListener = std::function<void(bool isInGameScene)>;

    // To the background / back to the foreground.
    static void Pause(bool isInGameScene = true);
    static void Resume(bool isInGameScene = true);
    static void Focus(bool focused);
    // Tells the quit listeners, then asks the running engine to quit.
    static void Quit();

    // True from the start until Pause, and again after Resume.
    static bool IsApplicationInForeground();
    // The game's window is showing: in the foreground and not quitting.
    static bool IsPlayerRunning();
    static bool IsFocused();
    static bool IsQuitting();

    static Token AddToForegroundListener(MoveListener listener);
    static Token AddToBackgroundListener(MoveListener listener);
    static Token AddFocusListener(std::function<void(bool focused)> listener);
    static Token AddQuitListener(std::function<void()> listener);
    // Removes the listener of any kind that `token` names; an unknown token does nothing.
    static void RemoveListener(Token token);

    // What must be on the disk before the app can be killed: each flush runs on the reporting
    // thread after the listeners of every move to the background and of the quit, and when the
    // engine quits, after its behaviours' quit callbacks (RunFlushes). For the stores of the
    // layers above, added once when the program starts; ResetForTests keeps them.
    static void AddFlush(std::function<void()> flush);
    static void RunFlushes();

    // From a signal handler (async-signal-safe): remembers the move, which DispatchPending
    // reports later.
    enum class Move { Pause, Resume, FocusGained, FocusLost, Quit };
    static void RaiseFromSignal(Move move);
    // Reports the moves raised from signals since the last call, in a fixed order (pause and
    // resume in the order raised, the last two kept; focus as last raised; then quit). The frame
    // loop calls it once a frame.
    static void DispatchPending();
    // The app's signal handlers: SIGINT and SIGTERM raise Quit (and stop the real-time loop);
    // SIGTSTP raises Pause and then stops the process as its default action would; SIGCONT
    // raises Resume and makes SIGTSTP pause again. Main thread, once at start-up.
    static void InstallSignalHandlers();

    // Tests only: back to foreground, focused, not quitting, no listeners, nothing pending (the
    // flushes stay).
    static void ResetForTests();
};

}  // namespace engine
