/*
 * Holds one file's place in a group download and checks its size estimate when built; the download
 * itself may be null.
 */
#include "net/download/download_item.h"

#include <stdexcept>
#include <utility>

namespace Basic::Downloader::ArchCode {

DownloadItem::DownloadItem(std::string name, std::shared_ptr<ArchCode::FileDownloader> downloader,
                           std::int64_t maySizeKb, bool required)
    : name_(std::move(name)),
      required_(required),
      maySizeKb_(maySizeKb),
      fileDownloader_(std::move(downloader)) {
    // The message uses name_ because the parameter was moved from above. An estimate of 0 is
    // accepted.
    if (maySizeKb < 0) throw std::invalid_argument("DownloadItem " + name_ + ": negative size estimate");
}

void DownloadItem::AddNotNullItem(std::vector<std::shared_ptr<DownloadItem>>& list,
                                  std::shared_ptr<DownloadItem> item) {
    // A null item is skipped, so callers can pass a builder's result without checking it.
    if (item) list.push_back(std::move(item));
}

std::optional<std::string> DownloadItem::Url() const {
    if (!fileDownloader_) return std::nullopt;
    return fileDownloader_->Url();
}

}  // namespace Basic::Downloader::ArchCode
