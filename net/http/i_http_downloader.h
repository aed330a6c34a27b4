#pragma once
// The payload that turns a routed HTTP call into a cached file download. Box it as
//   Object::Make<std::shared_ptr<IHttpDownloader>>(downloader)
// (Http::Download does this for its callers). Called on the main thread only.
#include <cstdint>
#include <string>

namespace Logic::Http {

class IHttpDownloader {
public:
    virtual ~IHttpDownloader() = default;

    // Bytes in the partial file so far and the full length, -1 while it is unknown.
    virtual void OnDownloadProgress(std::int64_t downloadBytes, std::int64_t totalLength) = 0;
    // Asked once the transfer has ended; false fails the download for every waiting caller.
    virtual bool IsValidContentType(const std::string& contentType) = 0;
    // Asked once, when a transfer starts, of the callers waiting then.
    virtual bool AllowResumeBreakpoint() = 0;
};

}  // namespace Logic::Http
