#pragma once
// A readable form of event parameters, for diagnostics. Any thread.
#include <string>

#include "core/logic/object.h"

namespace Infrastructure::ServerLogs {

class ServerLogHelper {
public:
    ServerLogHelper() = delete;

    // "NO Params!" for none or an empty map, else "key = value" and a line break per entry.
    static std::string GetParamContent(const Logic::Dictionary* dictionary);
    // Null gives ""; a list its items' texts joined with ","; anything else its own text.
    static std::string FormatValue(const Logic::Object& value);
    static void PrintEventsInfo(const std::string&, const std::string&, const Logic::Dictionary*) {}
    static void PrintEventsInfo(const std::string&, const std::string&, float, const Logic::Dictionary*) {}
};

}  // namespace Infrastructure::ServerLogs
