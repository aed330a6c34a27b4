/*
 * Turns each request result into one event and holds the events back until ProcessQueue is first
 * called. That call sets a flag, after which each new result is queued and flushed at once. The
 * queue and the flag share one mutex, which is released before events go to BrindexEventLog, so a
 * sink that enqueues again does not deadlock.
 */
#include "remote_config/brindex/network_report_helper.h"

#include <cstdint>
#include <deque>
#include <mutex>

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

std::mutex g_mutex;
std::deque<BrindexEventParams> g_queue;
bool g_hasProcessedQueue = false;

}  // namespace

// Pairs an event field with a timing phase; the phase text must equal the recorded phase name
// exactly, or the field is sent as 0.
const std::array<std::pair<std::string_view, std::string_view>, 15>& NetworkReportHelper::Map() {
    static const std::array<std::pair<std::string_view, std::string_view>, 15> map{{
        {"network_queued_time", "Queued"},
        {"network_queued_for_redirection_time", "Queued for redirection"},
        {"network_dns_lookup_time", "DNS Lookup"},
        {"network_tcp_connection_time", "TCP Connection"},
        {"network_proxy_negotiation_time", "Proxy Negotiation"},
        {"network_tls_negotiation_time", "TLS Negotiation"},
        {"network_request_sent_time", "Request Sent"},
        {"network_waiting_ttfb_time", "Waiting (TTFB)"},
        {"network_headers_time", "Headers"},
        {"network_loading_from_cache_time", "Loading from Cache"},
        {"network_writing_to_cache_time", "Writing to Cache"},
        {"network_response_received_time", "Response Received"},
        {"network_queued_for_dispatch_time", "Queued for Dispatch"},
        {"network_finished_time", "Finished in"},
        {"network_callback_time", "Callback"},
    }};
    return map;
}

void NetworkReportHelper::EnqueueRequestResult(const HttpRequestInfo* req, const HttpResponseInfo* res,
                                               const std::string& fileName, bool firstInstall,
                                               bool updateUser) {
    if (!req) return;
    bool success = RequestSucceeded(req, res);
    BrindexEventParams params;
    params.emplace_back("network_download_file_name", fileName);
    params.emplace_back("network_download_file_result", std::string(success ? "success" : "fail"));
    std::string codeMsg;
    if (!success) {
        // A 404 gives "res:404 Not Found req:Finished" and a trailing space, as ExceptionMessage
        // is empty; with no reply, the code and reason are left blank.
        codeMsg = "res:" + (res ? std::to_string(res->StatusCode) : std::string()) + " " +
                  (res ? res->Message : std::string()) +
                  " req:" + std::string(HttpRequestStateName(req->State)) + " " + req->ExceptionMessage;
    }
    params.emplace_back("network_response_code_msg", std::move(codeMsg));
    // A first install wins when both flags are set.
    params.emplace_back("network_launch_type", std::string(firstInstall ? "first"
                                                           : updateUser ? "update"
                                                                        : "not_first"));
    for (const auto& [field, phase] : Map()) {
        auto ms = req->Timing(phase);
        // The cast drops fractions, so 12.9 ms is sent as 12; a phase without a timing is sent as
        // 0, which keeps every field in the event.
        params.emplace_back(std::string(field), static_cast<std::int64_t>(ms ? *ms : 0.0));
    }
    bool sendNow;
    {
        std::lock_guard lock(g_mutex);
        g_queue.push_back(std::move(params));
        // Read under the same lock as the push: either the first ProcessQueue takes this event or
        // the flag is already seen as set, so none is left waiting between the two.
        sendNow = g_hasProcessedQueue;
    }
    if (sendNow) ProcessQueue();
}

void NetworkReportHelper::ProcessQueue() {
    std::deque<BrindexEventParams> queued;
    {
        std::lock_guard lock(g_mutex);
        g_hasProcessedQueue = true;
        // The swap empties the shared queue in one step, so two threads flushing together send
        // each event once.
        queued.swap(g_queue);
    }
    for (const auto& params : queued) BrindexEventLog::LogAppAction(EventName, params);
}

std::size_t NetworkReportHelper::QueuedCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void NetworkReportHelper::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
    g_hasProcessedQueue = false;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
