/*
 * Appends each log call to one list in the order the calls came, for tests to read back.
 */
#include "testing/log/log_recorder.h"

namespace corvane::testing {

void LogRecorder::LogInfo(std::string_view msg) {
    // The text is copied, because a string_view may not outlive the call.
    lines_->push_back({false, std::string(msg), std::nullopt, nullptr, ""});
}

void LogRecorder::LogFatal(std::string_view msg, Basic::Log::Interface::ModuleTag module,
                           const std::exception_ptr& exception, std::string_view level) {
    lines_->push_back({true, std::string(msg), module ? std::optional<std::string>(*module) : std::nullopt,
                       exception, std::string(level)});
}

std::string WhatOf(const std::exception_ptr& ex) {
    try {
        // Rethrowing is how the exception behind the pointer is reached; a null pointer skips this
        // and gives the empty string.
        if (ex) std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown";
    }
    return "";
}

}  // namespace corvane::testing
