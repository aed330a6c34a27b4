#pragma once
// The two time limits that plain and resumable downloads share.
#include "net/download/qx_downloader_interface.h"

namespace Basic::Downloader::ArchCode {

class QxTimedDownloader : public QxDownloaderInterface {
public:
    static constexpr int kDefaultSessionTimeout = 300;
    static constexpr int kDefaultNoResponseTimeout = 10;

    // Limit on the whole request, in seconds.
    int SessionTimeout() const { return static_cast<int>(sessionTimeout_); }
    // Limit on a stretch without progress, in seconds.
    int NoResponseTimeout() const { return static_cast<int>(noResponseTimeout_); }
    // Stores both values as given.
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

private:
    double sessionTimeout_ = kDefaultSessionTimeout;
    double noResponseTimeout_ = kDefaultNoResponseTimeout;
};

}  // namespace Basic::Downloader::ArchCode
