/*
 * Receives HTTP calls, picks the kind of transfer from the payload, and holds the settings that
 * transfers share. Calls arrive through the handler that the constructor registers or through
 * OnSend, and both lead to Serve. Serve gives the call its own context, then passes a downloader
 * payload to RunDownload and other data to RunExchange. The settings live in a shared state object
 * that each running call also holds, so a call can finish after the service is gone.
 */
#include "net/http/http_service.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/logic/boot.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/platform/file_utils.h"
#include "core/regex.h"
#include "engine/log.h"
#include "net/http/http_service_state.h"
#include "net/http/http_uri.h"

namespace Logic::Http {
namespace {

// Parameters are taken by value because the coroutine outlives the call that created it;
// references could dangle after the first suspension.
engine::Routine Serve(std::shared_ptr<detail::HttpServiceState> state, std::shared_ptr<Pb::IContext> parent,
                      std::string uri, Object data, Pb::ResultCallback onResult) {
    // From here on onResult can be called without a check.
    if (!onResult) onResult = Pb::IRouter::Done;
    std::shared_ptr<Pb::IContext> ctx =
        parent ? parent->NewContext("http")
               : std::make_shared<Context>("http", Context::NewID(), Boot::Session());
    // An unparsable URI is left to the client to refuse.
    if (auto parts = ParseHttpUri(uri)) {
        // The tag callbacks own copies, since parts ends with this block.
        ctx->SetTag("host", [host = parts->Host] { return host; });
        ctx->SetTag("path", [path = parts->LocalPath] { return path; });
    }

    if (const auto* downloader = data.As<std::shared_ptr<IHttpDownloader>>()) {
        // The payload can hold an empty pointer. It is refused here because the download code
        // calls the downloader without checking it.
        if (!*downloader) {
            onResult(Object(),
                     std::make_exception_ptr(std::invalid_argument("http: null downloader for " + uri)));
            co_return;
        }
        engine::Routine download =
            detail::RunDownload(state, ctx, std::move(uri), *downloader, std::move(onResult));
        // The inner routine calls onResult itself; Serve only waits for it and must not answer
        // again.
        co_yield std::move(download);
        co_return;
    }
    engine::Routine exchange =
        detail::RunExchange(state, ctx, std::move(uri), std::move(data), std::move(onResult));
    co_yield std::move(exchange);
}

}  // namespace

namespace detail {

// Timeouts are kept in milliseconds and sent in seconds, so 2500 becomes 2.5.
engine::WebRequestSpec HttpServiceState::NewSpec(const std::string& uri) const {
    engine::WebRequestSpec spec;
    spec.url = uri;
    spec.timeoutSeconds = static_cast<double>(timeoutMs.load()) / 1000.0;
    spec.proxy = proxy;
    return spec;
}

// Cuts the parameters and the blanks around the type: " text/html ; charset=utf-8" gives
// "text/html". A missing or blank header gives an empty string, which callers treat as no content
// type. Case is kept.
std::string MediaTypeOf(const std::optional<std::string>& contentType) {
    if (!contentType) return {};
    std::string_view type = *contentType;
    type = type.substr(0, type.find(';'));
    const char* blanks = " \t";
    std::size_t first = type.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = type.find_last_not_of(blanks);
    return std::string(type.substr(first, last - first + 1));
}

}  // namespace detail

HttpService::HttpService(std::optional<std::string> proxy, std::string cachePath)
    : state_(std::make_shared<detail::HttpServiceState>()) {
    state_->proxy = proxy.value_or("");
    state_->cachePath = cachePath.empty()
                            ? QxFramework::FileUtils::RootPersistentDataPath() + "/" + DefaultCacheFolder
                            : std::move(cachePath);
    std::error_code ec;
    std::filesystem::create_directories(state_->cachePath, ec);
    // Not fatal: downloads report the file error themselves.
    if (ec) engine::Debug::LogError("[Http] cannot create " + state_->cachePath + ": " + ec.message());
    // Captures the state and not this, so the handler neither needs the service object nor keeps
    // it alive.
    Use(core::Regex(Http::Pattern),
        [state = state_](std::shared_ptr<Pb::IContext> ctx, const std::string& uri, const Object& data,
                         Pb::ResultCallback onResult) {
            return Serve(state, std::move(ctx), uri, data, std::move(onResult));
        });
}

// Each call creates and mounts a new service; the boot is checked first, so a failure creates
// nothing.
std::shared_ptr<HttpService> HttpService::Mount() {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) throw std::logic_error("Logic::Http::HttpService::Mount: no boot is published");
    auto service = std::make_shared<HttpService>();
    boot->Use(core::Regex(Http::Pattern), std::shared_ptr<Pb::IRouter>(service));
    return service;
}

std::chrono::milliseconds HttpService::Timeout() const {
    return std::chrono::milliseconds(state_->timeoutMs.load());
}

// Read when a request is built, so requests already built keep their old limit.
void HttpService::SetTimeout(std::chrono::milliseconds timeout) {
    state_->timeoutMs.store(timeout.count());
}

bool HttpService::LogEnabled() const {
    return state_->logEnabled.load();
}

void HttpService::SetLogEnabled(bool enabled) {
    state_->logEnabled.store(enabled);
}

const std::string& HttpService::CachePath() const {
    return state_->cachePath;
}

// Goes straight to Serve without matching the URI against the pattern. A null context and an empty
// onResult are both accepted.
engine::Routine HttpService::OnSend(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                                    Pb::ResultCallback onResult) {
    return Serve(state_, std::move(context), std::move(uri), std::move(data), std::move(onResult));
}

}  // namespace Logic::Http
