#pragma once
// A download whose partial file (the destination, ".", and the MD5 of the URL) survives
// failures; the next attempt for the same URL and destination continues it with a byte range.
#include <string>

#include "net/download/qx_downloader_interface.h"

namespace Basic::Downloader::ArchCode {

class QxResumableDownloader : public QxDownloaderInterface {
public:
    static constexpr int kDefaultSessionTimeout = 300;
    static constexpr int kDefaultNoResponseTimeout = 10;

    int SessionTimeout() const { return static_cast<int>(sessionTimeout_); }
    int NoResponseTimeout() const { return static_cast<int>(noResponseTimeout_); }
    void SetTimeoutSeconds(int sessionTimeout, int noResponseTimeout) {
        sessionTimeout_ = sessionTimeout;
        noResponseTimeout_ = noResponseTimeout;
    }
    // Tests only: fractions of a second.
    void SetTimeoutSecondsForTests(double sessionTimeout, double noResponseTimeout) {
        sessionTimeout_ = sessionTimeout;
        noResponseTimeout_ = noResponseTimeout;
    }
    double SessionTimeoutSeconds() const { return sessionTimeout_; }
    double NoResponseTimeoutSeconds() const { return noResponseTimeout_; }

    // The partial file of this URL and destination.
    std::string PartialPath() const;
    static std::string PartialPath(const std::string& url, const std::string& des);

    // Hands this downloader to the manager (StartResumableFileDownload).
    void Start() override;
    void Stop() override;

private:
    double sessionTimeout_ = kDefaultSessionTimeout;
    double noResponseTimeout_ = kDefaultNoResponseTimeout;
};

}  // namespace Basic::Downloader::ArchCode
