#pragma once
// Errors of the asset layer. Callbacks carry them as std::exception_ptr; null means no error.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Assets {

class SnapException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline std::exception_ptr SnapError(std::string message) {
    return std::make_exception_ptr(SnapException(std::move(message)));
}

// The error's text; empty for no error.
inline std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Corvane::Assets
