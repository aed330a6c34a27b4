/*
 * Passes events to one process-wide sink, which threads share under a mutex.
 */
#include "remote_config/brindex/brindex_event_log.h"

#include <memory>
#include <mutex>

#include "remote_config/brindex/brindex_log.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

std::mutex g_mutex;
std::shared_ptr<const BrindexEventLog::Sink> g_sink;

}  // namespace

void BrindexEventLog::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    // An empty function is stored as null, so LogAppAction drops events instead of calling it.
    g_sink = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
}

void BrindexEventLog::LogAppAction(const std::string& name, const BrindexEventParams& params) {
    std::shared_ptr<const Sink> sink;
    {
        // Only the pointer is copied under the lock: the sink stays alive if SetSink replaces it
        // meanwhile, and it may itself log without deadlocking.
        std::lock_guard lock(g_mutex);
        sink = g_sink;
    }
    if (!sink) return;
    try {
        (*sink)(name, params);
    } catch (...) {
        BrindexFatal("LogAppAction " + name, std::current_exception(), Basic::Log::Interface::FatalLevel::P2);
    }
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
