/*
 * Turns event parameters into text: the dictionary walk writes one line per entry, and a formatter
 * that calls itself for list items renders each value. Null and the two list kinds are handled
 * before the general conversion.
 */
#include "remote_config/server_logs/server_log_helper.h"

#include <exception>

#include "core/logic/value.h"

namespace Infrastructure::ServerLogs {

std::string ServerLogHelper::GetParamContent(const Logic::Dictionary* dictionary) {
    if (!dictionary || dictionary->Count() == 0) return "NO Params!";
    std::string text;
    for (const auto& entry : *dictionary) {
        text += entry.key;
        text += " = ";
        text += FormatValue(entry.value);
        text += '\n';
    }
    return text;
}

std::string ServerLogHelper::FormatValue(const Logic::Object& value) {
    if (value.IsNull()) return {};
    // Items go through this same method, so nesting is lost: a,[b,c] reads a,b,c.
    if (const auto* list = value.As<Logic::List>()) {
        std::string joined;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i > 0) joined += ',';
            joined += FormatValue((*list)[i]);
        }
        return joined;
    }
    if (const auto* texts = value.As<std::vector<std::string>>()) {
        std::string joined;
        for (std::size_t i = 0; i < texts->size(); ++i) {
            if (i > 0) joined += ',';
            joined += (*texts)[i];
        }
        return joined;
    }
    try {
        return Logic::Value::StringValue(value).value_or(std::string());
    } catch (const std::exception&) {
        // Reached when the conversion throws; one that merely returns no value gives an empty text
        // instead.
        return Logic::Value::ToJson(value);
    }
}

}  // namespace Infrastructure::ServerLogs
