#pragma once
// What the remote configuration keeps of one finished HTTP request for its checks, error
// records and request reports.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WebRequest;
}

namespace Infrastructure::Brindex::ArchCode::Brindex {

enum class HttpRequestState {
    Initial,
    Processing,
    Finished,  // a reply arrived, whatever its status
    Error,     // connection or transfer failure
    Aborted,
    TimedOut,
};

// "Initial", "Processing", "Finished", "Error", "Aborted", "TimedOut".
std::string_view HttpRequestStateName(HttpRequestState state);

// A named phase of the request's timing ("Waiting (TTFB)", "Finished in", ...).
struct HttpTimingPhase {
    std::string Name;
    double Milliseconds = 0;
};

struct HttpRequestInfo {
    std::string Url;
    HttpRequestState State = HttpRequestState::Initial;
    // The failure text of a request that did not finish; empty otherwise.
    std::string ExceptionMessage;
    std::vector<HttpTimingPhase> Timings;

    // The first phase of that name.
    std::optional<double> Timing(std::string_view name) const;
};

struct HttpResponseInfo {
    long StatusCode = 0;
    std::string Message;  // the reason phrase, when the reply had one
    bool IsSuccess() const { return StatusCode >= 200 && StatusCode < 300; }
};

// A response exists, the request finished and the status is a success.
bool RequestSucceeded(const HttpRequestInfo* request, const HttpResponseInfo* response);

// The records of a finished engine request; no response when no reply arrived.
HttpRequestInfo RequestInfoOf(const engine::WebRequest& request);
std::optional<HttpResponseInfo> ResponseInfoOf(const engine::WebRequest& request);

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
