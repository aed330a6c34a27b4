#pragma once
// For the kill tests of the key-path stores: a writer program started with its output on a pipe
// and killed in the middle of its work, and the identity of a file between two looks.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

extern char** environ;

namespace coretest {

struct FileState {
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;
    bool operator==(const FileState&) const = default;
};
inline FileState StateOf(const std::filesystem::path& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return {};
    return {st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// A program built beside the running test binary (the crash writers are).
inline std::string BesideThisProgram(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// A crash-writer program, with its standard output on a pipe.
class Writer {
public:
    Writer(const std::string& path, const std::string& base, int generation) {
        const char* program = path.c_str();
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string gen = std::to_string(generation);
        char* argv[] = {const_cast<char*>(program), const_cast<char*>(base.c_str()), gen.data(), nullptr};
        int rc = ::posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
        if (rc != 0) throw std::runtime_error("cannot start " + std::string(program));
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) ::close(out_);
    }

    // The next line of output; false at the end of the output.
    bool ReadLine(std::string& line) {
        line.clear();
        char c;
        for (;;) {
            ssize_t n = ::read(out_, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            if (c == '\n') return true;
            line += c;
        }
    }
    // Kills the writer and answers whether it died of the kill (not of a failure of its own).
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace coretest
