#pragma once
// What an exception carried by an std::exception_ptr says, for logs and error texts.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

// what() of a std::exception; `unknown` for anything else thrown, "" for null.
inline std::string ExceptionMessage(const std::exception_ptr& error,
                                    std::string_view unknown = "unknown exception") {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string(unknown);
    }
}

// The innermost exception of a chain wrapped by std::throw_with_nested: that one names what went
// wrong, the wrappers only where. `error` itself when it nests none; null for null.
inline std::exception_ptr InnermostCause(std::exception_ptr error) {
    while (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::nested_exception& nested) {
            if (!nested.nested_ptr()) return error;
            error = nested.nested_ptr();
        } catch (...) {
            return error;
        }
    }
    return error;
}

}  // namespace engine
