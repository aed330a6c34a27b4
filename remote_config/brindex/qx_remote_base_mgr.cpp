/*
 * Carries one set of tables from start to install: Init settles which index counts as installed,
 * RequestAsync fetches the server's index, and tables whose MD5 differs are downloaded, unpacked
 * and checked before FinishRequest hands the status back. The steps are linked by download
 * callbacks and share `request_`, which is set while a request runs and keeps a second one out.
 * Between starts the state lives in the Temp and Disk folders and the stored update code; files in
 * Temp count only while that code is SuccessUpdated. An index must be held before RequestAsync,
 * because the server's index is compared against it.
 */
#include "remote_config/brindex/qx_remote_base_mgr.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/crypto/md5.h"
#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "engine/log.h"
#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/network_report_helper.h"
#include "remote_config/brindex/qx_config_path_util.h"
#include "remote_config/brindex/rough_downloader.h"
#include "remote_config/brindex/zip_extract.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P2;
using QxFramework::FileUtils;
using QxFramework::QxPreferences;

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    // The steady clock keeps elapsed times right when the device's wall clock is changed; the
    // value means nothing as a date.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The last part of the URL's path.
std::string FileNameOfUrl(const std::string& url) {
    // Query and fragment go first, so that a slash inside them is not taken for the path's last
    // one: "a/b.zip?v=x/y" gives "b.zip".
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ArchiveNameOf(const std::string& csvName) {
    // Cuts four characters without looking at them, so the name must end in a three-letter
    // extension: "items.csv" gives "items.zip".
    return csvName.substr(0, csvName.size() - 4) + ".zip";
}

// An error while looking, such as a denied folder, counts as absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

InitStatus ToStatus(std::int32_t code) {
    // The range check comes before the cast, so a stored number outside 0 to 2, the -1 default
    // included, becomes Unknown.
    return code >= 0 && code <= 2 ? static_cast<InitStatus>(code) : InitStatus::Unknown;
}

}  // namespace

// State of one running request. It lives from RequestAsync to FinishRequest, and its address also
// tells the callbacks of one request from those of another.
struct QxRemoteMgrBase::Request {
    FinishAction asyncFinish;
    std::int64_t startedMs = 0;
    // Empty until the downloaded index has parsed and is valid; the later steps read it without a
    // check.
    std::optional<IndexJsonModel> serverIndex;
    // Counts completions, good or bad; reaching `total` is what ends the request.
    int finished = 0;
    int succeeded = 0;
    int total = 0;
};

// Holds only a weak reference to `alive_`, whose byte is never read: its lifetime is the signal,
// as it goes with the manager. The lock is a test made before the call, not a hold during it, so
// the manager must not be destroyed on another thread meanwhile.
template <class F>
auto QxRemoteMgrBase::Guarded(F call) {
    return [alive = std::weak_ptr<char>(alive_), call = std::move(call)](auto&&... args) {
        if (alive.lock()) call(std::forward<decltype(args)>(args)...);
    };
}

QxRemoteMgrBase::QxRemoteMgrBase() : alive_(std::make_shared<char>()) {}
QxRemoteMgrBase::~QxRemoteMgrBase() = default;

// --- paths and stored state ------------------------------------------------------------------

std::string QxRemoteMgrBase::FullPath(const std::string& relative) {
    return QxConfigPathUtil::Join(FileUtils::InternalPersistentDataPath(), relative);
}

std::string QxRemoteMgrBase::PackagedIndexPath() const {
    return QxConfigPathUtil::GetInitCsvFilePath(BundleCsvFolder(), IndexJson(), "json");
}

std::string QxRemoteMgrBase::DiskIndexPath() const {
    return FullPath(DiskFolder() + "/" + IndexJson() + ".json");
}

InitStatus QxRemoteMgrBase::UpdateCode() const {
    try {
        // The default of -1 makes a code that was never written come back as Unknown.
        return ToStatus(QxPreferences::GetInt(UpdateCodeKey(), -1));
    } catch (const std::exception&) {
        BrindexFatal("update code unreadable: " + UpdateCodeKey(), std::current_exception());
        return InitStatus::Unknown;
    }
}

void QxRemoteMgrBase::SetUpdateCode(InitStatus code) {
    QxPreferences::SetInt(UpdateCodeKey(), static_cast<std::int32_t>(code));
}

void QxRemoteMgrBase::DeleteFolder(const std::string& relative) {
    try {
        FileUtils::DeleteFolder(FullPath(relative));
    } catch (const std::exception&) {
        BrindexFatal(LogTag() + " cannot delete " + relative, std::current_exception());
    }
}

std::string QxRemoteMgrBase::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    std::string s = std::move(text).str();
    // A byte-order mark is dropped here, so neither the JSON parser nor the MD5 in CheckFinish
    // sees it.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
}

void QxRemoteMgrBase::KeepIndex(const std::optional<IndexJsonModel>& model) {
    // An empty or invalid model leaves the index held before in place.
    if (model && model->IsValid()) currentIndexJsonModel_ = model;
}

// The packaged index is read when there is no disk index or when it parses to no model. If reading
// or parsing throws, the method stops there and the index held before stays.
void QxRemoteMgrBase::ReadInstalledIndexJson() {
    const std::string disk = DiskIndexPath();
    if (Exists(disk)) {
        try {
            auto model = IndexJsonModel::ParseIndexJsonModel(ReadText(disk));
            if (model) {
                KeepIndex(model);
                return;
            }
        } catch (const std::exception&) {
            BrindexFatal("解析Disk-Json错误", std::current_exception());
            return;
        }
    }
    ReadPackagedIndexJson();
}

void QxRemoteMgrBase::ReadPackagedIndexJson() {
    const std::string path = PackagedIndexPath();
    if (!Exists(path)) {
        BrindexFatal("Resources 目录下没有 " + path);
        return;
    }
    try {
        KeepIndex(IndexJsonModel::ParseIndexJsonModel(ReadText(path)));
    } catch (const std::exception&) {
        BrindexFatal("解析Asset-Json错误", std::current_exception());
    }
}

std::int32_t QxRemoteMgrBase::GetVersion() const {
    return currentIndexJsonModel_ && currentIndexJsonModel_->IsValid() ? currentIndexJsonModel_->Version()
                                                                       : -1;
}

// --- start -----------------------------------------------------------------------------------

void QxRemoteMgrBase::Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate,
                           FinishAction finishAction) {
    isFirstInstall_ = isFirstInstall;
    isUpgradeUser_ = isUpgradeUser;
    dontUpdate_ = dontUpdate;
    DoInit(std::move(finishAction));
}

// First install wins when both flags are set. Whichever branch runs, an index is looked for before
// a request can start.
void QxRemoteMgrBase::DoInit(FinishAction finishAction) {
    if (isFirstInstall_) {
        DeleteFolder(MainFolder());
        // Has to come before RequestAsync, which without a valid index ends at once as
        // SuccessNotUpdate.
        ReadPackagedIndexJson();
        RequestAsync([this, finishAction = std::move(finishAction)](InitStatus status) {
            // Stored before the caller hears of it, so a `finishAction` that calls
            // GetAllConfigCsvPaths already finds the new code and gets the files in Temp.
            SetUpdateCode(status);
            if (finishAction) finishAction(status);
        });
    } else if (isUpgradeUser_) {
        DoInitForUpgradeUser(std::move(finishAction));
    } else {
        ReadInstalledIndexJson();
        if (finishAction) finishAction(UpdateCode());
    }
}

void QxRemoteMgrBase::XmInitFinished() {
    // DoInit has already asked the server on a first install.
    if (isFirstInstall_) return;
    RequestAsync([this](InitStatus status) { SetUpdateCode(status); });
}

// --- request ---------------------------------------------------------------------------------

void QxRemoteMgrBase::RequestAsync(FinishAction asyncFinish) {
    // The running request goes on undisturbed; the `asyncFinish` of the refused call is dropped
    // without being called.
    if (request_) {
        engine::Debug::LogWarning(LogTag() + " request already running");
        return;
    }
    const std::string baseUrl = GetBaseUrl();
    // Ends inside this call, so `asyncFinish` can run before RequestAsync returns. No event is
    // reported, because no request was made.
    if (dontUpdate_ || !currentIndexJsonModel_ || !currentIndexJsonModel_->IsValid() || baseUrl.empty()) {
        SetUpdateCode(InitStatus::SuccessNotUpdate);
        if (asyncFinish) asyncFinish(InitStatus::SuccessNotUpdate);
        return;
    }
    request_ = std::make_shared<Request>();
    request_->asyncFinish = std::move(asyncFinish);
    request_->startedMs = NowMs();
    requestFiles_ = 0;
    // Files left by an earlier request were checked against another index; one of them could be
    // installed stale, so every request starts from an empty Temp.
    DeleteFolder(TempFolder());
    // Fail is stored while the request runs: if the game is closed halfway, the next start reads 0
    // and leaves the partly filled Temp alone.
    SetUpdateCode(InitStatus::Fail);

    // Counts the index itself; RequestCsvFilesAsync adds the archives, so three changed tables are
    // reported as 4 files.
    requestFiles_ += 1;
    const std::string url = QxConfigPathUtil::Join(baseUrl, IndexJson() + ".json");
    auto downloader =
        std::make_shared<RoughDownloader>(url, FullPath(TempFolder() + "/" + IndexJson() + ".json"));
    downloader->Start(Guarded(
        [this](const HttpRequestInfo& req, const HttpResponseInfo* res) { OnIndexDownloaded(req, res); }));
}

void QxRemoteMgrBase::OnIndexDownloaded(const HttpRequestInfo& req, const HttpResponseInfo* res) {
    bool success = RequestSucceeded(&req, res);
    NetworkReportHelper::EnqueueRequestResult(&req, res, FileNameOfUrl(req.Url), isFirstInstall_,
                                              isUpgradeUser_);
    RequestIndexJsonAsyncHandler(success);
}

// Decides by version how the request goes on. With version 12 installed, a server index of 11 ends
// as Fail, 12 as SuccessNotUpdate, and 13 leads to the comparison of the tables.
void QxRemoteMgrBase::RequestIndexJsonAsyncHandler(bool downloaded) {
    if (!downloaded) return FinishRequest(InitStatus::Fail);
    std::string text;
    try {
        const std::string path = FullPath(TempFolder() + "/" + IndexJson() + ".json");
        if (Exists(path)) text = ReadText(path);
    } catch (const std::exception&) {
        // A file that cannot be read is treated like a missing one: the text stays empty and the
        // check below judges it.
        text.clear();
    }
    std::optional<IndexJsonModel> server = IndexJsonModel::ParseIndexJsonModel(text);
    if (!server || !server->IsValid()) {
        BrindexFatal("IndexJson格式异常 " + IndexJson());
        return FinishRequest(InitStatus::Fail);
    }
    request_->serverIndex = std::move(server);
    const std::int32_t installed = GetVersion();
    const std::int32_t remote = request_->serverIndex->Version();
    if (remote < installed) {
        BrindexFatal("IndexJson版本低 " + IndexJson() + "  " + std::to_string(installed) + "  " +
                     std::to_string(remote));
        return FinishRequest(InitStatus::Fail);
    }
    if (remote == installed) return FinishRequest(InitStatus::SuccessNotUpdate);
    SetupNeedUpdateAndDownloadFiles();
    // A newer index with unchanged tables is still an update: Temp holds just the index, and
    // installing it raises the installed version, so the next start does not meet the same
    // difference again.
    if (needDownloadFiles_.empty()) return FinishRequest(InitStatus::SuccessUpdated);
    RequestCsvFilesAsync();
}

// Picks the tables listed in both indexes with different MD5s; a name the installed index does not
// list is passed over. Needs `serverIndex` and a valid installed index, which the callers have
// checked by then.
void QxRemoteMgrBase::SetupNeedUpdateAndDownloadFiles() {
    needDownloadFiles_.clear();
    for (const auto& [name, item] : request_->serverIndex->ResDic) {
        const IndexJsonFileItem* installed = currentIndexJsonModel_->Find(name);
        if (!installed) continue;
        if (Md5Equals(installed->Md5, item.Md5)) continue;
        needDownloadFiles_.push_back(name);
    }
}

void QxRemoteMgrBase::RequestCsvFilesAsync() {
    request_->finished = 0;
    request_->succeeded = 0;
    // Fixed before the first Start, so an early completion cannot match a total that is still
    // growing.
    request_->total = static_cast<int>(needDownloadFiles_.size());
    requestFiles_ += request_->total;
    const std::string baseUrl = GetBaseUrl();
    // Started together, so each completion is counted only once all are under way.
    std::vector<std::shared_ptr<RoughDownloader>> downloaders;
    for (const std::string& name : needDownloadFiles_) {
        const std::string archive = ArchiveNameOf(name);
        const std::string url = QxConfigPathUtil::Join(baseUrl, archive);
        downloaders.push_back(std::make_shared<RoughDownloader>(url, FullPath(TempFolder() + "/" + archive)));
    }
    // Weak, so a slow download does not keep an ended request alive. The comparison with
    // `request_` below drops a completion that belongs to an earlier request, which would
    // otherwise upset the counts of the current one.
    std::weak_ptr<Request> request = request_;
    for (auto& downloader : downloaders) {
        downloader->Start(Guarded([this, request, url = downloader->Url()](const HttpRequestInfo& req,
                                                                           const HttpResponseInfo* res) {
            if (auto running = request.lock(); running && running == request_) OnCsvDownloaded(url, req, res);
        }));
    }
}

// A failed file does not stop the others: the request ends with the last completion, and
// CheckFinish then turns one failure into Fail for the whole set.
void QxRemoteMgrBase::OnCsvDownloaded(const std::string& url, const HttpRequestInfo& req,
                                      const HttpResponseInfo* res) {
    request_->finished += 1;
    if (RequestSucceeded(&req, res)) {
        request_->succeeded += 1;
    } else {
        BrindexFatal(LogTag() + " download csv failed : " + url +
                         " ReqState:" + std::string(HttpRequestStateName(req.State)) +
                         " ReqExceptionMsg:" + req.ExceptionMessage +
                         " ResStatusCode:" + (res ? std::to_string(res->StatusCode) : std::string()) +
                         " ResMsg:" + (res ? res->Message : std::string()),
                     nullptr, P2);
    }
    NetworkReportHelper::EnqueueRequestResult(&req, res, FileNameOfUrl(url), isFirstInstall_, isUpgradeUser_);
    if (request_->finished == request_->total)
        FinishRequest(CheckFinish() ? InitStatus::SuccessUpdated : InitStatus::Fail);
}

// Unpacks and checks the downloaded archives; true only when every needed table passed. A missing
// archive or table ends the loop, while a wrong MD5 just goes uncounted, and both leave `verified`
// short: with three tables and one mismatch it is 2, so the request fails.
bool QxRemoteMgrBase::CheckFinish() {
    // One lost download already decides the result, so no archive is unpacked.
    if (request_->succeeded != static_cast<int>(needDownloadFiles_.size())) return false;
    std::size_t verified = 0;
    const std::string temp = FullPath(TempFolder());
    for (const std::string& name : needDownloadFiles_) {
        const IndexJsonFileItem* item = request_->serverIndex->Find(name);
        if (!item) break;
        const std::string archiveName = ArchiveNameOf(name);
        const std::string archive = temp + "/" + archiveName;
        if (!Exists(archive)) {
            BrindexFatal("md5校验 temp文件不存在: " + archiveName);
            break;
        }
        const std::string file = temp + "/" + name;
        // Cleared first, so that the existence test after the extraction proves this archive
        // delivered the table and not a leftover.
        RemoveFile(file);
        try {
            if (!ZipExtract::ExtractEntry(archive, name, temp))
                BrindexFatal(LogTag() + " archive " + archiveName + " does not hold " + name);
        } catch (const std::exception&) {
            BrindexFatal(LogTag() + " archive refused: " + archiveName, std::current_exception());
        }
        // The archive must not stay, because SaveUpdateData copies every regular file in Temp to
        // Disk.
        RemoveFile(archive);
        if (!Exists(file)) {
            BrindexFatal("md5校验 temp文件不存在: " + file);
            break;
        }
        std::string md5;
        try {
            md5 = core::Md5Hex(ReadText(file));
        } catch (const std::exception&) {
            // Empty marks a file that could not be read, which the test below counts as a
            // mismatch.
            md5.clear();
        }
        if (!md5.empty() && Md5Equals(md5, item->Md5)) {
            ++verified;
        } else {
            RemoveFile(file);
            BrindexFatal("md5校验失败: " + name);
        }
    }
    return verified == needDownloadFiles_.size();
}

void QxRemoteMgrBase::FinishRequest(InitStatus status) {
    // Moved out before the callback runs, so IsRequesting is already false there and `asyncFinish`
    // may start another request. The local pointer keeps the callback alive until it returns.
    std::shared_ptr<Request> request = std::move(request_);
    request_.reset();
    // Taken after CheckFinish, so the reported time includes unpacking and hashing as well as the
    // downloads.
    ReportRequestFinish2Es(NowMs() - request->startedMs);
    if (request->asyncFinish) request->asyncFinish(status);
}

std::string QxRemoteMgrBase::StartType() const {
    return isFirstInstall_ ? "first" : isUpgradeUser_ ? "update" : "not_first";
}

std::int64_t QxRemoteMgrBase::RoundRequestTime(std::int64_t ms) {
    // Adding half a step rounds to the nearest 500: 749 gives 999 / 500 = 1, so 500, and 750 gives
    // 2, so 1000. From 19750 on the quotient is at least 40 and the result stays 20000.
    std::int64_t quotient = (ms + 250) / 500;
    return quotient >= 40 ? 20000 : quotient * 500;
}

void QxRemoteMgrBase::ReportRequestFinish2Es(std::int64_t elapsedMs) {
    BrindexEventLog::LogAppAction("brindex_request",
                                  {
                                      {"brindex_start_type", StartType()},
                                      {"brindex_request_time", RoundRequestTime(elapsedMs)},
                                      {"brindex_request_type", EsType()},
                                      {"brindex_request_files", std::int64_t{requestFiles_}},
                                  });
}

// --- tables ----------------------------------------------------------------------------------

std::map<std::string, std::string> QxRemoteMgrBase::GetAllConfigCsvPaths(
    const std::vector<std::string>& csvNames) {
    // Read once, so the tables of one call are all chosen under the same code.
    const bool waitingFirst = UpdateCode() == InitStatus::SuccessUpdated;
    std::map<std::string, std::string> paths;
    for (const std::string& name : csvNames) {
        // Folder and extension are dropped for the lookup, while the map keeps the name as passed
        // in: "ui/shop.txt" looks for "shop.csv" but is stored under "ui/shop.txt". A name with
        // nothing left gets no entry.
        const std::string base = fs::path(name).stem().string();
        if (base.empty()) {
            BrindexFatal("fileNameWithoutExtension 为空");
            continue;
        }
        const std::string file = base + ".csv";
        const std::string temp = FullPath(TempFolder() + "/" + file);
        const std::string disk = FullPath(DiskFolder() + "/" + file);
        // Temp is looked at only under SuccessUpdated, since under another code its files may be
        // incomplete or unchecked. The packaged path, the last choice, is returned without testing
        // that it exists.
        if (waitingFirst && Exists(temp))
            paths[name] = temp;
        else if (Exists(disk))
            paths[name] = disk;
        else
            paths[name] = QxConfigPathUtil::GetInitCsvFilePath(BundleCsvFolder(), base, "csv");
    }
    return paths;
}

void QxRemoteMgrBase::SaveUpdateData(bool save) {
    if (!save || UpdateCode() != InitStatus::SuccessUpdated) return;
    const std::string temp = FullPath(TempFolder());
    if (Exists(temp)) {
        const std::string disk = FullPath(DiskFolder());
        const std::string index = IndexJson() + ".json";
        try {
            // The index goes last: a copy cut short leaves the old index over the files copied.
            std::vector<fs::path> files;
            // The listing has no fixed order, so the index is left out here and appended after the
            // loop.
            for (const auto& entry : fs::directory_iterator(temp))
                if (entry.is_regular_file() && entry.path().filename() != index)
                    files.push_back(entry.path());
            if (Exists(temp + "/" + index)) files.push_back(temp + "/" + index);
            for (const fs::path& file : files)
                if (!FileUtils::CopyFile(file.string(), disk + "/" + file.filename().string()))
                    throw std::runtime_error("cannot copy " + file.string());
        } catch (const std::exception&) {
            BrindexFatal(LogTag() + " SaveUpdateData failed; the update stays waiting",
                         std::current_exception());
            // Leaves before Temp and the code are touched, so a later call finds code 2 and copies
            // the whole set again.
            return;
        }
        // Makes GetVersion and the next request compare against the index just installed.
        ReadInstalledIndexJson();
    }
    // Temp goes before the code: if the game stops between the two, code 2 without a Temp folder
    // remains, and the next call skips the copy and sets the code to 1.
    DeleteFolder(TempFolder());
    SetUpdateCode(InitStatus::SuccessNotUpdate);
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
