#pragma once
// Web requests: HTTP and HTTPS over libcurl, and "jar:file://" addresses of files packaged with
// the app. Transfers run on the web worker, at most six connections per server; a request's end
// reaches the main thread through the main-thread queue. curl stays out of this header.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/waits.h"

namespace engine {

struct WebHeader {
    std::string name;
    std::string value;
};

// Case-insensitive header lookup; the first match.
std::optional<std::string> FindHeader(const std::vector<WebHeader>& headers, std::string_view name);

struct WebRequestSpec {
    std::string method = "GET";
    std::string url;
    std::vector<WebHeader> headers;
    // Sent as the body for every method but GET and HEAD (POST with an empty body is allowed).
    std::string body;
    // Limit on the whole request in seconds; 0 or less: none.
    double timeoutSeconds = 0;
    // Limit on connecting in seconds; 0 or less: curl's default.
    double connectTimeoutSeconds = 0;
    // "host:port" or a proxy URL; empty: none (the environment's proxy settings are not used).
    std::string proxy;
    bool verifyPeer = true;
};

// How a request ended. A status of 400 and above is a ProtocolError; a receiver that refused
// data is a DataProcessingError; an abort or a time-out is a ConnectionError.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// Fixed error texts, so callers and tests can tell the kinds apart.
inline constexpr std::string_view kWebErrorAborted = "Request aborted";
inline constexpr std::string_view kWebErrorTimeout = "Request timeout";

// Takes the body as it arrives, on the web worker's thread. Without a receiver the body is kept
// in memory and read with WebRequest::Body(); so is the body of an error reply (400 and above),
// which never reaches the receiver.
class WebReceiver {
public:
    virtual ~WebReceiver() = default;
    // Status line and headers have arrived, before the first body byte. `contentLength` is the
    // "Content-Length" value, -1 without one.
    virtual void OnResponse(long status, const std::vector<WebHeader>& headers, std::int64_t contentLength) {
        (void)status;
        (void)headers;
        (void)contentLength;
    }
    // One block of the body. Returning false stops the transfer as a DataProcessingError whose
    // text is Error().
    virtual bool OnData(const char* data, std::size_t size) = 0;
    virtual std::string Error() const { return "receiver refused the data"; }
    // The transfer ended, whatever the outcome; `aborted` when Abort() ended it.
    virtual void OnFinished(WebResult result, bool aborted) {
        (void)result;
        (void)aborted;
    }
};

// One request. Made by WebRequests::Send; a routine may co_yield it to wait for its end.
class WebRequest : public Wait {
public:
    ~WebRequest() override;

    // Main thread: true from the frame in which the end reached the main thread.
    bool IsDone() const { return done_; }
    bool KeepWaiting() override { return !done_; }
    // Main thread, once done.
    WebResult Result() const { return result_; }
    bool Succeeded() const { return done_ && result_ == WebResult::Success; }
    // 0 when no reply arrived.
    long ResponseCode() const { return responseCode_; }
    // Empty on success; curl's text for connection failures, "HTTP/1.1 404 Not Found" style for
    // error statuses, kWebErrorAborted, kWebErrorTimeout or the receiver's text otherwise.
    const std::string& Error() const { return error_; }
    const std::vector<WebHeader>& ResponseHeaders() const { return headers_; }
    std::optional<std::string> ResponseHeader(std::string_view name) const {
        return FindHeader(headers_, name);
    }
    // The body when the request has no receiver.
    const std::string& Body() const { return body_; }
    const WebRequestSpec& Spec() const { return spec_; }

    // Any thread, while the transfer runs.
    std::uint64_t DownloadedBytes() const { return downloaded_.load(std::memory_order_relaxed); }
    // -1 until the headers arrived or when the reply has no length.
    std::int64_t ContentLength() const { return contentLength_.load(std::memory_order_relaxed); }
    // Downloaded bytes over the content length; 0 while the length is unknown, 1 once done.
    float DownloadProgress() const;

    // Ends the transfer as a ConnectionError with kWebErrorAborted. Any thread; nothing once done.
    void Abort();
    // Main thread: called once when the request is done, or at once if it already is.
    void OnCompleted(std::function<void(WebRequest&)> callback);

private:
    friend class WebRequests;
    friend struct WebTransfer;
    explicit WebRequest(WebRequestSpec spec);

    WebRequestSpec spec_;
    // Set after the outcome fields, so a thread that sees it also sees them.
    std::atomic<bool> done_{false};
    WebResult result_ = WebResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::vector<WebHeader> headers_;
    std::string body_;
    std::atomic<std::uint64_t> downloaded_{0};
    std::atomic<std::int64_t> contentLength_{-1};
    std::atomic<bool> abortRequested_{false};
    std::mutex completedMutex_;  // completed_ and the moment done_ turns
    std::function<void(WebRequest&)> completed_;
    std::shared_ptr<struct WebTransfer> transfer_;
};

// The answer of a blocking request.
struct WebResponse {
    WebResult result = WebResult::InProgress;
    long status = 0;
    std::string error;
    std::vector<WebHeader> headers;
    std::string body;  // empty when a receiver took it
    std::int64_t contentLength = -1;
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(headers, name); }
};

class WebRequests {
public:
    static constexpr int kMaxConnectionsPerHost = 6;

    // Starts a transfer at once on the web worker. The request is done on the main thread at
    // the first frame after the transfer ended (needs a running engine). Any thread.
    static std::shared_ptr<WebRequest> Send(WebRequestSpec spec,
                                            std::shared_ptr<WebReceiver> receiver = nullptr);
    // Runs a transfer on the web worker and waits for its end on the calling thread (a pool
    // task, a test). Needs no engine. `abort`, when given, is polled and aborts the transfer.
    static WebResponse SendBlocking(WebRequestSpec spec, std::shared_ptr<WebReceiver> receiver = nullptr,
                                    const std::atomic<bool>* abort = nullptr);

    // "jar:file://" addresses: the part after "!/assets/" (or after "!/", or the whole path when
    // it has no "!") names a file under AppPaths::ContentPath(). A path that leaves the content
    // folder is a ConnectionError and nothing is read.
    static std::optional<std::string> PackagedPath(std::string_view url);

    // Number of transfers running now (tests, benchmarks).
    static int ActiveTransfers();
};

}  // namespace engine
