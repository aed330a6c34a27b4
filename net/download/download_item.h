#pragma once
// One file of a group download: its download, a size estimate that weighs its share of the
// group's progress, and whether the group needs it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/download/file_downloader.h"

namespace Basic::Downloader::ArchCode {

class DownloadItem {
public:
    static constexpr int STATUS_IDLE = 0;
    static constexpr int STATUS_LOADING = 1;
    static constexpr int STATUS_SUCCESS = 2;
    static constexpr int STATUS_FAILED = 3;

    // A negative size estimate throws std::invalid_argument: it would make the weights of the
    // whole group meaningless.
    DownloadItem(std::string name, std::shared_ptr<ArchCode::FileDownloader> downloader,
                 std::int64_t maySizeKb, bool required);

    // Builders hand over no item for a file that is already on disk.
    static void AddNotNullItem(std::vector<std::shared_ptr<DownloadItem>>& list,
                               std::shared_ptr<DownloadItem> item);

    const std::string& Name() const { return name_; }
    bool Required() const { return required_; }
    std::int64_t MaySizeKb() const { return maySizeKb_; }
    int Progress() const { return progress_; }
    void Progress(int progress) { progress_ = progress; }
    float ProgressPercent() const { return progressPercent_; }
    void ProgressPercent(float percent) { progressPercent_ = percent; }
    int Status() const { return status_; }
    void Status(int status) { status_ = status; }
    const std::shared_ptr<ArchCode::FileDownloader>& FileDownloader() const { return fileDownloader_; }
    // Absent when the item has no download.
    std::optional<std::string> Url() const;

private:
    std::string name_;
    bool required_;
    std::int64_t maySizeKb_;
    int progress_ = 0;
    float progressPercent_ = 0;
    int status_ = STATUS_IDLE;
    std::shared_ptr<ArchCode::FileDownloader> fileDownloader_;
};

}  // namespace Basic::Downloader::ArchCode
