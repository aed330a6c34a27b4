#pragma once
// Inside the AB-test client: the two feature files (AbUserData), the configuration request
// (AbRequester) and what one start does with them (AbLogic). Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "remote_config/ab/ab_models.h"
#include "remote_config/brindex/i_master_submodule.h"
#include "remote_config/brindex/qx_brindex_plugins.h"

namespace engine {
class WebRequest;
}

namespace Infrastructure::Brindex::ArchCode::ABTest {

using Brindex::AbRecordInfo;
using Brindex::InitStatus;

class AbUserData {
public:
    static constexpr const char* AbConfigJsonName = "AbTestConfig.json";
    // Under the app's content folder.
    static constexpr const char* AssetsAbConfigName = "ABTest/ABTestConfig";

    AbUserData();

    // A copy of the file's features; empty when the file is missing or unreadable.
    FeatureMap GetSavedFeatureDict(bool isAppliedFile);
    // Replaces the file and its cached copy; false (the file and the cache as they were) when it
    // cannot be written.
    bool SaveFeaturesToDisk(const FeatureMap& featureModelDict, bool isAppliedFile);
    // The packaged features with a comb id, read once.
    const FeatureMap& GetAssetsFeatureConfig();
    // One record per feature with parameters.
    std::vector<AbRecordInfo> GetCsvDataByFeatures(const FeatureMap& features);

    std::string FilePath(bool isAppliedFile) const;

private:
    std::string _unAppliedDataDirectory;
    std::string _appliedDataDirectory;
    std::optional<FeatureMap> _appliedFeatureModel;
    std::optional<FeatureMap> _unAppliedFeatureModel;
    std::optional<FeatureMap> _assetFeatureData;
};

class AbRequester {
public:
    // (status, elapsed milliseconds)
    using Report = std::function<void(InitStatus, std::int64_t)>;

    AbRequester(bool isFirstInstall, bool isUpgradeUser, std::shared_ptr<AbUserData> userData);

    // Feature id → comb id, in order.
    using AbData = std::vector<std::pair<std::string, std::string>>;
    void RequestWithAllFeatures(const AbData& abData, Report report);

    // The compact request JSON.
    static std::string GetRequestParams(const AbData& abData);
    static std::string GetEncryptHsa256String(const std::string& text);
    // The stored status after an answer with meta.code 200.
    InitStatus HandleResponse(const ResponseRootModel& response);

private:
    bool _isFirstInstall;
    bool _isUpgradeUser;
    std::shared_ptr<AbUserData> _userData;
    std::shared_ptr<engine::WebRequest> request_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class AbLogic {
public:
    AbLogic(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate);

    void RequestForNewOrUpgradeUser(std::function<void(InitStatus)> initFinishAction);
    // Without a callback the answer only waits on disk.
    void DoRequest(std::function<void(InitStatus)> initFinishAction);
    std::optional<std::vector<AbRecordInfo>> GetAbConfig();
    // The confirm after the apply.
    void SaveUpdateData(bool save, const std::vector<AbRecordInfo>& succRecords);

    const std::vector<std::string>& UpdatedFeatureIdList() const { return _updatedFeatureIdList; }
    AbUserData& UserData() { return *_userData; }

private:
    void ApplyConfigData(const std::vector<AbRecordInfo>& succRecords);
    void ReportRequestFinish2Es(std::int64_t time) const;

    std::shared_ptr<AbUserData> _userData;
    std::unique_ptr<AbRequester> _requester;
    bool _dontUpdate;
    bool _isFirstInstall;
    bool _isUpgradeUser;
    std::vector<std::string> _updatedFeatureIdList;
};

}  // namespace Infrastructure::Brindex::ArchCode::ABTest
