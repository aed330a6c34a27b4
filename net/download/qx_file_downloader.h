#pragma once
// A plain download: the body streams into a fresh temporary file beside the destination, which
// replaces the destination only once it is complete.
//
//   auto d = std::make_shared<QxFileDownloader>();
//   d->SetUrl(url, path);
//   d->successCallbacks().Add([](QxDownloaderInterface& done) { ... });
//   d->Start();
#include "net/download/qx_downloader_interface.h"

namespace Basic::Downloader::ArchCode {

class QxFileDownloader : public QxDownloaderInterface {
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

    // Hands this downloader to the manager (StartFileDownload).
    void Start() override;
    // Asks the manager to stop the request this downloader started.
    void Stop() override;

private:
    double sessionTimeout_ = kDefaultSessionTimeout;
    double noResponseTimeout_ = kDefaultNoResponseTimeout;
};

}  // namespace Basic::Downloader::ArchCode
