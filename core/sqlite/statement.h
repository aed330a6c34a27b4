#pragma once
// A prepared statement. Parameters are numbered from 1 as in SQL ("?", "?1"); columns from 0.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace core::sqlite {

enum class ColumnType { Integer, Real, Text, Blob, Null };

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }

    // Each Bind throws Error for an index out of range. Texts and blobs are copied.
    Statement& Bind(int index, std::nullptr_t);
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    template <class I>
    requires std::is_integral_v<I> &&(!std::is_same_v<I, std::int64_t>)Statement& Bind(int index, I value) {
        return Bind(index, static_cast<std::int64_t>(value));
    }
    Statement& BindBlob(int index, std::span<const std::byte> bytes);
    // Binds the arguments to parameters 1, 2, ... in order.
    template <class... Args>
    Statement& BindAll(const Args&... args) {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }
    int ParameterCount() const;

    // One step: true when a result row is ready to be read, false when the statement is done.
    // Throws Error when the step fails.
    bool Step();
    // Steps to the end and answers the rows it changed (inserts, updates, deletes).
    int Execute();
    // Ready to run again; the bindings stay until ClearBindings.
    void Reset();
    void ClearBindings();

    // Columns of the current row.
    int ColumnCount() const;
    std::string ColumnName(int column) const;
    ColumnType TypeOf(int column) const;
    bool IsNull(int column) const { return TypeOf(column) == ColumnType::Null; }
    // SQLite's conversions apply: a text column read as a number, a number read as text.
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::vector<std::byte> ColumnBlob(int column) const;

    sqlite3_stmt* Handle() const { return stmt_; }

private:
    friend class Database;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    void Check(int rc, const char* what) const;

    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace core::sqlite
