#include "core/config/table_exception.h"

namespace RuvelConfig {

namespace {

std::string Message(std::string_view tableName, int line, std::string_view detail) {
    std::string message = "csv table";
    if (!tableName.empty()) {
        message += " \"";
        message += tableName;
        message += '"';
    }
    if (line > 0) {
        message += ", line ";
        message += std::to_string(line);
    }
    message += ": ";
    message += detail;
    return message;
}

}  // namespace

TableException::TableException(std::string_view tableName, int line, std::string_view detail)
    : std::runtime_error(Message(tableName, line, detail)), tableName_(tableName), line_(line) {}

}  // namespace RuvelConfig
