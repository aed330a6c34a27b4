// Download throughput from a loopback server that is not the bottleneck (bodies from memory in
// large writes, keep-alive, a thread per connection), against the curl command-line tool on the
// same server in the same iteration: 200 small files, and single files of 1, 10 and 100 MiB, for
// the plain and the resumable downloader. Every run shows both rates and their ratio
// (manager_vs_curl, above 1 when the manager is faster; the goal is 0.9 or more). curl's time
// includes starting its process, as the command line has it; the manager's includes moving each
// file into place and answering its downloader on the main thread.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "net/download/qx_file_downloader.h"
#include "net/download/qx_resumable_downloader.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace Basic::Downloader::ArchCode;

// An in-process server hands out generated bodies, and ManagerVsCurl times the download classes
// and a curl process on the same paths. main builds one Env with the server, the engine and a temp
// directory, and the benchmarks reach it through g_env. The downloaders are driven by engine ticks
// on the main thread, while the server answers on its own threads. The bodies must all be
// registered before the first request, because the connection threads look them up without a lock.
constexpr int kSmallFiles = 200;
constexpr std::size_t kSmallBytes = 16 * 1024;
constexpr std::size_t kMiB = 1024 * 1024;

// HTTP/1.1 GET on 127.0.0.1, a thread per connection, keep-alive, "Range: bytes=N-". Each reply's
// body leaves in one send from memory, so the kernel, not the server, sets the pace.
class FastServer {
public:
    FastServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port stays 0, so the kernel picks a free one at bind, and getsockname writes it back
        // into the same struct for Url to use.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listen_, 64) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::perror("bench server");
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        // Started last, once the socket is listening and port_ is set. A client that connects
        // before the thread runs waits in the listen backlog.
        acceptor_ = std::thread([this] { Accept(); });
    }
    // The flag is set before the shutdown, so that when accept fails the acceptor sees it and
    // leaves its loop. Joining the acceptor first means no connection can be added while the rest
    // are being ended.
    ~FastServer() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        acceptor_.join();
        ::close(listen_);
        // The threads are moved out and joined after the lock is released, because Talk takes the
        // same mutex on its way out: joining under the lock would deadlock. Shutting the sockets
        // down wakes the threads blocked in recv.
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
            connections.swap(connections_);
        }
        for (auto& t : connections) t.join();
    }

    // Before the first request only.
    void Serve(const std::string& path, std::string body) { bodies_[path] = std::move(body); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Accept() {
        while (!stopping_) {
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // Header and body leave in separate sends. Without this option a short last segment
            // could wait for the client to acknowledge earlier data.
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            std::lock_guard lock(mutex_);
            // Listed before its thread starts, so the erase at the end of Talk always finds the
            // descriptor.
            open_.push_back(fd);
            connections_.emplace_back([this, fd] { Talk(fd); });
        }
    }

    // send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
    // turns a closed peer into an error return, where SIGPIPE would end the whole process.
    static bool SendAll(int fd, const char* data, std::size_t size) {
        while (size > 0) {
            ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    // Serves one connection until the peer closes, a call fails or the destructor shuts the socket
    // down. Bytes received past a blank line stay in pending, so a second request that came in the
    // same read is answered without another recv.
    void Talk(int fd) {
        std::string pending;
        char buffer[16 * 1024];
        for (;;) {
            std::size_t end = pending.find("\r\n\r\n");
            if (end == std::string::npos) {
                ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                pending.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            std::string head = pending.substr(0, end);
            pending.erase(0, end + 4);
            if (!Answer(fd, head)) break;
        }
        // Erase and close share one lock, so the destructor can't call shutdown on a descriptor
        // number that was closed here and given to something else.
        std::lock_guard lock(mutex_);
        std::erase(open_, fd);
        ::close(fd);
    }

    bool Answer(int fd, const std::string& head) {
        // In "GET /small/3 HTTP/1.1" the first space is at 3 and the next at 12, so the path is
        // the 8 characters from 4. The method is not looked at.
        std::size_t pathStart = head.find(' ') + 1;
        std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        auto found = bodies_.find(path);
        if (found == bodies_.end()) {
            static const std::string missing = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            return SendAll(fd, missing.data(), missing.size());
        }
        const std::string& body = found->second;
        std::size_t from = 0;
        std::string lower = head;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The searched text is 15 characters long, so the number starts at range + 15 and strtoull
        // stops at the dash; an end position is ignored. For "bytes=4096-" on a 16384-byte body
        // the reply is a 206 with range 4096-16383/16384 and length 12288. A start of 0 gets a
        // plain 200.
        if (std::size_t range = lower.find("\r\nrange: bytes="); range != std::string::npos)
            from = std::min<std::size_t>(std::strtoull(lower.c_str() + range + 15, nullptr, 10), body.size());
        std::string reply = from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                                           std::to_string(from) + "-" + std::to_string(body.size() - 1) +
                                           "/" + std::to_string(body.size()) + "\r\n"
                                     : "HTTP/1.1 200 OK\r\n";
        reply += "Content-Type: application/octet-stream\r\nContent-Length: " +
                 std::to_string(body.size() - from) + "\r\n\r\n";
        return SendAll(fd, reply.data(), reply.size()) && SendAll(fd, body.data() + from, body.size() - from);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::map<std::string, std::string> bodies_;
    // Guards open_ and connections_. Finished threads stay in connections_ until the destructor
    // joins them, while open_ holds only descriptors not yet closed.
    std::mutex mutex_;
    std::vector<int> open_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

struct Env {
    FastServer fast;  // outlives the engine
    engine::Engine engine;
    corvane::testing::TempDir dir{"bench-net-download"};
    std::vector<std::string> smallPaths;

    // The bodies stay in memory for the whole run: about 3 MiB of small files and 111 MiB of sized
    // ones.
    Env() {
        for (int i = 0; i < kSmallFiles; ++i) {
            smallPaths.push_back("/small/" + std::to_string(i));
            fast.Serve(smallPaths.back(), std::string(kSmallBytes, 's'));
        }
        for (std::size_t mib : {1, 10, 100}) fast.Serve(SizedPath(mib), std::string(mib * kMiB, 'L'));
    }

    static std::string SizedPath(std::size_t mib) { return "/sized/" + std::to_string(mib); }

    // Frames on the real clock until every downloader has ended.
    void RunUntilEnded(const std::vector<std::shared_ptr<QxDownloaderInterface>>& downloaders) {
        auto last = std::chrono::steady_clock::now();
        // A failed download counts as ended, so one failure doesn't hold up the wait;
        // ReportFailures looks for it afterwards. There is no time limit here.
        auto ended = [&] {
            for (auto& d : downloaders)
                if (d->State() != DownloaderState::Success && d->State() != DownloaderState::Fail)
                    return false;
            return true;
        };
        while (!ended()) {
            // The pause leaves the processor to the transfer and server threads. It is part of the
            // manager's measured time, so a finished download can be noticed some 200 microseconds
            // late.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            auto now = std::chrono::steady_clock::now();
            engine.Tick(std::chrono::duration<double>(now - last).count());
            last = now;
        }
    }
};

// Set only while main runs the benchmarks. They are registered during static initialisation,
// before an Env exists, so they can't be handed one then.
Env* g_env = nullptr;

bool HaveCurl() {
    return std::system("command -v curl >/dev/null 2>&1") == 0;
}

void ReportFailures(benchmark::State& state, const std::vector<std::shared_ptr<QxDownloaderInterface>>& ds) {
    for (auto& d : ds)
        if (d->State() != DownloaderState::Success) {
            state.SkipWithError(("download failed: " + d->ErrorMsg()).c_str());
            return;
        }
}

// One curl process fetches every file of the set, over one kept-alive connection as curl does.
bool RunCurl(const std::vector<std::pair<std::string, std::string>>& fetches) {
    // With --fail an HTTP error gives a failing exit status and its body is not saved as if it
    // were the file. Each -o belongs to the URL that follows it.
    std::string command = "curl -s --fail";
    for (auto& [url, file] : fetches) command += " -o '" + file + "' '" + url + "'";
    return std::system(command.c_str()) == 0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration fetches the set with downloaders of kind D, then with the curl command (each
// after a sync, so neither pays for what the other left unwritten).
template <class D>
void ManagerVsCurl(benchmark::State& state, const std::vector<std::string>& paths, std::size_t bytesEach,
                   const std::string& tag) {
    if (!HaveCurl()) {
        state.SkipWithError("curl is not installed; the comparison is skipped");
        return;
    }
    std::vector<std::pair<std::string, std::string>> managerFetches;
    std::vector<std::pair<std::string, std::string>> curlFetches;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The tag keeps the sets apart and the m- and c- prefixes keep the two sides apart, as in
        // m-sized-10-0 and c-sized-10-0, so all can share one directory.
        const std::string name = tag + "-" + std::to_string(i);
        managerFetches.emplace_back(g_env->fast.Url(paths[i]), (g_env->dir / ("m-" + name)).string());
        curlFetches.emplace_back(g_env->fast.Url(paths[i]), (g_env->dir / ("c-" + name)).string());
    }
    double managerSeconds = 0;
    double curlSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last iteration's files go first, so each fetch starts without its target. On the
        // first iteration there is nothing to remove, which fs::remove doesn't treat as an error.
        for (auto& fetch : managerFetches) fs::remove(fetch.second);
        ::sync();
        state.ResumeTiming();
        // The library's timer covers only the manager's half, so both halves are also timed by
        // hand for the counters.
        auto begin = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<QxDownloaderInterface>> downloaders;
        // The whole set is started before the first tick, so the manager has all the files at
        // once, as curl has them on its command line.
        for (auto& [url, file] : managerFetches) {
            auto d = std::make_shared<D>();
            d->SetUrl(url, file);
            d->Start();
            downloaders.push_back(d);
        }
        g_env->RunUntilEnded(downloaders);
        managerSeconds += Seconds(begin);
        ReportFailures(state, downloaders);

        state.PauseTiming();
        for (auto& fetch : curlFetches) fs::remove(fetch.second);
        ::sync();
        auto curlBegin = std::chrono::steady_clock::now();
        if (!RunCurl(curlFetches)) state.SkipWithError("curl failed");
        curlSeconds += Seconds(curlBegin);
        // The timer must be running again before the next iteration, which begins by pausing it.
        state.ResumeTiming();
    }
    const double bytes =
        static_cast<double>(state.iterations()) * static_cast<double>(paths.size() * bytesEach);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    // These are decimal megabytes: 100 MiB in 0.1 seconds shows as about 1049.
    state.counters["manager_MBps"] = bytes / managerSeconds / 1e6;
    state.counters["curl_MBps"] = bytes / curlSeconds / 1e6;
    // Both sides move the same bytes, so the ratio of the rates is the inverse ratio of the times:
    // 0.12 seconds for curl and 0.10 for the manager give 1.2.
    state.counters["manager_vs_curl"] = curlSeconds / managerSeconds;
}

template <class D>
void BM_SmallFilesVsCurl(benchmark::State& state) {
    ManagerVsCurl<D>(state, g_env->smallPaths, kSmallBytes, "small");
}

// One file of range(0) MiB.
template <class D>
void BM_SizedVsCurl(benchmark::State& state) {
    const std::size_t mib = static_cast<std::size_t>(state.range(0));
    ManagerVsCurl<D>(state, {Env::SizedPath(mib)}, mib * kMiB, "sized-" + std::to_string(mib));
}

void Rounds(benchmark::internal::Benchmark* b) {
    // Wall time is needed because the main thread sleeps through much of a transfer, and its CPU
    // time would leave that out.
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_SmallFilesVsCurl<QxFileDownloader>)
    ->Name("BM_PlainSmallFilesVsCurl")
    ->Apply(Rounds)
    ->Iterations(5);
BENCHMARK(BM_SmallFilesVsCurl<QxResumableDownloader>)
    ->Name("BM_ResumableSmallFilesVsCurl")
    ->Apply(Rounds)
    ->Iterations(5);
// Fewer rounds of the larger files keep the run short.
BENCHMARK(BM_SizedVsCurl<QxFileDownloader>)->Name("BM_PlainVsCurl")->Apply(Rounds)->Arg(1)->Iterations(20);
// The iteration count applies to a whole registration, so each size has its own; the argument in
// the printed name tells them apart.
BENCHMARK(BM_SizedVsCurl<QxFileDownloader>)->Name("BM_PlainVsCurl")->Apply(Rounds)->Arg(10)->Iterations(10);
BENCHMARK(BM_SizedVsCurl<QxFileDownloader>)->Name("BM_PlainVsCurl")->Apply(Rounds)->Arg(100)->Iterations(5);
BENCHMARK(BM_SizedVsCurl<QxResumableDownloader>)
    ->Name("BM_ResumableVsCurl")
    ->Apply(Rounds)
    ->Arg(1)
    ->Iterations(20);
BENCHMARK(BM_SizedVsCurl<QxResumableDownloader>)
    ->Name("BM_ResumableVsCurl")
    ->Apply(Rounds)
    ->Arg(10)
    ->Iterations(10);
BENCHMARK(BM_SizedVsCurl<QxResumableDownloader>)
    ->Name("BM_ResumableVsCurl")
    ->Apply(Rounds)
    ->Arg(100)
    ->Iterations(5);

}  // namespace

// Written out in place of BENCHMARK_MAIN because the Env has to exist around the run. Unknown
// arguments end the program before the server and its bodies are made, and the inner block
// destroys the Env, joining the server's threads, before Shutdown.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        Env env;
        g_env = &env;
        benchmark::RunSpecifiedBenchmarks();
        g_env = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
