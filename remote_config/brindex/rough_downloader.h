#pragma once
// One plain file download: a GET with no cache, the body streamed to a temporary file beside the
// destination in fragments of at most 1 MiB, then moved over the destination once the reply
// has a success status. Made and started on the main thread; `finished` runs there once.
//
//   auto d = std::make_shared<RoughDownloader>(url, tempFolder + "/config_index.json");
//   d->Start([](const HttpRequestInfo& req, const HttpResponseInfo* res) { ... });
#include <functional>
#include <memory>
#include <string>

#include "remote_config/brindex/http_request_info.h"

namespace engine {
class WebRequest;
}

namespace Infrastructure::Brindex::ArchCode::Brindex {

class RoughDownloader : public std::enable_shared_from_this<RoughDownloader> {
public:
    // `response` is null when no reply arrived.
    using Finished = std::function<void(const HttpRequestInfo& request, const HttpResponseInfo* response)>;

    static constexpr std::size_t FragmentBytes = 1048576;
    // The HTTP client's default limit on one request.
    static constexpr double DefaultTimeoutSeconds = 10;

    // Creates the folder of `dest` and removes a temporary file left by an earlier attempt.
    RoughDownloader(std::string url, std::string dest);
    ~RoughDownloader();
    RoughDownloader(const RoughDownloader&) = delete;
    RoughDownloader& operator=(const RoughDownloader&) = delete;

    // Once. The downloader keeps itself alive until `finished` has run.
    void Start(Finished finished);

    const std::string& Url() const { return url_; }
    const std::string& Dest() const { return dest_; }
    const std::string& FileName() const { return fileName_; }
    // `dest` followed by the MD5 of the URL.
    const std::string& TempDest() const { return tempDest_; }

    // The limit on each download (seconds); tests shorten it.
    static double TimeoutSeconds();
    static void SetTimeoutSeconds(double seconds);

private:
    class Appender;
    void Complete(engine::WebRequest& request);
    void Fail(const std::string& message);

    std::string url_;
    std::string dest_;
    std::string fileName_;
    std::string tempDest_;
    std::string setupError_;
    Finished finished_;
    std::shared_ptr<Appender> appender_;
    std::shared_ptr<engine::WebRequest> request_;
    double startedMs_ = 0;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
