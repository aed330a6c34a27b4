#pragma once
// A virtual X display for window tests: one Xvfb server on a display number it picks itself,
// stopped with the object. Tests skip when Xvfb is missing, except in CI, where it is a failure.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::testing {

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    std::size_t start = 0;
    while (start <= all.size()) {
        auto end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        auto dir = all.substr(start, end - start);
        if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// One Xvfb server on a display number it picks itself; stopped with the object.
class VirtualDisplay {
public:
    // `screen` is Xvfb's screen: width x height x depth.
    static std::unique_ptr<VirtualDisplay> Start(std::string* why, const std::string& screen = "640x480x24") {
        int fds[2];
        if (::pipe(fds) != 0) {
            *why = "pipe failed";
            return nullptr;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            *why = "fork failed";
            return nullptr;
        }
        if (pid == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, STDOUT_FILENO);
                ::dup2(devnull, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        ::close(fds[0]);
        auto display = std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid));
        if (number.empty()) {
            *why = "Xvfb did not start";
            return nullptr;
        }
        display->name_ = ":" + number;
        return display;
    }
    ~VirtualDisplay() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    const std::string& Name() const { return name_; }

private:
    explicit VirtualDisplay(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    std::string name_;
};

inline std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

inline void SetOrRestore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

}  // namespace engine::testing
