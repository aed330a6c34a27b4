#include "net/download/qx_texture_downloader.h"

#include <filesystem>
#include <system_error>

#include "net/download/qx_download_manager.h"

namespace Basic::Downloader::ArchCode {

void QxTextureDownloader::SetUrl(std::string url, std::string des) {
    QxDownloaderInterface::SetUrl(std::move(url), std::move(des));
    std::filesystem::path folder = std::filesystem::path(Des()).parent_path();
    // A folder that cannot be made shows up as a failed write of the local copy.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
}

void QxTextureDownloader::Start() {
    if (auto* manager = QxDownloadManager::Instance())
        manager->StartTextureDownload(std::static_pointer_cast<QxTextureDownloader>(shared_from_this()));
}

void QxTextureDownloader::Stop() {
    if (auto* manager = QxDownloadManager::Instance()) manager->StopDownload(*this);
}

}  // namespace Basic::Downloader::ArchCode
