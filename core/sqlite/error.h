#pragma once
// The failure of an SQLite call: the library's message and its extended result code.
#include <stdexcept>
#include <string>

namespace core::sqlite {

class Error : public std::runtime_error {
public:
    Error(const std::string& message, int code) : std::runtime_error(message), code_(code) {}

    // The extended result code (SQLITE_CONSTRAINT_UNIQUE, SQLITE_CANTOPEN, ...).
    int Code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace core::sqlite
