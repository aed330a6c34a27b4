#pragma once
// The scheme under which hosts mount the raw log channel.

namespace Logic::Logger {

class Logger {
public:
    static constexpr const char* Pattern = "logger://";
};

}  // namespace Logic::Logger
