#pragma once
// Errors of the asset layer. Callbacks carry them as std::exception_ptr; null means no error.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/exception_text.h"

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
    return engine::ExceptionMessage(error);
}

}  // namespace Corvane::Assets
