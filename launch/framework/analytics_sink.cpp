/*
 * Keeps one process-wide sink behind a lock; the launch layer's events pass through Log to
 * whatever Set installed last.
 */
#include "launch/framework/analytics_sink.h"

#include <utility>

#include "core/pattern/guarded.h"

namespace Corvane {
namespace {

QxLib::Basic::Pattern::Guarded<AnalyticsSink::Sink>& TheSink() {
    static QxLib::Basic::Pattern::Guarded<AnalyticsSink::Sink> sink;
    return sink;
}

}  // namespace

void AnalyticsSink::Set(Sink sink) {
    TheSink().Set(std::move(sink));
}

void AnalyticsSink::Log(int platformMask, const std::string& eventName, const Logic::Dictionary& params) {
    // The local copy stays callable even if Set replaces the sink meanwhile.
    Sink sink = TheSink().Get();
    if (sink) sink(platformMask, eventName, params);
}

}  // namespace Corvane
