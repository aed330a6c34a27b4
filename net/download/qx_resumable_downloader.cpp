#include "net/download/qx_resumable_downloader.h"

#include "core/crypto/md5.h"
#include "net/download/qx_download_manager.h"

namespace Basic::Downloader::ArchCode {

std::string QxResumableDownloader::PartialPath() const {
    return PartialPath(Url(), Des());
}

std::string QxResumableDownloader::PartialPath(const std::string& url, const std::string& des) {
    return des + "." + core::Md5Hex(url);
}

void QxResumableDownloader::Start() {
    if (auto* manager = QxDownloadManager::Instance())
        manager->StartResumableFileDownload(
            std::static_pointer_cast<QxResumableDownloader>(shared_from_this()));
}

void QxResumableDownloader::Stop() {
    if (auto* manager = QxDownloadManager::Instance()) manager->StopDownload(*this);
}

}  // namespace Basic::Downloader::ArchCode
