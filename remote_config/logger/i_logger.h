#pragma once
// A sink of the raw log channel. Distinct from the log manager's ILogger: it takes texts as they
// are, without levels or modules.
#include <string>

#include "engine/task.h"

namespace Logic::Logger {

class ILogger {
public:
    virtual ~ILogger() = default;
    // Writes one text; the task completes when the write is done. `raw` need only live for the
    // call. Called from the service's write queue, one text at a time.
    virtual engine::Task Raw(const std::string& raw) = 0;
};

}  // namespace Logic::Logger
