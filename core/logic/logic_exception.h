#pragma once
// The failure of a routed call, with a numeric error code.
#include <exception>
#include <stdexcept>
#include <string>

namespace Logic {

class LogicException : public std::runtime_error {
public:
    static constexpr int ErrnoOk = 200;
    static constexpr int ErrnoBadRequest = 400;
    static constexpr int ErrnoNotFound = 404;
    static constexpr int ErrnoInternalServerError = 500;
    static constexpr int ErrnoNotImplemented = 501;

    LogicException(const std::string& message, int errorCode)
        : std::runtime_error(message), errno_(errorCode) {}

    int Errno() const noexcept { return errno_; }

    // The errno of `ex` when it is a LogicException, else `fallback` (also for a null `ex`).
    static int GetErrno(const std::exception_ptr& ex, int fallback);

private:
    int errno_;
};

}  // namespace Logic
