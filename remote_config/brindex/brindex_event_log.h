#pragma once
// The app actions the remote configuration reports (start-up, requests, downloads). They go to
// the log collector; until the analytics layer plugs its sender in with SetSink, they go
// nowhere. Every event here is meant for the log collector only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Infrastructure::Brindex::ArchCode::Brindex {

using BrindexEventValue = std::variant<std::int64_t, std::string>;
// Parameters in the order they were added.
using BrindexEventParams = std::vector<std::pair<std::string, BrindexEventValue>>;

class BrindexEventLog {
public:
    using Sink = std::function<void(const std::string& name, const BrindexEventParams& params)>;

    BrindexEventLog() = delete;

    // Null: events go nowhere. Any thread.
    static void SetSink(Sink sink);
    // Hands the event to the sink; a throwing sink is reported ("Brindex", "P2") and the caller
    // goes on.
    static void LogAppAction(const std::string& name, const BrindexEventParams& params);
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
