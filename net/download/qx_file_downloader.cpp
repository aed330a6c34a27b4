#include "net/download/qx_file_downloader.h"

#include "net/download/qx_download_manager.h"

namespace Basic::Downloader::ArchCode {

void QxFileDownloader::Start() {
    if (auto* manager = QxDownloadManager::Instance())
        manager->StartFileDownload(std::static_pointer_cast<QxFileDownloader>(shared_from_this()));
}

void QxFileDownloader::Stop() {
    if (auto* manager = QxDownloadManager::Instance()) manager->StopDownload(*this);
}

}  // namespace Basic::Downloader::ArchCode
