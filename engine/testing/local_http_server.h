#pragma once
// A loopback HTTP server for tests: started and stopped by the fixture that owns it, serving
// canned replies by path and counting what it was asked. cpp-httplib stays out of this header.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace corvane::testing {

struct CannedReply {
    int status = 200;
    std::string contentType = "application/octet-stream";  // empty: no Content-Type header
    std::string body;
    // Answer "Range: bytes=N-" to a 2xx reply with 206 and the rest of the body; when false the header is
    // ignored and the whole body comes with 200.
    bool honourRange = true;
    // Send "Content-Length"; when false the body is sent chunked, without a length.
    bool withLength = true;
    // The body goes out in pieces of this size with this pause after each (slow bodies).
    std::size_t chunkBytes = 64 * 1024;
    int pauseMsPerChunk = 0;
    // After this many body bytes: stall (send nothing more until the server stops or
    // ReleaseStalls) or close the connection. -1: never.
    std::int64_t stallAfterBytes = -1;
    std::int64_t closeAfterBytes = -1;
    std::vector<std::pair<std::string, std::string>> extraHeaders;
};

struct RecordedRequest {
    std::string method;
    std::string path;  // without the query
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(const std::string& name) const;  // case-insensitive; "" when absent
};

class LocalHttpServer {
public:
    // Binds 127.0.0.1 on a free port and starts serving on a thread of its own.
    LocalHttpServer();
    // Stops: stalled and slow replies are cut off, open connections shut down, the thread joined.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:PORT" followed by `path` (which starts with "/").
    std::string Url(const std::string& path) const;

    // Replies for a path (any method, any query). Unknown paths get 404 "not found".
    void Serve(const std::string& path, CannedReply reply);
    // Serves the same reply under many paths at once (benchmarks).
    void ServeMany(const std::vector<std::string>& paths, const CannedReply& reply);
    // Lets stalled replies go on to their end.
    void ReleaseStalls();

    // Requests seen for a path, in arrival order.
    int RequestCount(const std::string& path) const;
    std::vector<RecordedRequest> Requests(const std::string& path) const;
    // The most connections open at one moment since the start (or since ResetCounters). A
    // connection counts from its first request until it is closed, idle keep-alive time included.
    int PeakConnections() const;
    // Forgets the recorded requests; the peak starts again from the connections open now.
    void ResetCounters();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace corvane::testing
