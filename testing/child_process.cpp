/*
 * Starts a helper program with its standard output on a pipe, reads that output line by line, and
 * ends the program by signal. A pid_ above zero means a child that has not been waited for yet;
 * both ways of ending it wait and then reset pid_.
 */
#include "testing/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace corvane::testing {

std::string BesideThisProgram(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // All strings must be in place before their pointers are taken, since growing the vector could
    // move them.
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (rc != 0) {
        // A throwing constructor gets no destructor call, so the read end is closed by hand.
        pid_ = -1;
        ::close(out_);
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Kill();
    if (out_ >= 0) ::close(out_);
}

bool ChildProcess::ReadLine(std::string& line) {
    line.clear();
    char c;
    for (;;) {
        ssize_t n = ::read(out_, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // A last line without a newline counts as the end: output "ab\ncd" gives true with "ab",
        // then false with "cd" left in the line.
        if (n <= 0) return false;
        if (c == '\n') return true;
        line += c;
    }
}

bool ChildProcess::Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // False if the program had already exited by itself or died of another signal.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void ChildProcess::Terminate() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace corvane::testing
