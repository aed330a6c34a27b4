#pragma once
// AB action events: app actions tagged with every applied combination and feature actions
// tagged with one, handed to the record kit "AbTestKit" for storage and batched upload.
//
// The record machinery plugs in with AbActionKit::SetRecorder (the log-record loop thread:
// LoopThreadAbActionRecorder); until then records are dropped.
// Main thread only; a record is not changed once handed over.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "remote_config/ab/ab_models.h"
#include "remote_config/brindex/qx_brindex_plugins.h"
#include "remote_config/drosk/dk_record_kit.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

class AbActionKit;

// Where the kit's records go: the log-record loop thread.
class IAbActionRecorder {
public:
    virtual ~IAbActionRecorder() = default;
    virtual void AddKit(std::shared_ptr<AbActionKit> kit) = 0;
    virtual void AddRecordMsg(const std::string& kitId, Json record) = 0;
    virtual void UploadImmediately(const std::string& kitId) = 0;
};

// Hands the kit and its records to the log-record loop thread.
class LoopThreadAbActionRecorder final : public IAbActionRecorder {
public:
    void AddKit(std::shared_ptr<AbActionKit> kit) override;
    void AddRecordMsg(const std::string& kitId, Json record) override;
    void UploadImmediately(const std::string& kitId) override;
};

// The record kit "AbTestKit": the loop thread stores its records in the kit's file and hands
// back batches of BatchCount() of them.
class AbActionKit final : public ::Infrastructure::Drosk::ArchCode::Kits::DKRecordKitBase {
public:
    static constexpr const char* ModuleName = "AbTestKit";

    // Opens the record file and builds the batch header.
    void Init() override;
    std::string Id() override { return ModuleName; }
    int RecordEstimateSize() override { return 1024; }
    int MaxRecordCount() override { return 30000; }
    // The header members followed by "Actions", the stored records' contents, newest first.
    std::string CombineBatch(const std::vector<std::string>& recordItems) override;
    std::string Url() override;
    // The signing secret of the batches.
    std::string Key() override;
    int BatchCount() override;
    const Json& Header() const { return header_; }

    static void SetRecorder(std::shared_ptr<IAbActionRecorder> recorder);
    static std::shared_ptr<IAbActionRecorder> ActionRecorder();
    static void Register(std::shared_ptr<AbActionKit> kit);
    static void LogAction(Json param);
    static void UploadImmediately();
    using DKRecordKitBase::UploadImmediately;

private:
    Json header_ = Json::object();
};

namespace Core {

class AbEvent {
public:
    static constexpr const char* ActionCountKey = "QxAbTestPrefActionCount";

    AbEvent(std::string sessionId, bool dontUpdate);

    void AddAppAction(const std::string& appActionName, const Brindex::AbActionValue& actionValue);
    void AddFeatureAction(const std::string& featureId, const std::string& featureActionName,
                          const Brindex::AbActionValue& actionValue);
    void UpdateAppliedFeatures(std::vector<std::string> combIdList, FeatureMap appliedFeatures);
    void SaveActionCount() const;

    static std::string GetEventId();
    // Increments the counter; every fifth value is stored.
    std::int32_t GetActionCount();
    const std::vector<std::string>& CombIdList() const { return _combIdList; }

private:
    Json BaseRecord(const char* type, const std::string& name);

    std::string _sessionId;
    bool _dontUpdate;
    FeatureMap _appliedFeaturesDict;
    std::int32_t _actionCount = 0;
    std::vector<std::string> _combIdList;
};

}  // namespace Core
}  // namespace Infrastructure::Brindex::ArchCode::ABTest
