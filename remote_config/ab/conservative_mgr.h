#pragma once
// The conservative override: one override record per app version, downloaded at every start
// and applied after the config, CMS and AB data so that its values win. A download that ends
// too late for this start is applied at the next one.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "remote_config/brindex/qx_brindex_plugins.h"

namespace Basic::Downloader::ArchCode {
class QxFileDownloader;
}

namespace Infrastructure::Brindex::ArchCode::Conservative {

struct ConservativeModel {
    bool HasInfo = false;
    std::optional<std::string> Info;
};

// Members matched without regard to case; a member of the wrong kind throws std::runtime_error.
// `null` reads as none.
std::optional<ConservativeModel> ConservativeModelFromText(std::string_view text);

class ConservativeMgr final : public Brindex::IConservativeSubmodule {
public:
    static constexpr const char* Folder = "ConservativeCsv";

    ConservativeMgr();
    ~ConservativeMgr() override;

    void Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate, FinishAction finishAction) override;
    bool IsConservativeInfoValid() override;
    std::optional<std::string> GetConservativeInfo() override;
    void XmInitFinished() override {}

    static std::string Url();
    std::string SavePath() const;
    std::string TempPath() const;

private:
    void RequestAsync(FinishAction asyncFinish);
    void OnDownloaded(const FinishAction& asyncFinish, std::chrono::steady_clock::time_point started);
    const std::optional<ConservativeModel>& Model();
    void ReportRequestFinish2Es(std::int64_t time) const;

    bool _dontUpdate = false;
    bool _isFirstInstall = false;
    bool _isUpgradeUser = false;
    std::shared_ptr<Basic::Downloader::ArchCode::QxFileDownloader> _indexJsonDownloader;
    std::optional<ConservativeModel> _model;
    bool _modelRead = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Infrastructure::Brindex::ArchCode::Conservative
