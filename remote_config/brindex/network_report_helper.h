#pragma once
// Reports of the remote configuration's HTTP requests ("network_request_result"), held back
// until start-up has ended so that they do not compete with it. Main thread.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/brindex/http_request_info.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class NetworkReportHelper {
public:
    NetworkReportHelper() = delete;

    static constexpr const char* EventName = "network_request_result";
    // Event field → timing phase of the request.
    static const std::array<std::pair<std::string_view, std::string_view>, 15>& Map();

    // Builds the report of one finished request and queues it; sent at once when ProcessQueue
    // has run before. Nothing without a request.
    static void EnqueueRequestResult(const HttpRequestInfo* req, const HttpResponseInfo* res,
                                     const std::string& fileName, bool firstInstall, bool updateUser);
    // Sends every queued report in order; from then on reports go out at once.
    static void ProcessQueue();

    static std::size_t QueuedCount();
    // Tests only: an empty queue that holds reports again.
    static void ResetForTests();
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
