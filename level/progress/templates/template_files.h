#pragma once
// Level templates on the device: whether one is present (packaged or downloaded), a serial
// download queue, and the pre-download of the coming levels' templates. Main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/data/resources_template_info.h"
#include "core/pattern/singleton.h"
#include "level/progress/level_raw_meta.h"

namespace Basic::Downloader::ArchCode {
class QxDownloaderInterface;
class QxFileDownloader;
}  // namespace Basic::Downloader::ArchCode

namespace Corvane::Home::Level::Templates {

class TemplateFileManager : public QxLib::Basic::Pattern::Singleton<TemplateFileManager> {
public:
    TemplateFileManager() = default;

    // The cached answer, else the packaged list or the downloaded file; cached either way. An id
    // that cannot name a file is never present.
    bool TemplateFileExist(const std::string& templateId);
    void MarkTemplateFileExist(const std::string& templateId);
    bool TemplateFileExistInResources(const std::string& templateId);
    // The downloaded file alone, not cached.
    bool TemplateFileExistInDisk(const std::string& templateId) const;

private:
    void PrepareResourcesTemplateInfo();

    std::map<std::string, bool> templateFileExistInfo_;
    std::optional<Persist::ResourcesTemplateInfo> resourcesTemplateInfo_;
};

class TemplateFilesDownloader {
public:
    enum class Status { Idle = 0, Ongoing = 1 };
    static constexpr std::int32_t MaxRetryTimes = 2;
    static constexpr int SessionTimeoutSeconds = 30;
    static constexpr int NoResponseTimeoutSeconds = 10;
    static constexpr const char* BaseUrlKey = "level_template_release_base_url";
    // Where a download lands before it is checked and moved into place.
    static constexpr const char* PartialSuffix = ".download";

    explicit TemplateFilesDownloader(std::string tag);
    // Stops a running download; its answer never arrives.
    ~TemplateFilesDownloader();
    TemplateFilesDownloader(const TemplateFilesDownloader&) = delete;
    TemplateFilesDownloader& operator=(const TemplateFilesDownloader&) = delete;

    // Appends the id unless it is queued already or present; an id that cannot name a file is
    // refused. The level number and the reason are not used.
    void TryEnqueue(const std::string& templateId, std::int32_t pmLevelIndex, const std::string& reason);
    void Start();
    void Pause();

    // The base address ("level_template_release_base_url") joined with "<id>_m.bytes".
    std::string GetUrl(const std::string& templateId) const;
    std::filesystem::path GetDiskPath(const std::string& templateId) const;

    Status GetStatus() const { return status_; }
    const std::deque<std::string>& NeedDownloadTemplates() const { return needDownloadTemplates_; }
    const std::vector<std::string>& FailedTemplates() const { return failedTemplates_; }
    std::int32_t FailedAttempts(const std::string& templateId) const;
    const std::string& Tag() const { return tag_; }

private:
    void StartDownload();
    void DownloadOne(const std::string& templateId);
    void DownloadOneFinish(const std::string& templateId,
                           Basic::Downloader::ArchCode::QxDownloaderInterface& downloader,
                           const std::string& message);
    // True when the download at `partial` holds a readable level; it then stands at the disk path.
    bool CheckTemplateFile(const std::string& templateId, const std::filesystem::path& partial);
    void ContinueDownload(const std::string& templateId, bool needRetry);
    std::string LogModule() const;

    std::map<std::string, std::int32_t> templatesTryInfo_;
    std::vector<std::string> failedTemplates_;
    std::deque<std::string> needDownloadTemplates_;
    std::string tag_;
    Status status_ = Status::Idle;
    std::shared_ptr<Basic::Downloader::ArchCode::QxFileDownloader> fileDownloader_;
    // Answers of a download that outlives this downloader are dropped.
    std::shared_ptr<TemplateFilesDownloader*> self_;
};

class LevelPreDownloader {
public:
    static constexpr const char* PreDownloadCountKey = "level_pre_download_count";
    static constexpr std::int32_t DefaultPreDownloadCount = 5;

    using ListRows = std::vector<std::shared_ptr<const IConfigLevelListRawMeta>>;
    // By LevelId.
    using LevelRows = std::map<std::string, std::shared_ptr<const IConfigLevelRawMeta>>;

    void Init(ListRows levelListRawMetas, LevelRows levelRawMetas);
    // Queues the templates of the levels from this position on (a count below 1: the configured
    // count) and starts the downloader.
    void PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount,
                                  std::int32_t currentLevelIndexFromZero);

    // Null until the first pre-download.
    TemplateFilesDownloader* Downloader() const { return downloader_.get(); }

private:
    ListRows levelListRawMetas_;
    LevelRows levelRawMetas_;
    std::unique_ptr<TemplateFilesDownloader> downloader_;
};

}  // namespace Corvane::Home::Level::Templates
