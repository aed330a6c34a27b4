#include "ads/events/c_http_utils.h"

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
#include "engine/platform/curl_library.h"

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
    std::string response;
    std::int32_t status = 0;
    std::string error;
    const engine::curl::CurlLibrary* c = engine::curl::CurlLibrary::Load(&error);
    CURL* curl = c ? c->EasyInit() : nullptr;
    curl_slist* list = nullptr;
    if (!c) {
        AdHelperLog::W("HttpSyncRequestTask error: " + error);
    } else if (!curl) {
        error = "could not create the request";
    } else {
        c->SetOption<CURLOPT_URL>(curl, url.c_str());
        c->SetOption<CURLOPT_NOPROXY>(curl, "*");
        c->SetOption<CURLOPT_TIMEOUT_MS>(curl, static_cast<long>(kTimeoutMs));
        c->SetOption<CURLOPT_NOSIGNAL>(curl, 1L);
        c->SetOption<CURLOPT_PROTOCOLS_STR>(curl, "http,https");
        c->SetOption<CURLOPT_WRITEFUNCTION>(curl, &Collect);
        c->SetOption<CURLOPT_WRITEDATA>(curl, static_cast<void*>(&response));
        list = c->SlistAppend(list, "Content-Type: application/json");
        list = c->SlistAppend(list, "Expect:");
        if (headers)
            for (const auto& [name, value] : *headers)
                list = c->SlistAppend(list, (name + ": " + value).c_str());
        c->SetOption<CURLOPT_HTTPHEADER>(curl, list);
        const auto method = Upper(reqMethod);
        if (method == "POST") {
            c->SetOption<CURLOPT_POST>(curl, 1L);
            const std::string& body = postData ? *postData : std::string();
            c->SetOption<CURLOPT_POSTFIELDS>(curl, body.data());
            c->SetOption<CURLOPT_POSTFIELDSIZE_LARGE>(curl, static_cast<curl_off_t>(body.size()));
            const CURLcode rc = c->EasyPerform(curl);
            if (rc != CURLE_OK) error = c->EasyStrerror(rc);
        } else {
            if (method != "GET") c->SetOption<CURLOPT_CUSTOMREQUEST>(curl, method.c_str());
            const CURLcode rc = c->EasyPerform(curl);
            if (rc != CURLE_OK) error = c->EasyStrerror(rc);
        }
        long code = 0;
        if (c->GetInfo<CURLINFO_RESPONSE_CODE>(curl, &code) == CURLE_OK)
            status = static_cast<std::int32_t>(code);
        if (!error.empty()) AdHelperLog::W("HttpSyncRequestTask error: " + error);
    }
    if (c) c->SlistFreeAll(list);
    if (curl) c->EasyCleanup(curl);
    if (callback) callback(response, status, error);
}

}  // namespace com::plovra::helper
