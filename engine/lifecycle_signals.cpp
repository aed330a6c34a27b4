// The app's signals as lifecycle moves. Handlers only record (async-signal-safe calls only);
// the frame loop reports the moves in its next frame.
#include <signal.h>

#include <cerrno>

#include "engine/engine.h"
#include "engine/lifecycle.h"

namespace engine {
namespace {

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted waits and reads go on as if nothing happened.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

extern "C" void OnQuitSignal(int) {
    const int saved = errno;
    Lifecycle::RaiseFromSignal(Lifecycle::Move::Quit);
    Engine::RequestQuitFromSignal();
    errno = saved;
}

extern "C" void OnStopSignal(int) {
    const int saved = errno;
    Lifecycle::RaiseFromSignal(Lifecycle::Move::Pause);
    // The stop itself is the default action: SIGTSTP is blocked while this handler runs, so the
    // one raised here stops the process as soon as the handler returns.
    Handle(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved;
}

extern "C" void OnContinueSignal(int) {
    const int saved = errno;
    Lifecycle::RaiseFromSignal(Lifecycle::Move::Resume);
    Handle(SIGTSTP, OnStopSignal);
    errno = saved;
}

}  // namespace

void Lifecycle::InstallSignalHandlers() {
    Handle(SIGINT, OnQuitSignal);
    Handle(SIGTERM, OnQuitSignal);
    Handle(SIGTSTP, OnStopSignal);
    Handle(SIGCONT, OnContinueSignal);
}

}  // namespace engine
