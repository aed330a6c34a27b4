#pragma once
// What the route's handler and its pending calls share with the service: a pending call may
// outlive the router that started it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/router.h"
#include "engine/platform/web_request.h"
#include "engine/routine.h"
#include "net/http/http_service.h"

namespace Logic::Http::detail {

using Waiters = std::vector<std::shared_ptr<HttpService::Downloader>>;

struct HttpServiceState {
    std::string proxy;
    std::string cachePath;
    std::atomic<std::int64_t> timeoutMs{HttpService::DefaultTimeout.count()};
    std::atomic<bool> logEnabled{false};
    // Main thread only. A key is present exactly while its transfer runs.
    std::unordered_map<std::string, std::shared_ptr<Waiters>> downloaders;

    // A GET of `uri` with the client's settings.
    engine::WebRequestSpec NewSpec(const std::string& uri) const;
};

// The media type of a Content-Type value: before any parameter, trimmed; empty when absent.
std::string MediaTypeOf(const std::optional<std::string>& contentType);

// Request and reply exchange (OnNewRequest, OnResponse on a pool task).
engine::Routine RunExchange(std::shared_ptr<HttpServiceState> state, std::shared_ptr<Pb::IContext> ctx,
                            std::string uri, Object data, Pb::ResultCallback onResult);

// Cached download of `uri` for `downloader`.
engine::Routine RunDownload(std::shared_ptr<HttpServiceState> state, std::shared_ptr<Pb::IContext> ctx,
                            std::string uri, std::shared_ptr<IHttpDownloader> downloader,
                            Pb::ResultCallback onResult);

}  // namespace Logic::Http::detail
