#include "ads/events/c_http_utils.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "ads/events/ad_helper_log.h"
#include "engine/exception_text.h"

namespace com::plovra::helper {

namespace {

struct RequestAction {
    std::string URL;
    std::string ReqMethod;
    CHttpUtils::AsyRequestCallback Callback;
    std::optional<CHttpUtils::Headers> Headers;
    std::optional<std::string> PostData;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CHttpUtils::Pool::Impl {
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<RequestAction> actions;
    std::vector<std::thread> workers;
    bool stopping = false;
    bool started = false;

    void Run() {
        for (;;) {
            RequestAction action;
            {
                std::unique_lock guard(lock);
                wake.wait(guard, [this] { return stopping || !actions.empty(); });
                if (stopping) return;
                action = std::move(actions.front());
                actions.pop_front();
            }
            try {
                HttpSyncRequestTask(action.URL, action.ReqMethod, action.Callback, action.Headers,
                                    action.PostData);
            } catch (...) {
                AdHelperLog::E("CHttpThread error: " + engine::ExceptionMessage(std::current_exception()));
            }
        }
    }
};

CHttpUtils::Pool::Pool() : impl_(std::make_unique<Impl>()) {}

CHttpUtils::Pool::~Pool() {
    {
        std::lock_guard guard(impl_->lock);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    for (auto& t : impl_->workers) t.join();
}

void CHttpUtils::Pool::Start() {
    std::lock_guard guard(impl_->lock);
    if (impl_->started) return;
    impl_->started = true;
    GlobalInit();
    for (const char* name : {"threadA", "threadB"}) {
        impl_->workers.emplace_back([impl = impl_.get()] { impl->Run(); });
        pthread_setname_np(impl_->workers.back().native_handle(), name);
    }
}

void CHttpUtils::Pool::HttpAsyncRequest(const std::string& url, const std::string& reqMethod,
                                        AsyRequestCallback callback, std::optional<Headers> headers,
                                        std::optional<std::string> postData) {
    {
        std::lock_guard guard(impl_->lock);
        if (impl_->actions.size() < kMaxWaiting) {
            impl_->actions.push_back(
                {url, reqMethod, std::move(callback), std::move(headers), std::move(postData)});
            callback = nullptr;
        }
    }
    if (callback) {
        callback(std::string(), kRefused, std::string());
        return;
    }
    impl_->wake.notify_all();
}

std::size_t CHttpUtils::Pool::Waiting() const {
    std::lock_guard guard(impl_->lock);
    return impl_->actions.size();
}

namespace {
CHttpUtils::Pool& Process() {
    // Never destroyed: the workers run for the life of the process.
    static auto* pool = new CHttpUtils::Pool();
    return *pool;
}
std::atomic<std::size_t> requested{0};
}  // namespace

void CHttpUtils::Init() {
    Process().Start();
}

std::size_t CHttpUtils::RequestedForTests() {
    return requested.load();
}

void CHttpUtils::HttpAsyncRequest(const std::string& url, const std::string& reqMethod,
                                  AsyRequestCallback callback, std::optional<Headers> headers,
                                  std::optional<std::string> postData) {
    ++requested;
    Process().HttpAsyncRequest(url, reqMethod, std::move(callback), std::move(headers), std::move(postData));
}

void CHttpUtils::HttpSyncRequestTask(const std::string& url, const std::string& reqMethod,
                                     const AsyRequestCallback& callback,
                                     const std::optional<Headers>& headers,
                                     const std::optional<std::string>& postData) {
    GlobalInit();
    std::string response;
    std::int32_t status = 0;
    std::string error;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    if (!curl) {
        error = "could not create the request";
    } else {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(kTimeoutMs));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response);
        list = curl_slist_append(list, "Content-Type: application/json");
        list = curl_slist_append(list, "Expect:");
        if (headers)
            for (const auto& [name, value] : *headers)
                list = curl_slist_append(list, (name + ": " + value).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        const auto method = Upper(reqMethod);
        if (method == "POST") {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            const std::string& body = postData ? *postData : std::string();
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            const CURLcode rc = curl_easy_perform(curl);
            if (rc != CURLE_OK) error = curl_easy_strerror(rc);
        } else {
            if (method != "GET") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
            const CURLcode rc = curl_easy_perform(curl);
            if (rc != CURLE_OK) error = curl_easy_strerror(rc);
        }
        long code = 0;
        if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
            status = static_cast<std::int32_t>(code);
        if (!error.empty()) AdHelperLog::W("HttpSyncRequestTask error: " + error);
    }
    curl_slist_free_all(list);
    if (curl) curl_easy_cleanup(curl);
    if (callback) callback(response, status, error);
}

}  // namespace com::plovra::helper
