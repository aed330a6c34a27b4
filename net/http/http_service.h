#pragma once
// The HTTP route: request and reply exchanges, and cached file downloads shared by every caller
// of one URI. Mounted on the root router under Http::Pattern:
//
//   auto service = std::make_shared<Logic::Http::HttpService>();
//   boot->Use(core::Regex(Logic::Http::Http::Pattern), service);   // or HttpService::Mount()
//
// Exchanges and network transfers run as thread-pool tasks; the routed call checks for their
// end once a frame and answers on the main thread. Routing belongs on the main thread.
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/router.h"
#include "core/logic/router.h"
#include "engine/routine.h"
#include "net/http/http.h"
#include "net/http/i_http_downloader.h"

namespace Logic::Http {

namespace detail {
struct HttpServiceState;
}

class HttpService : public Router {
public:
    // Under the data folder when no cache folder is given.
    static constexpr const char* DefaultCacheFolder = "logic-http";
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};
    // Suffix of the file a network transfer writes to.
    static constexpr const char* PartialSuffix = ".downloading";

    // One waiting download call.
    struct Downloader {
        std::shared_ptr<IHttpDownloader> HttpDownloader;
        bool IsDone = false;
        std::string Result;  // the cached file's path
        std::exception_ptr Exception;
    };

    // `proxy`: "host:port" or a proxy URL. An empty `cachePath` selects the default folder,
    // which is created when missing. Make it with std::make_shared (routers need it).
    explicit HttpService(std::optional<std::string> proxy = std::nullopt, std::string cachePath = {});

    // Creates the service with no proxy and the default folder and mounts it on the published
    // boot's router under Http::Pattern. No boot throws std::logic_error.
    static std::shared_ptr<HttpService> Mount();

    // The limit on each request.
    std::chrono::milliseconds Timeout() const;
    void SetTimeout(std::chrono::milliseconds timeout);
    // Logs requests and replies through the request's context.
    bool LogEnabled() const;
    void SetLogEnabled(bool enabled);
    const std::string& CachePath() const;

    // The route handler: ends after calling onResult exactly once.
    engine::Routine OnSend(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                           Pb::ResultCallback onResult);

private:
    std::shared_ptr<detail::HttpServiceState> state_;
};

}  // namespace Logic::Http
