#pragma once
// A plain download: the body streams into a fresh temporary file beside the destination, which
// replaces the destination only once it is complete.
//
//   auto d = std::make_shared<QxFileDownloader>();
//   d->SetUrl(url, path);
//   d->successCallbacks().Add([](QxDownloaderInterface& done) { ... });
//   d->Start();
#include "net/download/qx_timed_downloader.h"

namespace Basic::Downloader::ArchCode {

class QxFileDownloader : public QxTimedDownloader {
public:
    // Hands this downloader to the manager (StartFileDownload).
    void Start() override;
    // Asks the manager to stop the request this downloader started.
    void Stop() override;
};

}  // namespace Basic::Downloader::ArchCode
