#include "engine/testing/local_http_server.h"

#include <dirent.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

namespace corvane::testing {

namespace {

constexpr std::size_t kServerThreads = 32;

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "bytes=N-" only; anything else is treated as no range at all.
std::optional<std::size_t> ParseOpenRange(const std::string& value) {
    constexpr std::string_view prefix = "bytes=";
    if (value.size() < prefix.size() + 2 || value.compare(0, prefix.size(), prefix) != 0 ||
        value.back() != '-') {
        return std::nullopt;
    }
    const char* first = value.data() + prefix.size();
    const char* last = value.data() + value.size() - 1;
    std::size_t start = 0;
    auto [end, ec] = std::from_chars(first, last, start);
    if (ec != std::errc() || end != last) return std::nullopt;
    return start;
}

// Connection accounting for one worker task; cpp-httplib runs each accepted connection as one
// task from accept to close, on one thread, so a thread-local marks "this connection".
struct ConnectionSlot {
    bool counted = false;
    bool withoutContentType = false;  // the reply in hand wants no Content-Type at all
};
thread_local ConnectionSlot* tCurrentConnection = nullptr;

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return value;
    }
    return {};
}

struct LocalHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable wake;  // stalls and pauses wait on it
    bool stopping = false;
    std::uint64_t releaseGeneration = 0;
    std::map<std::string, std::shared_ptr<const CannedReply>> replies;
    std::map<std::string, std::vector<RecordedRequest>> requests;
    int openConnections = 0;
    int peakConnections = 0;

    // Wraps the server's pool so every connection task is accounted for.
    class CountingQueue : public httplib::TaskQueue {
    public:
        explicit CountingQueue(Impl& impl) : impl_(impl), pool_(kServerThreads) {}
        void enqueue(std::function<void()> fn) override {
            pool_.enqueue([this, fn = std::move(fn)] {
                ConnectionSlot slot;
                tCurrentConnection = &slot;
                fn();
                tCurrentConnection = nullptr;
                if (slot.counted) impl_.ConnectionClosed();
            });
        }
        void shutdown() override { pool_.shutdown(); }

    private:
        Impl& impl_;
        httplib::ThreadPool pool_;
    };

    // Counts a connection once its first request has arrived; idle accepted sockets that never
    // send a request are not counted.
    void RequestArrived() {
        if (tCurrentConnection == nullptr || tCurrentConnection->counted) return;
        tCurrentConnection->counted = true;
        std::lock_guard lock(mutex);
        ++openConnections;
        peakConnections = std::max(peakConnections, openConnections);
    }
    void ConnectionClosed() {
        std::lock_guard lock(mutex);
        --openConnections;
    }

    void Handle(const httplib::Request& req, httplib::Response& res);
    void Respond(const httplib::Request& req, httplib::Response& res,
                 std::shared_ptr<const CannedReply> reply, std::uint64_t generation);
    // Waits out a pause; false when the server is stopping.
    bool Pause(int ms);
    // Waits until stalls started at `generation` are released; false when the server is stopping.
    bool WaitForRelease(std::uint64_t generation);
    void ShutDownAcceptedSockets() const;
};

void LocalHttpServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
    RequestArrived();

    RecordedRequest record;
    record.method = req.method;
    record.path = req.path;
    if (auto q = req.target.find('?'); q != std::string::npos) record.query = req.target.substr(q + 1);
    record.headers.assign(req.headers.begin(), req.headers.end());
    record.body = req.body;

    std::shared_ptr<const CannedReply> reply;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex);
        requests[req.path].push_back(std::move(record));
        if (auto it = replies.find(req.path); it != replies.end()) reply = it->second;
        generation = releaseGeneration;
    }

    // The replies decide ranges themselves; the library would otherwise slice the body again.
    // The request object is not const where the library made it.
    const_cast<httplib::Request&>(req).ranges.clear();

    if (tCurrentConnection != nullptr)
        tCurrentConnection->withoutContentType = reply && reply->contentType.empty();
    if (!reply) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    Respond(req, res, std::move(reply), generation);
}

void LocalHttpServer::Impl::Respond(const httplib::Request& req, httplib::Response& res,
                                    std::shared_ptr<const CannedReply> reply, std::uint64_t generation) {
    const std::string& body = reply->body;
    res.status = reply->status;
    std::size_t start = 0;
    // Ranges apply to the file a success serves, never to an error page.
    const bool success = reply->status >= 200 && reply->status < 300;
    if (success && reply->honourRange && req.has_header("Range")) {
        if (auto from = ParseOpenRange(req.get_header_value("Range"))) {
            if (*from >= body.size()) {
                res.status = 416;
                res.set_header("Content-Range", "bytes */" + std::to_string(body.size()));
                res.set_content("", reply->contentType);
                return;
            }
            start = *from;
            res.status = 206;
            res.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                                std::to_string(body.size() - 1) + "/" +
                                                std::to_string(body.size()));
        }
    }
    for (const auto& [name, value] : reply->extraHeaders) res.set_header(name, value);

    const std::size_t total = body.size() - start;
    const bool plain = reply->withLength && reply->pauseMsPerChunk <= 0 && reply->stallAfterBytes < 0 &&
                       reply->closeAfterBytes < 0;
    if (plain) {
        res.set_content(body.substr(start), reply->contentType);
    } else {
        const std::size_t piece = std::max<std::size_t>(1, reply->chunkBytes);
        // `sent` counts body bytes of this reply; both provider kinds report it as the offset.
        auto step = [this, reply, start, total, piece, generation](std::size_t sent,
                                                                   httplib::DataSink& sink) {
            const auto closeAt = reply->closeAfterBytes;
            const auto stallAt = reply->stallAfterBytes;
            if (closeAt >= 0 && sent >= static_cast<std::size_t>(closeAt))
                return false;  // drops the connection
            if (stallAt >= 0 && sent >= static_cast<std::size_t>(stallAt) && !WaitForRelease(generation)) {
                return false;
            }
            std::size_t n = std::min(piece, total - sent);
            if (closeAt >= 0 && static_cast<std::size_t>(closeAt) > sent) {
                n = std::min(n, static_cast<std::size_t>(closeAt) - sent);
            }
            if (stallAt >= 0 && static_cast<std::size_t>(stallAt) > sent) {
                n = std::min(n, static_cast<std::size_t>(stallAt) - sent);
            }
            if (!sink.write(reply->body.data() + start + sent, n)) return false;
            return Pause(reply->pauseMsPerChunk);
        };
        if (reply->withLength) {
            res.set_content_provider(total, reply->contentType,
                                     [step](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         return step(offset, sink);
                                     });
        } else {
            res.set_chunked_content_provider(reply->contentType,
                                             [step, total](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= total) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return step(offset, sink);
                                             });
        }
    }
}

bool LocalHttpServer::Impl::Pause(int ms) {
    if (ms <= 0) return true;
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

bool LocalHttpServer::Impl::WaitForRelease(std::uint64_t generation) {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return stopping || releaseGeneration > generation; });
    return !stopping;
}

// Idle keep-alive connections and blocked writes would hold the pool's threads for the
// library's time-outs (seconds) after stop; shutting the sockets down ends them at once. The
// library keeps accepted sockets to itself, so they are found by their local address. Each
// candidate is inspected through a duplicate, so a descriptor closed and reused meanwhile is
// never touched.
void LocalHttpServer::Impl::ShutDownAcceptedSockets() const {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return;
    std::vector<int> fds;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && fd != dirfd(dir)) fds.push_back(static_cast<int>(fd));
    }
    closedir(dir);
    for (int fd : fds) {
        int dup = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (dup < 0) continue;
        struct stat info {};
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLen = sizeof local;
        socklen_t peerLen = sizeof peer;
        if (fstat(dup, &info) == 0 && S_ISSOCK(info.st_mode) &&
            getsockname(dup, reinterpret_cast<sockaddr*>(&local), &localLen) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == port &&
            ntohl(local.sin_addr.s_addr) == INADDR_LOOPBACK &&
            getpeername(dup, reinterpret_cast<sockaddr*>(&peer), &peerLen) == 0) {
            ::shutdown(dup, SHUT_RDWR);
        }
        ::close(dup);
    }
}

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.server.new_task_queue = [&impl]() -> httplib::TaskQueue* {
        return std::make_unique<Impl::CountingQueue>(impl).release();  // the server owns it from here
    };
    auto handler = [&impl](const httplib::Request& req, httplib::Response& res) { impl.Handle(req, res); };
    // The library gives every body a default Content-Type after the handler ran; this hook runs
    // after that default and before the headers go out.
    impl.server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (tCurrentConnection != nullptr && tCurrentConnection->withoutContentType) {
            res.headers.erase("Content-Type");
            tCurrentConnection->withoutContentType = false;
        }
    });
    const std::string any = ".*";
    // HEAD is answered by the GET handlers.
    impl.server.Get(any, handler);
    impl.server.Post(any, handler);
    impl.server.Put(any, handler);
    impl.server.Patch(any, handler);
    impl.server.Delete(any, handler);
    impl.server.Options(any, handler);

    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) throw std::runtime_error("LocalHttpServer: cannot bind 127.0.0.1");

    impl.thread = std::thread([&impl] {
        impl.server.listen_after_bind();
        impl.listenEnded = true;
    });
    while (!impl.server.is_running() && !impl.listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl.server.is_running()) {
        impl.thread.join();
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    impl_->ShutDownAcceptedSockets();
    impl_->thread.join();
}

int LocalHttpServer::Port() const {
    return impl_->port;
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void LocalHttpServer::Serve(const std::string& path, CannedReply reply) {
    auto shared = std::make_shared<const CannedReply>(std::move(reply));
    std::lock_guard lock(impl_->mutex);
    impl_->replies[path] = std::move(shared);
}

void LocalHttpServer::ServeMany(const std::vector<std::string>& paths, const CannedReply& reply) {
    auto shared = std::make_shared<const CannedReply>(reply);
    std::lock_guard lock(impl_->mutex);
    for (const auto& path : paths) impl_->replies[path] = shared;
}

void LocalHttpServer::ReleaseStalls() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->releaseGeneration;
    }
    impl_->wake.notify_all();
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->requests.find(path);
    return it == impl_->requests.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<RecordedRequest> LocalHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->requests.find(path);
    return it == impl_->requests.end() ? std::vector<RecordedRequest>{} : it->second;
}

int LocalHttpServer::PeakConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->peakConnections;
}

void LocalHttpServer::ResetCounters() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
    // Connections still open are open at the moment of the reset.
    impl_->peakConnections = impl_->openConnections;
}

}  // namespace corvane::testing
