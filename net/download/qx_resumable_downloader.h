#pragma once
// A download whose partial file (the destination, ".", and the MD5 of the URL) survives
// failures; the next attempt for the same URL and destination continues it with a byte range.
#include <string>

#include "net/download/qx_timed_downloader.h"

namespace Basic::Downloader::ArchCode {

class QxResumableDownloader : public QxTimedDownloader {
public:
    // The partial file of this URL and destination.
    std::string PartialPath() const;
    static std::string PartialPath(const std::string& url, const std::string& des);

    // Hands this downloader to the manager (StartResumableFileDownload).
    void Start() override;
    void Stop() override;
};

}  // namespace Basic::Downloader::ArchCode
