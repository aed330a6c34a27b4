// The app's signals as lifecycle moves, in a child process of its own (a stop signal must not
// stop the test): SIGTSTP reports a pause and still stops the process, SIGCONT reports the
// resume and makes the next SIGTSTP pause again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/lifecycle.h"

namespace engine::testing {
namespace {

// The child: two stops and continues, each followed by a dispatch whose moves go to `out`.
[[noreturn]] void StopTwice(int out) {
    // A group of its own with the parent outside it, so that the stop is not discarded as in an
    // orphaned group.
    setpgid(0, 0);
    Lifecycle::ResetForTests();
    std::string moves;
    Lifecycle::AddToBackgroundListener([&](bool) { moves += "bg "; });
    Lifecycle::AddToForegroundListener([&](bool) { moves += "fg "; });
    Lifecycle::InstallSignalHandlers();
    for (int round = 0; round < 2; ++round) {
        raise(SIGTSTP);
        moves += "| ";  // what came before this ran inside the handlers
        Lifecycle::DispatchPending();
        moves += "; ";
    }
    const bool written = write(out, moves.data(), moves.size()) == static_cast<ssize_t>(moves.size());
    _exit(written ? 0 : 1);
}

TEST(LifecycleSignals, AStopReportsAPauseThenStopsAndTheContinueReportsTheResume) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        StopTwice(fds[1]);
    }
    close(fds[1]);

    int stops = 0;
    int status = 0;
    while (waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status)) {
        EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
        ++stops;
        kill(child, SIGCONT);
    }
    std::string moves;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        moves.append(buffer, static_cast<size_t>(n));
    close(fds[0]);

    EXPECT_EQ(stops, 2) << "the process still stops, and the handler is back after the continue";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(moves, "| bg fg ; | bg fg ; ");
}

TEST(LifecycleSignals, PendingMovesKeepTheLastTwoInTheOrderRaised) {
    struct Case {
        std::vector<Lifecycle::Move> raised;
        bool startInBackground;
        std::string reported;
    };
    using M = Lifecycle::Move;
    const Case cases[] = {
        {{M::Pause, M::Resume}, false, "bg fg "},
        {{M::Resume, M::Pause}, true, "fg bg "},
        {{M::Pause, M::Pause, M::Resume}, false, "bg fg "},
        {{M::Pause, M::Resume, M::Pause}, false, "bg "},  // the resume and the last pause
        {{M::Resume}, false, ""},                         // already in the foreground
    };
    for (const auto& c : cases) {
        Lifecycle::ResetForTests();
        if (c.startInBackground) Lifecycle::Pause();
        std::string reported;
        Lifecycle::AddToBackgroundListener([&](bool) { reported += "bg "; });
        Lifecycle::AddToForegroundListener([&](bool) { reported += "fg "; });
        for (M move : c.raised) Lifecycle::RaiseFromSignal(move);
        Lifecycle::DispatchPending();
        Lifecycle::DispatchPending();
        EXPECT_EQ(reported, c.reported) << "case " << (&c - cases);
    }
    Lifecycle::ResetForTests();
}

}  // namespace
}  // namespace engine::testing
