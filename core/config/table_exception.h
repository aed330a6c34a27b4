#pragma once
// The failure of reading a configuration table: what went wrong, in which table, on which line.
#include <stdexcept>
#include <string>
#include <string_view>

namespace RuvelConfig {

class TableException : public std::runtime_error {
public:
    // `line` counts text lines from 1; 0 when the table was not read from a text.
    TableException(std::string_view tableName, int line, std::string_view detail);

    const std::string& TableName() const noexcept { return tableName_; }
    int Line() const noexcept { return line_; }

private:
    std::string tableName_;
    int line_;
};

}  // namespace RuvelConfig
