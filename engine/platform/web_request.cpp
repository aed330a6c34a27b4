/*
 * Runs web requests and reads of packaged files on one background thread, where the receivers are
 * called too. Send and SendBlocking wrap a spec in a WebTransfer and queue it; the worker checks
 * it, then hands it to curl or opens the file. Headers and body blocks pass through ReportResponse
 * and Accept to the receiver or the transfer's own buffer, and Finish closes the transfer through
 * its onEnd. For Send that posts a Delivery to the main thread; for SendBlocking it wakes the
 * caller. Aborting sets a flag and wakes the worker, which ends the transfer itself.
 */
#include "engine/platform/web_request.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "engine/app_paths.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/http_header_values.h"

#ifndef CURL_WRITEFUNC_ERROR
// A write callback that returns a count other than the size it was given stops the transfer, so 0
// serves where curl's headers lack the constant.
#define CURL_WRITEFUNC_ERROR 0
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr long kMaxRedirects = 5;
constexpr std::size_t kPackagedBlock = 256 * 1024;
constexpr long kReceiverBlockBytes = 512 * 1024;
// The worker also wakes on every Send and Abort; this only bounds a missed wake.
constexpr int kIdlePollMs = 1000;
constexpr auto kBlockingAbortPoll = std::chrono::milliseconds(10);
constexpr std::string_view kJarScheme = "jar:file://";

// Counts transfers from Dispatch until their onEnd, those still queued or waiting for a connection
// included.
std::atomic<int> g_activeTransfers{0};

// The worker's multi handle, for wakes from other threads; null outside the worker's life.
std::mutex g_wakeMutex;
CURLM* g_wakeMulti = nullptr;

// The lock is held across the call, so the worker's destructor cannot free the handle while it is
// being woken. With no handle there is nothing to do: the worker looks at its queue before it
// first sleeps.
void WakeWorker() {
    std::lock_guard lock(g_wakeMutex);
    if (g_wakeMulti) curl::Curl().MultiWakeup(g_wakeMulti);
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IStartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && IEquals(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// -1 stands for an unknown length, whether the header is missing or its value does not parse.
std::int64_t ParseLength(const std::optional<std::string>& value) {
    if (!value) return -1;
    return ParseContentLength(*value).value_or(-1);
}

// HTTP/2 status lines carry no reason phrase; error texts still read "HTTP/2 404 Not Found".
std::string_view ReasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Payload Too Large";
        case 416:
            return "Range Not Satisfiable";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

// Separators are refused because Configure builds each header as name, colon, value: a name with a
// colon or line break in it would become a different header.
bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || std::strchr("()<>@,;:\\\"/[]?={}", c)) return false;
    }
    return true;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The length is given because a view made from the bare literal would end at its zero byte,
    // leaving that byte out of the search.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// Rounds to the nearest millisecond within 1 and INT_MAX: 1.5 gives 1500, and 0.0001 gives 1
// rather than 0, which curl takes as "use the default" instead of a very short limit.
long Milliseconds(double seconds) {
    double ms = seconds * 1000.0;
    if (ms >= static_cast<double>(INT_MAX)) return INT_MAX;
    return std::max(1L, static_cast<long>(ms + 0.5));
}

struct EasyDeleter {
    void operator()(CURL* e) const { curl::Curl().EasyCleanup(e); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl::Curl().SlistFreeAll(l); }
};

// Sets a transfer's options; those after a refused one are not set.
struct OptionSetter {
    const curl::CurlLibrary& c;
    CURL* e;
    CURLcode rc = CURLE_OK;
    template <CURLoption Option, typename T>
    void Set(T value) {
        if (rc == CURLE_OK) rc = c.SetOption<Option>(e, value);
    }
};

}  // namespace

// How a transfer ended, carried to the request or the blocking caller.
struct WebOutcome {
    WebResult result = WebResult::ConnectionError;
    long status = 0;
    std::string error;
    std::vector<WebHeader> headers;
    std::string body;
    std::int64_t contentLength = -1;
};

// One transfer, shared by its request (or blocking caller) and the worker.
struct WebTransfer {
    WebTransfer(WebRequestSpec s, std::shared_ptr<WebReceiver> r)
        : spec(std::move(s)), receiver(std::move(r)) {}

    WebRequestSpec spec;  // a copy of its own: curl reads the body while the request may be gone
    std::shared_ptr<WebReceiver> receiver;
    // Set by other threads, acted on by the worker. The transfer still ends through Finish, so its
    // waiter and receiver hear of it.
    std::atomic<bool> abort{false};
    // Set before onEnd runs, so an Abort that comes while the outcome is on its way to the main
    // thread leaves it alone.
    std::atomic<bool> finished{false};
    std::function<void(WebOutcome&&)> onEnd;  // worker thread

    // The request whose counters follow the transfer; cleared when the request goes away.
    std::mutex ownerMutex;
    WebRequest* owner = nullptr;

    // Worker-only state.
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> requestHeaders;
    // curl is given the address of this buffer and of the transfer itself, so the object must stay
    // in place while its handle lives; the worker's shared_ptr sees to that.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    long status = 0;
    std::string statusLine;
    std::vector<WebHeader> headers;
    bool responseReported = false;
    bool refused = false;
    std::string refusal;
    std::string body;
    std::int64_t contentLength = -1;
    std::ifstream packaged;
    std::string packagedPath;
    std::string server;  // the key of the server's share of connections

    void Refuse(std::string why) {
        refused = true;
        refusal = std::move(why);
    }

    // The headers of the final response are complete: tell the receiver. False when it threw.
    bool ReportResponse() {
        responseReported = true;
        contentLength = ParseLength(FindHeader(headers, "Content-Length"));
        {
            // Held while the counter is written: the request's destructor takes the same lock to
            // clear owner, so the request cannot vanish in between.
            std::lock_guard lock(ownerMutex);
            if (owner) owner->contentLength_.store(contentLength, std::memory_order_relaxed);
        }
        if (!receiver) return true;
        try {
            receiver->OnResponse(status, headers, contentLength);
            return true;
        } catch (...) {
            Refuse(Debug::Describe(std::current_exception()));
            return false;
        }
    }

    // One block of the body. False stops the transfer.
    bool Accept(const char* data, std::size_t size) {
        if (!responseReported && !ReportResponse()) return false;
        {
            std::lock_guard lock(ownerMutex);
            if (owner) owner->downloaded_.fetch_add(size, std::memory_order_relaxed);
        }
        // An error page is not the resource: keep it for the error, away from the receiver.
        if (!receiver || status >= 400) {
            body.append(data, size);
            return true;
        }
        try {
            if (receiver->OnData(data, size)) return true;
            Refuse(receiver->Error());
        } catch (...) {
            Refuse(Debug::Describe(std::current_exception()));
        }
        return false;
    }

    std::string StatusText() const {
        // Trimming matters for the space count below: "HTTP/2 404 " becomes "HTTP/2 404", has one
        // space, and gets " Not Found" added. "HTTP/1.1 404 Missing" has two and stays as the
        // server sent it.
        std::string line(Trim(statusLine));
        if (line.empty()) line = "HTTP " + std::to_string(status);
        // "HTTP/x NNN" without a reason phrase.
        auto firstSpace = line.find(' ');
        if (firstSpace != std::string::npos && line.find(' ', firstSpace + 1) == std::string::npos) {
            if (auto reason = ReasonPhrase(status); !reason.empty()) line.append(" ").append(reason);
        }
        return line;
    }

    // Main thread (or, with no engine, the worker): the outcome becomes the request's.
    // Returns true when a completion callback was waiting and `runCallback` was false.
    static bool Deliver(WebRequest& r, WebOutcome&& o, bool runCallback) {
        // The result fields are filled before done_ is set, as a reader that sees the request done
        // goes on to read them.
        r.result_ = o.result;
        r.responseCode_ = o.status;
        r.error_ = std::move(o.error);
        r.headers_ = std::move(o.headers);
        r.body_ = std::move(o.body);
        r.contentLength_.store(o.contentLength, std::memory_order_relaxed);
        std::function<void(WebRequest&)> callback;
        {
            // Setting done_ and taking the callback under one lock leaves OnCompleted two cases:
            // it registers before this and is taken here, or finds done_ set and runs its callback
            // itself. The callback runs after the lock is released, so it may call OnCompleted
            // again.
            std::lock_guard lock(r.completedMutex_);
            r.done_ = true;
            callback = std::move(r.completed_);
            r.completed_ = nullptr;
        }
        if (!callback) return false;
        if (!runCallback) return true;
        callback(r);
        return false;
    }
};

namespace {

WebOutcome Failure(std::string error) {
    WebOutcome o;
    o.error = std::move(error);
    return o;
}

// Carries an outcome to the main thread. If the posted call never runs (no engine, or the engine
// went away before its next frame) the request is still marked done, here, without callbacks.
class Delivery {
public:
    Delivery(std::weak_ptr<WebRequest> request, WebOutcome outcome)
        : request_(std::move(request)), outcome_(std::move(outcome)) {}
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    void Run() {
        // Marked first: if the callback throws, the destructor must not deliver a second time with
        // an outcome already moved away.
        delivered_ = true;
        if (auto r = request_.lock()) WebTransfer::Deliver(*r, std::move(outcome_), true);
    }

    ~Delivery() {
        if (delivered_) return;
        try {
            if (auto r = request_.lock()) {
                std::string url = r->Spec().url;
                if (WebTransfer::Deliver(*r, std::move(outcome_), false))
                    Debug::LogWarning(
                        "web request to " + url +
                        " ended with no engine running: marked done, its completion callback not run");
            }
        } catch (...) {
            // Nothing may escape a destructor; the request stays as it was.
        }
    }

private:
    std::weak_ptr<WebRequest> request_;
    WebOutcome outcome_;
    bool delivered_ = false;
};

// Returns the problem, or an empty text when the spec is usable. The method is upper-cased in
// place, since Configure compares it exactly; "post" leaves here as "POST".
std::string CheckSpec(WebRequestSpec& spec) {
    std::string method;
    for (char c : spec.method) method += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (method != "GET" && method != "POST" && method != "PUT" && method != "HEAD" && method != "DELETE")
        return "unsupported request method: " + spec.method;
    spec.method = method;
    if (spec.url.empty()) return "empty request address";
    if (HasLineBreakOrNul(spec.url)) return "malformed request address";
    for (auto& h : spec.headers) {
        if (!IsToken(h.name)) return "malformed request header name: " + h.name;
        if (HasLineBreakOrNul(h.value)) return "malformed value of request header " + h.name;
    }
    if (HasLineBreakOrNul(spec.proxy)) return "malformed proxy address";
    return {};
}

// The one web worker: a curl multi handle driving every network transfer, and the reads of
// packaged files, so that receivers always run on one thread.
class WebWorker {
public:
    static WebWorker& Get() {
        static WebWorker worker;
        return worker;
    }

    // Wakes the worker both ways, as it sleeps in curl's poll when curl is there and on the
    // condition variable when it is not. A wake sent before the poll starts makes that poll return
    // at once, so a transfer queued in between is not left waiting.
    void Queue(std::shared_ptr<WebTransfer> t) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(t));
        }
        cv_.notify_one();
        WakeWorker();
    }

    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    WebWorker() {
        // Statics die in reverse order: touch the log first so it outlives the worker.
        Debug::RemoveListener(0);
        thread_ = std::thread([this] {
            StartCurl();
            Run();
        });
    }

    ~WebWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_one();
        WakeWorker();
        // The thread must be gone before the multi handle is freed, and g_wakeMulti is cleared in
        // between so that a late WakeWorker does not touch it. On stop, Run ends what is left as
        // aborted.
        thread_.join();
        {
            std::lock_guard lock(g_wakeMutex);
            g_wakeMulti = nullptr;
        }
        if (multi_) curl_->MultiCleanup(multi_);
    }

    // On the worker: the first transfer waits here, not the caller, for a load still running.
    void StartCurl() {
        std::string why;
        curl_ = curl::CurlLibrary::Load(&why);
        if (curl_) {
            multi_ = curl_->MultiInit();
            if (!multi_) why = "cannot create a curl multi handle";
        }
        if (!multi_) {
            // Kept as the error of each later network transfer. The thread runs on, because
            // packaged files can be read without curl.
            curlProblem_ = "the web worker could not start curl: " + why;
            Debug::LogWarning(curlProblem_);
            return;
        }
        std::lock_guard lock(g_wakeMutex);
        g_wakeMulti = multi_;
    }

    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<WebTransfer>> incoming;
            bool stopping;
            {
                // Takes the whole queue at once and lets go of the lock before any transfer
                // begins: a receiver called from Begin may Send again, and Queue needs this mutex.
                std::lock_guard lock(mutex_);
                incoming.swap(queue_);
                stopping = stopping_;
            }
            if (stopping) {
                // The process is ending: whatever runs ends as aborted, so no waiter hangs.
                for (auto& t : incoming) Finish(t, Failure(std::string(kWebErrorAborted)), true);
                AbortAll();
                return;
            }
            for (auto& t : incoming) Begin(std::move(t));
            if (!active_.empty()) {
                int running = 0;
                curl_->MultiPerform(multi_, &running);
                Collect();
            }
            // After Collect, so a transfer that curl has just finished keeps its real outcome even
            // if an abort was asked for meanwhile.
            SweepAborts();
            bool readingPackaged = StepPackaged();
            if (multi_) {
                // No wait while a file is being read, so its next block follows at once; otherwise
                // sleep until the network, a curl timer or a wake calls.
                curl_->MultiPoll(multi_, nullptr, 0, readingPackaged ? 0 : kIdlePollMs, nullptr);
            } else {
                // Without curl only packaged reads can run; sleep until there is work.
                std::unique_lock lock(mutex_);
                cv_.wait_for(lock, std::chrono::milliseconds(readingPackaged ? 0 : kIdlePollMs),
                             [&] { return stopping_ || !queue_.empty(); });
            }
        }
    }

    void Begin(std::shared_ptr<WebTransfer> t) {
        if (t->abort) return Finish(t, Failure(std::string(kWebErrorAborted)), true);
        if (auto problem = CheckSpec(t->spec); !problem.empty()) return Finish(t, Failure(problem), false);
        // Ahead of the multi_ check, since a packaged file needs no curl.
        if (IStartsWith(t->spec.url, kJarScheme)) return BeginPackaged(std::move(t));
        if (!multi_) return Finish(t, Failure(curlProblem_), false);
        t->server = ServerKey(t->spec);
        Server& server = servers_[t->server];
        // A transfer over the limit waits outside curl, so its timeouts do not run until Release
        // starts it.
        if (server.running >= WebRequests::kMaxConnectionsPerHost) {
            server.waiting.push_back(std::move(t));
            return;
        }
        Run(std::move(t));
    }

    // The connection limit is kept here rather than by curl, whose own queue of transfers that
    // wait for a connection can miss the moment one is free and sit until the next poll ends.
    struct Server {
        int running = 0;
        std::deque<std::shared_ptr<WebTransfer>> waiting;
    };

    // Names the server as scheme, host, port and proxy, in lower case. Host Files over http
    // without a port and host files with port 80 both give "http|files|80|", so they share one
    // limit; https to that host gives 443 and a limit of its own.
    static std::string ServerKey(const WebRequestSpec& spec) {
        const curl::CurlLibrary& c = curl::Curl();
        std::string key;
        if (CURLU* u = c.Url()) {
            if (c.UrlSet(u, CURLUPART_URL, spec.url.c_str(), CURLU_DEFAULT_SCHEME) == CURLUE_OK) {
                for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
                    char* value = nullptr;
                    if (c.UrlGet(u, part, &value, CURLU_DEFAULT_PORT) == CURLUE_OK && value) key += value;
                    c.Free(value);
                    key += '|';
                }
            }
            c.UrlCleanup(u);
        }
        if (key.empty()) key = spec.url;  // curl will refuse it; it still waits its turn
        std::transform(key.begin(), key.end(), key.begin(), Lower);
        return key + spec.proxy;
    }

    // Hands the transfer to curl; it counts against its server until it leaves curl.
    void Run(std::shared_ptr<WebTransfer> t) {
        // Configure and the hand-over fail without touching the running count, so a failed start
        // ends in Finish alone and needs no Release.
        std::string problem = Configure(*t);
        if (problem.empty() && curl_->MultiAddHandle(multi_, t->easy.get()) != CURLM_OK)
            problem = "cannot start the transfer";
        if (!problem.empty()) return Finish(t, Failure(problem), false);
        ++servers_[t->server].running;
        // Taken before t is moved into the map, which from here on keeps the transfer alive for
        // the raw pointers curl holds to it.
        CURL* easy = t->easy.get();
        active_.emplace(easy, std::move(t));
    }

    // A transfer of `key` left curl: the next one waiting for that server takes its place.
    void Release(const std::string& key) {
        auto found = servers_.find(key);
        if (found == servers_.end()) return;
        --found->second.running;
        // A loop, because a waiting transfer that was aborted or fails to start takes no place:
        // the one after it then gets its turn, instead of waiting for a release that may not come.
        while (found->second.running < WebRequests::kMaxConnectionsPerHost &&
               !found->second.waiting.empty()) {
            auto next = std::move(found->second.waiting.front());
            found->second.waiting.pop_front();
            if (next->abort)
                Finish(next, Failure(std::string(kWebErrorAborted)), true);
            else
                Run(std::move(next));
        }
        if (found->second.running == 0 && found->second.waiting.empty()) servers_.erase(found);
    }

    // Builds the curl handle for one transfer and returns an empty text on success. curl copies
    // the strings given here except the request body, which it reads straight from t.spec while
    // sending.
    static std::string Configure(WebTransfer& t) {
        const curl::CurlLibrary& c = curl::Curl();
        t.easy.reset(c.EasyInit());
        CURL* e = t.easy.get();
        if (!e) return "cannot create a curl transfer";
        const WebRequestSpec& s = t.spec;
        OptionSetter o{c, e};
        o.Set<CURLOPT_URL>(s.url.c_str());
        o.Set<CURLOPT_PRIVATE>(static_cast<void*>(&t));
        o.Set<CURLOPT_ERRORBUFFER>(t.errorBuffer);
        // Stops curl from using signals for timeouts, which would be process-wide and are not fit
        // for a program with several threads.
        o.Set<CURLOPT_NOSIGNAL>(1L);
        o.Set<CURLOPT_PROTOCOLS_STR>("http,https");
        o.Set<CURLOPT_FOLLOWLOCATION>(1L);
        o.Set<CURLOPT_MAXREDIRS>(kMaxRedirects);
        // A redirect is held to the same two schemes, so a server cannot send the transfer on to a
        // local file, say.
        o.Set<CURLOPT_REDIR_PROTOCOLS_STR>("http,https");
        // Without this, a proxy's reply to CONNECT, often "200 Connection established", would
        // reach OnHeader and be reported as the final response.
        o.Set<CURLOPT_SUPPRESS_CONNECT_HEADERS>(1L);
        o.Set<CURLOPT_HEADERFUNCTION>(&WebWorker::OnHeader);
        o.Set<CURLOPT_HEADERDATA>(static_cast<void*>(&t));
        o.Set<CURLOPT_WRITEFUNCTION>(&WebWorker::OnBody);
        o.Set<CURLOPT_WRITEDATA>(static_cast<void*>(&t));
        // A body that streams to a receiver comes in large blocks: fewer calls and fewer writes.
        if (t.receiver) o.Set<CURLOPT_BUFFERSIZE>(kReceiverBlockBytes);
        // An empty proxy turns proxies off, the environment's included.
        o.Set<CURLOPT_PROXY>(s.proxy.c_str());
        // Sets aside the environment's no_proxy list, so a given proxy is used for each host.
        o.Set<CURLOPT_NOPROXY>("");
        o.Set<CURLOPT_SSL_VERIFYPEER>(s.verifyPeer ? 1L : 0L);
        o.Set<CURLOPT_SSL_VERIFYHOST>(s.verifyPeer ? 2L : 0L);
        if (s.timeoutSeconds > 0) o.Set<CURLOPT_TIMEOUT_MS>(Milliseconds(s.timeoutSeconds));
        if (s.connectTimeoutSeconds > 0)
            o.Set<CURLOPT_CONNECTTIMEOUT_MS>(Milliseconds(s.connectTimeoutSeconds));

        // POST and PUT send a body even when it is empty, with a length of 0; DELETE only when
        // there is something to send.
        bool sendsBody = s.method == "POST" || s.method == "PUT" || (s.method == "DELETE" && !s.body.empty());
        if (s.method == "GET")
            o.Set<CURLOPT_HTTPGET>(1L);
        else if (s.method == "HEAD")
            o.Set<CURLOPT_NOBODY>(1L);
        else if (s.method == "POST")
            o.Set<CURLOPT_POST>(1L);
        else
            o.Set<CURLOPT_CUSTOMREQUEST>(s.method.c_str());
        if (sendsBody) {
            // The size is needed because a body may contain zero bytes; without it curl would
            // measure the text up to the first one. Setting POSTFIELDS also makes curl send a
            // POST, which CUSTOMREQUEST above renames to PUT or DELETE.
            o.Set<CURLOPT_POSTFIELDSIZE_LARGE>(static_cast<curl_off_t>(s.body.size()));
            o.Set<CURLOPT_POSTFIELDS>(s.body.data());
        }

        curl_slist* list = nullptr;
        bool hasExpect = false;
        for (auto& h : s.headers) {
            hasExpect = hasExpect || IEquals(h.name, "Expect");
            // "Name;" is how curl is told to send a header with an empty value.
            std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
            curl_slist* grown = c.SlistAppend(list, line.c_str());
            if (!grown) {
                c.SlistFreeAll(list);
                return "out of memory";
            }
            list = grown;
        }
        // No "Expect: 100-continue" round trip before bodies.
        if (!hasExpect && sendsBody) {
            // A name with nothing after the colon removes the header curl would add by itself. If
            // memory runs out here the request still works, so the old list is kept.
            if (curl_slist* grown = c.SlistAppend(list, "Expect:")) list = grown;
        }
        // curl does not copy the list: the transfer owns it until Finish.
        t.requestHeaders.reset(list);
        if (list) o.Set<CURLOPT_HTTPHEADER>(list);

        if (!s.verifyPeer) {
            char* host = nullptr;
            CURLU* u = c.Url();
            if (u && c.UrlSet(u, CURLUPART_URL, s.url.c_str(), 0) == CURLUE_OK)
                c.UrlGet(u, CURLUPART_HOST, &host, 0);
            Debug::LogWarning(std::string("web request without certificate checks to ") +
                              (host ? host : "?"));
            c.Free(host);
            c.UrlCleanup(u);
        }
        return o.rc == CURLE_OK ? std::string()
                                : std::string("cannot set up the transfer: ") + c.EasyStrerror(o.rc);
    }

    // curl calls this once per header line, the blank line that ends each response included. With
    // a redirecting 302 followed by a 200, the first block is collected and passed over at its
    // blank line, the second status line clears it, and the second blank line reports the 200.
    static std::size_t OnHeader(char* buffer, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<WebTransfer*>(user);
        std::size_t length = size * count;
        std::string_view line(buffer, length);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or a 100 Continue): only the last one counts.
            t.statusLine.assign(line);
            t.headers.clear();
            t.status = 0;
            auto sp = line.find(' ');
            if (sp != line.npos) {
                std::string_view rest = line.substr(sp + 1);
                long code = 0;
                for (std::size_t i = 0; i < rest.size() && i < 3 && rest[i] >= '0' && rest[i] <= '9'; ++i)
                    code = code * 10 + (rest[i] - '0');
                t.status = code;
            }
        } else if (line.empty()) {
            bool interim = t.status < 200;
            // A 304 or a 3xx without Location is not followed, so it is itself the final response.
            bool redirected = t.status >= 300 && t.status < 400 && t.status != 304 &&
                              FindHeader(t.headers, "Location").has_value();
            // responseReported also keeps the end of trailers, which come after the body, from
            // reporting again.
            if (!t.responseReported && !interim && !redirected && !t.ReportResponse())
                return CURL_WRITEFUNC_ERROR;
        } else if ((line.front() == ' ' || line.front() == '\t') && !t.headers.empty()) {
            t.headers.back().value.append(" ").append(Trim(line));
        } else if (auto colon = line.find(':'); colon != line.npos) {
            t.headers.push_back(
                {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        }
        return length;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<WebTransfer*>(user);
        std::size_t length = size * count;
        return t.Accept(data, length) ? length : CURL_WRITEFUNC_ERROR;
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* msg = curl_->MultiInfoRead(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active_.find(msg->easy_handle);
            if (it == active_.end()) continue;
            auto t = std::move(it->second);
            active_.erase(it);
            CURLcode code = msg->data.result;  // read before the handle leaves: msg dies with it
            // The handle must leave the multi handle before Finish cleans it up.
            curl_->MultiRemoveHandle(multi_, t->easy.get());
            Complete(t, code);
            Release(t->server);
        }
    }

    static void Complete(const std::shared_ptr<WebTransfer>& t, CURLcode code) {
        long status = 0;
        curl::Curl().GetInfo<CURLINFO_RESPONSE_CODE>(t->easy.get(), &status);
        if (status > 0) t->status = status;
        // An empty body (HEAD, 204) never reached the write callback.
        if (code == CURLE_OK && !t->responseReported && !t->refused && t->status > 0) t->ReportResponse();
        WebOutcome o;
        o.status = t->status;
        // The refusal comes first: when a receiver stops the data, curl reports a write error,
        // which would otherwise pass for a connection failure.
        if (t->refused) {
            o.result = WebResult::DataProcessingError;
            o.error = t->refusal;
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            o.result = WebResult::ConnectionError;
            o.error = kWebErrorTimeout;
        } else if (code != CURLE_OK) {
            o.result = WebResult::ConnectionError;
            o.error = t->errorBuffer[0] ? t->errorBuffer : curl::Curl().EasyStrerror(code);
        } else if (t->status >= 400) {
            o.result = WebResult::ProtocolError;
            o.error = t->StatusText();
        } else {
            o.result = WebResult::Success;
        }
        o.headers = std::move(t->headers);
        o.body = std::move(t->body);
        o.contentLength = t->contentLength;
        Finish(t, std::move(o), false);
    }

    void SweepAborts() {
        std::vector<std::string> released;
        for (auto it = active_.begin(); it != active_.end();) {
            if (!it->second->abort) {
                ++it;
                continue;
            }
            auto t = std::move(it->second);
            it = active_.erase(it);
            curl_->MultiRemoveHandle(multi_, t->easy.get());
            Abort(t);
            released.push_back(t->server);
        }
        for (auto& [key, server] : servers_) {
            auto asked = [](const auto& t) { return t->abort.load(); };
            if (std::none_of(server.waiting.begin(), server.waiting.end(), asked)) continue;
            auto aborted = std::stable_partition(server.waiting.begin(), server.waiting.end(),
                                                 [&](const auto& t) { return !asked(t); });
            for (auto it = aborted; it != server.waiting.end(); ++it) Abort(*it);
            server.waiting.erase(aborted, server.waiting.end());
        }
        // Only now, because Release may erase from servers_, which the loop above walks, and may
        // add to active_, which the first loop walks.
        for (const auto& key : released) Release(key);
    }

    // Empties the server table without Release, which would start waiting transfers while the
    // worker is stopping.
    void AbortAll() {
        for (auto& [easy, t] : active_) {
            curl_->MultiRemoveHandle(multi_, easy);
            Abort(t);
        }
        active_.clear();
        for (auto& [key, server] : servers_)
            for (auto& t : server.waiting) Abort(t);
        servers_.clear();
        for (auto& t : packaged_) Abort(t);
        packaged_.clear();
    }

    // Passes on the status, headers and length that arrived, but not the partial body. Taking the
    // transfer out of its container is left to the caller.
    static void Abort(const std::shared_ptr<WebTransfer>& t) {
        WebOutcome o = Failure(std::string(kWebErrorAborted));
        o.status = t->status;
        o.headers = std::move(t->headers);
        o.contentLength = t->contentLength;
        Finish(t, std::move(o), true);
    }

    // --- packaged files ---------------------------------------------------------------------

    void BeginPackaged(std::shared_ptr<WebTransfer> t) {
        auto path = WebRequests::PackagedPath(t->spec.url);
        if (!path) return Finish(t, Failure("packaged file address refused: " + t->spec.url), false);
        std::error_code ec;
        bool regular = fs::is_regular_file(*path, ec);
        std::uintmax_t size = regular ? fs::file_size(*path, ec) : 0;
        if (regular && !ec) t->packaged.open(*path, std::ios::binary);
        if (!t->packaged.is_open()) return Finish(t, Failure("packaged file not found: " + *path), false);
        t->packagedPath = *path;
        // Status and length are made up so that receivers, progress and FindHeader work as they do
        // for the network.
        t->status = 200;
        t->headers.push_back({"Content-Length", std::to_string(size)});
        if (!t->ReportResponse()) return FinishPackaged(t);
        if (t->spec.method == "HEAD") return FinishPackaged(t);
        packaged_.push_back(std::move(t));
    }

    // One block of each packaged read; true while some remain.
    bool StepPackaged() {
        std::vector<char> block(packaged_.empty() ? 0 : kPackagedBlock);
        for (auto it = packaged_.begin(); it != packaged_.end();) {
            auto& t = *it;
            bool done = false;
            if (t->abort) {
                Abort(t);
                done = true;
            } else {
                // The bytes are handed on before eof is looked at, since the last block can bring
                // both. A 600 KiB file reads 256, 256 and 88 with eof; one of 512 KiB needs a
                // third read that brings 0 bytes and eof.
                t->packaged.read(block.data(), static_cast<std::streamsize>(block.size()));
                auto got = static_cast<std::size_t>(t->packaged.gcount());
                if (got > 0 && !t->Accept(block.data(), got)) {
                    FinishPackaged(t);
                    done = true;
                } else if (t->packaged.eof()) {
                    FinishPackaged(t);
                    done = true;
                } else if (!t->packaged) {
                    Finish(t, Failure("cannot read packaged file: " + t->packagedPath), false);
                    done = true;
                }
            }
            it = done ? packaged_.erase(it) : it + 1;
        }
        return !packaged_.empty();
    }

    static void FinishPackaged(const std::shared_ptr<WebTransfer>& t) {
        WebOutcome o;
        o.status = t->status;
        if (t->refused) {
            o.result = WebResult::DataProcessingError;
            o.error = t->refusal;
        } else {
            o.result = WebResult::Success;
        }
        o.headers = std::move(t->headers);
        o.body = std::move(t->body);
        o.contentLength = t->contentLength;
        Finish(t, std::move(o), false);
    }

    // The receiver hears the end first, then the waiter. The end handler leaves the active count,
    // so a count of 0 means every completion is posted or handed over.
    static void Finish(const std::shared_ptr<WebTransfer>& t, WebOutcome&& o, bool aborted) {
        if (t->receiver) {
            // Exceptions stop here: one that left the worker thread would end the process.
            try {
                t->receiver->OnFinished(o.result, aborted);
            } catch (...) {
                Debug::LogException(std::current_exception(), "web receiver OnFinished");
            }
        }
        t->packaged.close();
        t->requestHeaders.reset();
        t->easy.reset();
        t->finished = true;
        auto end = std::move(t->onEnd);
        t->onEnd = nullptr;
        try {
            if (end) end(std::move(o));
        } catch (...) {
            Debug::LogException(std::current_exception(), "web request completion");
        }
    }

    // Worker-only, set as it starts.
    const curl::CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::string curlProblem_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    // queue_ and stopping_ are shared with other threads under mutex_; active_, servers_ and
    // packaged_ belong to the worker thread and have no lock.
    std::vector<std::shared_ptr<WebTransfer>> queue_;
    bool stopping_ = false;
    std::unordered_map<CURL*, std::shared_ptr<WebTransfer>> active_;
    std::unordered_map<std::string, Server> servers_;
    std::vector<std::shared_ptr<WebTransfer>> packaged_;
};

void Dispatch(std::shared_ptr<WebTransfer> t) {
    // Counted before queueing: the worker could otherwise finish the transfer and subtract first,
    // and the count would show -1.
    g_activeTransfers.fetch_add(1);
    WebWorker::Get().Queue(std::move(t));
}

}  // namespace

// --- headers ---------------------------------------------------------------------------------

std::optional<std::string> FindHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    for (auto& h : headers)
        if (IEquals(h.name, name)) return h.value;
    return std::nullopt;
}

// --- WebRequest ------------------------------------------------------------------------------

WebRequest::WebRequest(WebRequestSpec spec) : spec_(std::move(spec)) {}

// A dropped request runs on to its end (a fire-and-forget POST still goes out); only its
// counters stop following it. Abort() is how a transfer is stopped.
WebRequest::~WebRequest() {
    if (!transfer_) return;
    std::lock_guard lock(transfer_->ownerMutex);
    transfer_->owner = nullptr;
}

float WebRequest::DownloadProgress() const {
    if (done_) return 1.0f;
    std::int64_t length = ContentLength();
    // An unknown length is -1 and an empty body 0; both show 0 until the request is done.
    // Otherwise 50 of 200 bytes give 0.25, and a body longer than announced stays at 1.
    if (length <= 0) return 0.0f;
    return static_cast<float>(
        std::min(1.0, static_cast<double>(DownloadedBytes()) / static_cast<double>(length)));
}

void WebRequest::Abort() {
    if (done_) return;
    abortRequested_ = true;
    // The request is not done on return: the worker ends the transfer and the outcome comes by the
    // usual way.
    if (transfer_ && !transfer_->finished) {
        transfer_->abort = true;
        WakeWorker();
    }
}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> callback) {
    if (!callback) return;
    {
        std::lock_guard lock(completedMutex_);
        if (!done_) {
            if (completed_) {
                // Several callbacks become one that runs them in order of registration.
                completed_ = [first = std::move(completed_), second = std::move(callback)](WebRequest& r) {
                    first(r);
                    second(r);
                };
            } else {
                completed_ = std::move(callback);
            }
            return;
        }
    }
    callback(*this);
}

// --- WebRequests -----------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequests::Send(WebRequestSpec spec, std::shared_ptr<WebReceiver> receiver) {
    struct Made : WebRequest {
        explicit Made(WebRequestSpec s) : WebRequest(std::move(s)) {}
    };
    // The request gets its own copy of the spec and so keeps the method as the caller wrote it,
    // while CheckSpec changes the transfer's. Made gives make_shared a public constructor to call.
    std::shared_ptr<WebRequest> request = std::make_shared<Made>(spec);
    auto transfer = std::make_shared<WebTransfer>(std::move(spec), std::move(receiver));
    transfer->owner = request.get();
    request->transfer_ = transfer;
    // Holds the request weakly, so a dropped one is not kept alive by its transfer. Leave
    // subtracts in its destructor, hence also when Post throws.
    transfer->onEnd = [weak = std::weak_ptr<WebRequest>(request)](WebOutcome&& o) {
        struct Leave {
            ~Leave() { g_activeTransfers.fetch_sub(1); }
        } leave;  // last: with no engine the request is marked done first
        auto delivery = std::make_shared<Delivery>(weak, std::move(o));
        MainThread::Post([delivery] { delivery->Run(); });
    };
    Dispatch(std::move(transfer));
    return request;
}

WebResponse WebRequests::SendBlocking(WebRequestSpec spec, std::shared_ptr<WebReceiver> receiver,
                                      const std::atomic<bool>* abort) {
    // A receiver runs on the worker; waiting there would block the thread that has to finish the
    // transfer.
    if (WebWorker::Get().OnWorkerThread())
        throw std::logic_error("WebRequests::SendBlocking on the web worker would wait for itself");
    struct Waiter {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        WebOutcome outcome;
    };
    // Shared with the end handler, because the caller may wake and return while the worker is
    // still leaving the handler's lock.
    auto waiter = std::make_shared<Waiter>();
    auto transfer = std::make_shared<WebTransfer>(std::move(spec), std::move(receiver));
    transfer->onEnd = [waiter](WebOutcome&& o) {
        g_activeTransfers.fetch_sub(1);
        std::lock_guard lock(waiter->mutex);
        waiter->outcome = std::move(o);
        waiter->done = true;
        waiter->cv.notify_all();
    };
    Dispatch(transfer);
    std::unique_lock lock(waiter->mutex);
    // An abort does not end the wait: it goes on until the worker has finished, by which time the
    // receiver's last call is over. The caller's flag cannot signal, so it is looked at about
    // every 10 ms; without a flag the wait has no time limit of its own.
    while (!waiter->done) {
        if (abort && abort->load() && !transfer->abort) {
            transfer->abort = true;
            WakeWorker();
        }
        if (abort)
            waiter->cv.wait_for(lock, kBlockingAbortPoll);
        else
            waiter->cv.wait(lock);
    }
    WebOutcome& o = waiter->outcome;
    WebResponse response;
    response.result = o.result;
    response.status = o.status;
    response.error = std::move(o.error);
    response.headers = std::move(o.headers);
    response.body = std::move(o.body);
    response.contentLength = o.contentLength;
    return response;
}

std::optional<std::string> WebRequests::PackagedPath(std::string_view url) {
    if (!IStartsWith(url, kJarScheme)) return std::nullopt;
    std::string_view rest = url.substr(kJarScheme.size());
    if (auto bang = rest.find('!'); bang != rest.npos) {
        rest = rest.substr(bang + 1);
        if (!rest.starts_with("/")) return std::nullopt;
        rest.remove_prefix(1);
        if (rest.starts_with("assets/")) rest.remove_prefix(7);
    }
    while (rest.starts_with("/")) rest.remove_prefix(1);
    if (rest.empty() || rest.find('\0') != rest.npos) return std::nullopt;
    // The leading slashes are gone by now, which matters below: joining an absolute path to base
    // would replace base.
    fs::path relative(rest);
    for (auto& part : relative)
        if (part == "..") return std::nullopt;

    std::error_code ec;
    fs::path base = fs::absolute(AppPaths::ContentPath(), ec);
    if (ec) return std::nullopt;
    base = fs::weakly_canonical(base, ec);
    if (ec) return std::nullopt;
    // Canonical on both sides: a link inside the folder may not lead out of it.
    fs::path full = fs::weakly_canonical(base / relative, ec);
    if (ec) return std::nullopt;
    // Walks the folder's components against the file's: /g/data and /g/data/a.png agree on all of
    // the folder's, while /g/data2/a.png fails at "data2", which a plain text prefix would let
    // through.
    auto b = base.begin(), f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        if (b->empty() && std::next(b) == base.end()) break;  // trailing separator of the folder
        if (f == full.end() || *f != *b) return std::nullopt;
    }
    if (f == full.end()) return std::nullopt;  // the folder itself names no file
    return full.string();
}

int WebRequests::ActiveTransfers() {
    return g_activeTransfers.load();
}

}  // namespace engine
