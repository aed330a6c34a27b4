#pragma once
// The manager of one kind of remote tables (config or CMS): reads the remote index, downloads
// the files the server changed as zip archives into Temp, checks each against the index's MD5
// and marks them waiting; the facade installs waiting files at the next start, before it reads
// the tables, so tables never change while the game runs. Main thread.
//
// The update code (a preference per manager) holds an InitStatus: -1 never written, 0 a request
// is running or the last one failed, 1 nothing is waiting, 2 files are waiting in Temp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "remote_config/brindex/http_request_info.h"
#include "remote_config/brindex/i_master_submodule.h"
#include "remote_config/brindex/index_json_model.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

class QxRemoteMgrBase : public IMasterSubmodule {
public:
    ~QxRemoteMgrBase() override;

    // First install: the main folder is cleared and the server asked at once; `finishAction`
    // gets the request's status. Upgrade: DoInitForUpgradeUser. Otherwise the installed index
    // is read and `finishAction` gets the stored update code at once.
    void Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate, FinishAction finishAction) override;
    // Unless this is a first install, asks the server for the next start.
    void XmInitFinished() override;

    // The installed index's version, -1 without a valid one.
    std::int32_t GetVersion() const;
    // Table name → file to read: the waiting file when the update code is 2 and it exists, else
    // the installed downloaded file when it exists, else the packaged file.
    std::map<std::string, std::string> GetAllConfigCsvPaths(const std::vector<std::string>& csvNames);
    // With `save` and update code 2: installs the waiting files over Disk, re-reads the
    // installed index and empties Temp (update code 1). A failed copy keeps them waiting.
    void SaveUpdateData(bool save);

    bool IsFirstInstall() const { return isFirstInstall_; }
    bool IsUpgradeUser() const { return isUpgradeUser_; }
    bool DontUpdate() const { return dontUpdate_; }
    const std::optional<IndexJsonModel>& CurrentIndexJsonModel() const { return currentIndexJsonModel_; }
    // The stored update code.
    InitStatus UpdateCode() const;
    bool IsRequesting() const { return request_ != nullptr; }

    virtual std::string IndexJson() const = 0;
    virtual std::string BundleCsvFolder() const { return MainFolder(); }
    virtual std::string TempFolder() const { return MainFolder() + "/Temp"; }
    virtual std::string DiskFolder() const { return MainFolder() + "/Disk"; }
    // Relative to the internal files folder.
    virtual std::string MainFolder() const = 0;
    virtual std::string UpdateCodeKey() const = 0;
    virtual std::string LogTag() const = 0;
    virtual std::string EsType() const = 0;
    virtual std::string GetBaseUrl() const = 0;

    // "brindex_request_time": (t + 250) / 500 * 500, but 20000 from a quotient of 40 on.
    static std::int64_t RoundRequestTime(std::int64_t ms);

protected:
    QxRemoteMgrBase();

    virtual void DoInitForUpgradeUser(FinishAction finishAction) = 0;

    // {files}/`relative`.
    static std::string FullPath(const std::string& relative);
    std::string PackagedIndexPath() const;
    std::string DiskIndexPath() const;
    void ReadInstalledIndexJson();
    void ReadPackagedIndexJson();
    // Replaces the installed index when `model` is valid.
    void KeepIndex(const std::optional<IndexJsonModel>& model);
    void SetUpdateCode(InitStatus code);
    // Deletes a folder under the internal files folder; a failure is logged.
    void DeleteFolder(const std::string& relative);

    // The text of a file without a leading byte-order mark; throws when it cannot be read.
    static std::string ReadText(const std::string& path);

private:
    struct Request;

    void DoInit(FinishAction finishAction);
    void RequestAsync(FinishAction asyncFinish);
    void OnIndexDownloaded(const HttpRequestInfo& req, const HttpResponseInfo* res);
    void RequestIndexJsonAsyncHandler(bool downloaded);
    void SetupNeedUpdateAndDownloadFiles();
    void RequestCsvFilesAsync();
    void OnCsvDownloaded(const std::string& url, const HttpRequestInfo& req, const HttpResponseInfo* res);
    bool CheckFinish();
    void FinishRequest(InitStatus status);
    void ReportRequestFinish2Es(std::int64_t elapsedMs);
    std::string StartType() const;
    // Runs `call` unless this manager is gone by the time a download ends.
    template <class F>
    auto Guarded(F call);

    bool isFirstInstall_ = false;
    bool isUpgradeUser_ = false;
    bool dontUpdate_ = false;
    std::optional<IndexJsonModel> currentIndexJsonModel_;
    std::vector<std::string> needDownloadFiles_;
    std::int32_t requestFiles_ = 0;
    std::shared_ptr<Request> request_;
    std::shared_ptr<char> alive_;
};

// One instance per concrete manager, made on first use.
template <class T>
class QxRemoteBaseMgr : public QxRemoteMgrBase, public QxLib::Basic::Pattern::Singleton<T> {};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
