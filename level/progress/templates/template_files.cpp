/*
 * Answers whether a level template is on the device and fetches absent ones one at a time. A
 * pre-download turns the coming list rows into template ids and queues them. The id at the head of
 * the queue is the one being fetched, and it stays there until its answer arrives. A finished file
 * is checked under a temporary name before it is renamed into place and marked present. Presence
 * is cached in one singleton shared by the downloaders, so the order of check, rename and mark
 * matters.
 */
#include "level/progress/templates/template_files.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "board/config/tile_config_manager.h"
#include "board/data/data_persist_helper.h"
#include "core/log/log_manager.h"
#include "engine/file_name.h"
#include "engine/log.h"
#include "level/loading/level_template_files.h"
#include "level/loading/packaged_resources.h"
#include "net/download/qx_file_downloader.h"
#include "state/config/client_config.h"

namespace Corvane::Home::Level::Templates {
namespace fs = std::filesystem;
using Basic::Downloader::ArchCode::DownloaderState;
using Basic::Downloader::ArchCode::QxDownloaderInterface;
using Basic::Downloader::ArchCode::QxFileDownloader;
using Persist::LevelTemplateFiles;

namespace {

// The error_code overload does not throw on a file that is missing or cannot be removed, so
// cleanup cannot break the queue's progress.
void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

}  // namespace

bool TemplateFileManager::TemplateFileExist(const std::string& templateId) {
    // A cached false is returned too, without looking at the disk again, so a new file goes
    // unnoticed until it is marked.
    if (auto found = templateFileExistInfo_.find(templateId); found != templateFileExistInfo_.end())
        return found->second;
    bool exist = TemplateFileExistInResources(templateId) || TemplateFileExistInDisk(templateId);
    templateFileExistInfo_[templateId] = exist;
    return exist;
}

// Overwrites the false that TryEnqueue left in the cache when it asked about the id before the
// download. Without this the fetched template would count as absent for the rest of the run.
void TemplateFileManager::MarkTemplateFileExist(const std::string& templateId) {
    templateFileExistInfo_[templateId] = true;
}

bool TemplateFileManager::TemplateFileExistInResources(const std::string& templateId) {
    PrepareResourcesTemplateInfo();
    return resourcesTemplateInfo_->Templates.count(templateId) > 0;
}

bool TemplateFileManager::TemplateFileExistInDisk(const std::string& templateId) const {
    // Checked before a path is built from the id, so an id such as "../D1" cannot point outside
    // the templates' folder.
    if (!engine::IsPlainFileName(templateId)) return false;
    std::error_code ec;
    return fs::is_regular_file(LevelTemplateFiles::GetDiskFullPathWithTemplateId(templateId), ec);
}

void TemplateFileManager::PrepareResourcesTemplateInfo() {
    if (resourcesTemplateInfo_) return;
    // One attempt per run: without the list only downloaded templates count.
    try {
        resourcesTemplateInfo_ = LevelTemplateFiles::LoadPackagedTemplateList();
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
    // An empty list stands in after a failed load. It stops further attempts, and
    // TemplateFileExistInResources can dereference the optional without a check.
    if (!resourcesTemplateInfo_) resourcesTemplateInfo_.emplace();
}

TemplateFilesDownloader::TemplateFilesDownloader(std::string tag)
    : tag_("_" + std::move(tag)), self_(std::make_shared<TemplateFilesDownloader*>(this)) {}

// Download callbacks hold a weak pointer to self_ and test the pointer inside it, so it is nulled
// first. The callbacks are cleared before Stop so that nothing Stop triggers reaches an object
// being destroyed, and exceptions are swallowed because one leaving a destructor ends the program.
TemplateFilesDownloader::~TemplateFilesDownloader() {
    *self_ = nullptr;
    if (fileDownloader_) {
        fileDownloader_->successCallbacks().Clear();
        fileDownloader_->failCallbacks().Clear();
        try {
            fileDownloader_->Stop();
        } catch (...) {
        }
    }
}

void TemplateFilesDownloader::TryEnqueue(const std::string& templateId, std::int32_t, const std::string&) {
    if (!engine::IsPlainFileName(templateId)) {
        Basic::Log::LogManager::LogFatal("Level Template id is not a file name: " + templateId, nullptr,
                                         LogModule(), "P1");
        return;
    }
    // The search also covers the id being fetched, since it stays at the head. An id waiting in
    // failedTemplates_ is not looked for here and may be queued again.
    if (std::find(needDownloadTemplates_.begin(), needDownloadTemplates_.end(), templateId) !=
        needDownloadTemplates_.end())
        return;
    if (TemplateFileManager::Instance().TemplateFileExist(templateId)) return;
    needDownloadTemplates_.push_back(templateId);
}

void TemplateFilesDownloader::Start() {
    // A running chain reaches the new entries by itself.
    if (status_ == Status::Ongoing) return;
    // Must come before StartDownload, which returns at once while the status is Idle.
    status_ = Status::Ongoing;
    StartDownload();
}

void TemplateFilesDownloader::Pause() {
    if (status_ != Status::Ongoing) return;
    // Idle is set before Stop, so an answer caused by the stop cannot start the next transfer.
    status_ = Status::Idle;
    if (fileDownloader_) fileDownloader_->Stop();
}

std::string TemplateFilesDownloader::GetUrl(const std::string& templateId) const {
    std::string url = Config::ClientConfig::GameStringValue(BaseUrlKey, "");
    // Bases ending in "/lv" and "/lv/" give the same address; an empty base gets no slash and
    // leaves the bare file name.
    if (!url.empty() && url.back() != '/') url += '/';
    url += templateId;
    url += LevelTemplateFiles::TemplateFileSuffix;
    return url;
}

fs::path TemplateFilesDownloader::GetDiskPath(const std::string& templateId) const {
    return LevelTemplateFiles::GetDiskFullPathWithTemplateId(templateId);
}

std::int32_t TemplateFilesDownloader::FailedAttempts(const std::string& templateId) const {
    auto found = templatesTryInfo_.find(templateId);
    return found == templatesTryInfo_.end() ? 0 : found->second;
}

std::string TemplateFilesDownloader::LogModule() const {
    return "LevelTemplate" + tag_;
}

// Failed ids are queued again only once the queue is empty, so they wait behind fresh ones. With
// MaxRetryTimes at 2, a first failure (count 1) is retried and a second (count 2) is dropped from
// the list, while its count remains.
void TemplateFilesDownloader::StartDownload() {
    if (status_ == Status::Idle) return;
    if (needDownloadTemplates_.empty()) {
        std::vector<std::string> failed = std::move(failedTemplates_);
        failedTemplates_.clear();
        for (const auto& templateId : failed)
            if (FailedAttempts(templateId) < MaxRetryTimes) TryEnqueue(templateId, 0, "retry");
    }
    if (needDownloadTemplates_.empty()) {
        status_ = Status::Idle;
        return;
    }
    DownloadOne(needDownloadTemplates_.front());
}

void TemplateFilesDownloader::DownloadOne(const std::string& templateId) {
    // The template may have become present while it waited, for example through another
    // downloader. It is then skipped without counting a failure.
    if (TemplateFileManager::Instance().TemplateFileExist(templateId)) {
        ContinueDownload(templateId, false);
        return;
    }
    fs::path partial;
    try {
        fs::path target = GetDiskPath(templateId);
        fs::create_directories(target.parent_path());
        partial = target;
        // The suffix is added to the full target, giving "D1_m.bytes.download" beside
        // "D1_m.bytes", so the later rename stays within one folder.
        partial += PartialSuffix;
    } catch (const std::exception& e) {
        Basic::Log::LogManager::LogFatal("Level Template 下载失败 ：" + templateId + " " + e.what(), nullptr,
                                         LogModule(), "P1");
        ContinueDownload(templateId, true);
        return;
    }
    auto downloader = std::make_shared<QxFileDownloader>();
    downloader->SetTimeoutSeconds(SessionTimeoutSeconds, NoResponseTimeoutSeconds);
    downloader->SetUrl(GetUrl(templateId), partial.string());
    std::weak_ptr<TemplateFilesDownloader*> self = self_;
    downloader->successCallbacks().Add(
        Basic::Downloader::ArchCode::Success([self, templateId](QxDownloaderInterface& done) {
            if (auto owner = self.lock(); owner && *owner) (*owner)->DownloadOneFinish(templateId, done, "");
        }));
    downloader->failCallbacks().Add(Basic::Downloader::ArchCode::Fail(
        [self, templateId](QxDownloaderInterface& failed, const std::string& message) {
            if (auto owner = self.lock(); owner && *owner)
                (*owner)->DownloadOneFinish(templateId, failed, message);
        }));
    // Stored before Start, because DownloadOneFinish ignores an answer whose downloader is not the
    // stored one.
    fileDownloader_ = downloader;
    downloader->Start();
}

void TemplateFilesDownloader::DownloadOneFinish(const std::string& templateId,
                                                QxDownloaderInterface& downloader,
                                                const std::string& message) {
    // Only the answer of the attempt in progress moves the queue on.
    if (&downloader != fileDownloader_.get()) return;
    // Keeps the transfer alive until this method returns, although ContinueDownload may already
    // store the next one.
    auto finished = std::move(fileDownloader_);
    fs::path partial = downloader.Des();
    bool success = false;
    if (downloader.State() == DownloaderState::Fail) {
        // Aborted requests and unresolved hosts are left out of the log but still count as failed
        // attempts.
        if (!message.empty() && message.find("Request aborted") == std::string::npos &&
            message.find("Cannot resolve destination host") == std::string::npos)
            Basic::Log::LogManager::LogFatal("Level Template 下载失败 ：" + templateId + " " + message,
                                             nullptr, LogModule(), "P1");
        RemoveQuietly(partial);
    } else {
        success = CheckTemplateFile(templateId, partial);
    }
    ContinueDownload(templateId, !success);
}

bool TemplateFilesDownloader::CheckTemplateFile(const std::string& templateId, const fs::path& partial) {
    // Only a file the loader reads is moved into place, so a cut or broken download never
    // stands at the template's path.
    bool success = false;
    try {
        auto found = LevelTemplateFiles::ReadTemplateFile(partial, templateId);
        auto models = Config::TileConfigManager::Instance().Models();
        if (Persist::DataPersistHelper::LevelPlayDataFromTemplate(found, templateId, models)) {
            // The rename comes before the mark: if it throws, the template is not recorded as
            // present and the partial file is removed below.
            fs::rename(partial, GetDiskPath(templateId));
            TemplateFileManager::Instance().MarkTemplateFileExist(templateId);
            success = true;
        }
    } catch (...) {
        Basic::Log::LogManager::LogFatal("Level Template 下载完成 解析异常 " + templateId,
                                         std::current_exception(), LogModule(), "P1");
    }
    if (!success) RemoveQuietly(partial);
    return success;
}

void TemplateFilesDownloader::ContinueDownload(const std::string& templateId, bool needRetry) {
    if (!needDownloadTemplates_.empty()) needDownloadTemplates_.pop_front();
    if (needRetry) {
        failedTemplates_.push_back(templateId);
        ++templatesTryInfo_[templateId];
    }
    StartDownload();
}

void LevelPreDownloader::Init(ListRows levelListRawMetas, LevelRows levelRawMetas) {
    levelListRawMetas_ = std::move(levelListRawMetas);
    levelRawMetas_ = std::move(levelRawMetas);
}

void LevelPreDownloader::PreDownloadTemplateFiles(const std::string& reason, std::int32_t preDownloadCount,
                                                  std::int32_t currentLevelIndexFromZero) {
    // One downloader serves all later calls, so its queue and failure counts carry over.
    if (!downloader_) downloader_ = std::make_unique<TemplateFilesDownloader>("LevelManager");
    if (preDownloadCount < 1)
        preDownloadCount = Config::ClientConfig::GameIntValue(PreDownloadCountKey, DefaultPreDownloadCount);
    // The sum is taken in 64 bits so it cannot overflow, then cut to the list size: position 2
    // with count 5 in a list of 4 covers positions 2 and 3.
    const std::int64_t end =
        std::min<std::int64_t>(static_cast<std::int64_t>(currentLevelIndexFromZero) + preDownloadCount,
                               static_cast<std::int64_t>(levelListRawMetas_.size()));
    for (std::int64_t p = std::max(0, currentLevelIndexFromZero); p < end; ++p) {
        const auto& listRow = levelListRawMetas_[static_cast<std::size_t>(p)];
        if (!listRow) continue;
        const std::string& ids = listRow->LevelId();
        std::size_t begin = 0;
        // For "L2||L3" the bars are at 2 and 3: "L2" is taken, the empty piece is skipped, and
        // "L3" runs to the end at 6. Then begin is 7 and the loop stops.
        while (begin <= ids.size()) {
            std::size_t bar = ids.find('|', begin);
            if (bar == std::string::npos) bar = ids.size();
            if (bar > begin) {
                auto row = levelRawMetas_.find(ids.substr(begin, bar - begin));
                // Ids without a level row are passed over, and the other parts of the same list
                // row are still queued.
                if (row != levelRawMetas_.end() && row->second)
                    downloader_->TryEnqueue(row->second->TemplateId(), static_cast<std::int32_t>(p + 1),
                                            reason);
            }
            begin = bar + 1;
        }
    }
    downloader_->Start();
}

}  // namespace Corvane::Home::Level::Templates
