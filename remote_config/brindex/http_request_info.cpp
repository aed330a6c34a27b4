/*
 * Turns an engine web request into plain request and response records that can outlive it.
 * RequestInfoOf maps the engine's result to a state, and ResponseInfoOf gives a record only when a
 * reply arrived. RequestSucceeded needs both: a 404 is Finished too, so only the status check
 * tells it from a 200.
 */
#include "remote_config/brindex/http_request_info.h"

#include "engine/platform/web_request.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

std::string_view HttpRequestStateName(HttpRequestState state) {
    switch (state) {
        case HttpRequestState::Initial:
            return "Initial";
        case HttpRequestState::Processing:
            return "Processing";
        case HttpRequestState::Finished:
            return "Finished";
        case HttpRequestState::Error:
            return "Error";
        case HttpRequestState::Aborted:
            return "Aborted";
        case HttpRequestState::TimedOut:
            return "TimedOut";
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn when
    // a new state is not handled.
    return "Initial";
}

std::optional<double> HttpRequestInfo::Timing(std::string_view name) const {
    for (const auto& phase : Timings)
        if (phase.Name == name) return phase.Milliseconds;
    // An absent phase stays distinct from one measured as 0 ms; the caller decides what absence
    // means.
    return std::nullopt;
}

bool RequestSucceeded(const HttpRequestInfo* request, const HttpResponseInfo* response) {
    return request && response && request->State == HttpRequestState::Finished && response->IsSuccess();
}

HttpRequestInfo RequestInfoOf(const engine::WebRequest& request) {
    HttpRequestInfo info;
    info.Url = request.Spec().url;
    if (!request.IsDone()) {
        info.State = HttpRequestState::Processing;
        return info;
    }
    switch (request.Result()) {
        case engine::WebResult::Success:
        // An HTTP error status is still a reply, so the request counts as finished and
        // ExceptionMessage stays empty.
        case engine::WebResult::ProtocolError:
            info.State = HttpRequestState::Finished;
            break;
        case engine::WebResult::InProgress:
            info.State = HttpRequestState::Processing;
            break;
        case engine::WebResult::ConnectionError:
        case engine::WebResult::DataProcessingError:
            // Timeouts and aborts come with the same results as other failures and are told apart
            // by their exact error text.
            if (request.Error() == engine::kWebErrorTimeout)
                info.State = HttpRequestState::TimedOut;
            else if (request.Error() == engine::kWebErrorAborted)
                info.State = HttpRequestState::Aborted;
            else
                info.State = HttpRequestState::Error;
            info.ExceptionMessage = request.Error();
            break;
    }
    return info;
}

std::optional<HttpResponseInfo> ResponseInfoOf(const engine::WebRequest& request) {
    if (!request.IsDone() || request.ResponseCode() == 0) return std::nullopt;
    if (request.Result() != engine::WebResult::Success &&
        request.Result() != engine::WebResult::ProtocolError)
        return std::nullopt;
    HttpResponseInfo info;
    info.StatusCode = request.ResponseCode();
    // Error statuses carry the status line ("HTTP/1.1 404 Not Found"); the reason follows the code.
    const std::string& line = request.Error();
    if (line.starts_with("HTTP")) {
        // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 leave "Not Found"; without a second
        // space the message stays empty.
        auto first = line.find(' ');
        auto second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        if (second != std::string::npos) info.Message = line.substr(second + 1);
    }
    return info;
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
