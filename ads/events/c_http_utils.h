#pragma once
// The helper's HTTP client: one bounded queue of requests (at most 500 waiting) served by two
// worker threads, "threadA" and "threadB", each running one blocking exchange at a time (30 s
// limit, no proxy). A completion runs on the worker that made the exchange, or at once on the
// caller's thread when the queue refused the request (status -3). curl stays out of this header.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace com::plovra::helper {

class CHttpUtils {
public:
    static constexpr std::size_t kMaxWaiting = 500;
    static constexpr std::int32_t kRefused = -3;
    static constexpr std::int64_t kTimeoutMs = 30000;

    // (response text, status: 0 when none was read, -3 when refused; error text or empty)
    using AsyRequestCallback =
        std::function<void(const std::string& respStr, std::int32_t statusCode, const std::string& webEx)>;
    using Headers = std::map<std::string, std::string>;

    // One queue and its workers; the process has one (the statics below), tests may make more.
    class Pool {
    public:
        Pool();
        ~Pool();  // stops the workers after their exchange in flight; waiting requests are dropped
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        // Starts both workers once; requests queued before wait for them.
        void Start();
        void HttpAsyncRequest(const std::string& url, const std::string& reqMethod,
                              AsyRequestCallback callback, std::optional<Headers> headers,
                              std::optional<std::string> postData);
        std::size_t Waiting() const;

    private:
        struct Impl;
        std::unique_ptr<Impl> impl_;
    };

    static void Init();
    // Tests only: requests handed to the process's queue so far (refused ones too).
    static std::size_t RequestedForTests();
    static void HttpAsyncRequest(const std::string& url, const std::string& reqMethod,
                                 AsyRequestCallback callback, std::optional<Headers> headers,
                                 std::optional<std::string> postData);
    // One blocking exchange on the calling thread.
    static void HttpSyncRequestTask(const std::string& url, const std::string& reqMethod,
                                    const AsyRequestCallback& callback, const std::optional<Headers>& headers,
                                    const std::optional<std::string>& postData);

    CHttpUtils() = delete;
};

}  // namespace com::plovra::helper
