#pragma once
// Record kits: what one kind of log record looks like on its way to a collector (its record
// file, batch size, batch head, address and key). They run on the log-record loop thread,
// which hands them records as JSON text and takes their finished batches.
//
//   PmRecordKit::Log("level_end", param);   // any thread: an analytics event
//   DevErrorKit::LogError(fields);          // any thread: a fatal-error record
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "remote_config/drosk/file_record_queue.h"
#include "remote_config/drosk/i_drosk_config_provider.h"

namespace Infrastructure::Drosk::ArchCode::Kits {

// Extra request headers of a batch, in order.
using HeaderDict = std::vector<std::pair<std::string, std::string>>;
// A finished batch; `headersDict` null when the kit gives none.
using OnBatchUploadCallback = std::function<void(const std::string& url, const std::string& key,
                                                 const HeaderDict* headersDict, const std::string& content)>;
// The outcome of one upload attempt: the answer's body or a failure message.
using OnUploadRecordCallback = std::function<void(bool bSuccess, const std::string& msg)>;

class IDKRecordKit {
public:
    virtual ~IDKRecordKit() = default;
    // The kit's name, the name of its record file and the tag of its uploads.
    virtual std::string Id() = 0;
    virtual void AddRecord(const std::string& content, const OnBatchUploadCallback& callback) = 0;
    // One batch of everything held, if anything is.
    virtual void UploadImmediately(const OnBatchUploadCallback& callback) = 0;
    // The key that protects the kit's batches when they are sent.
    virtual std::string Key() = 0;
};

// One record in a kit's file: {"logtime": UTC seconds, "content": the record's JSON text}.
struct DKRecordItem {
    std::string logtime;
    std::string content;
    std::string ToJson() const;
};

struct DKConfigs {
    static constexpr int kKiloBytes = 1024;
    static constexpr int kBatchCount = 20;
    static constexpr int kMaxPmRecordCount = 30000;
};

class DKRecordKitBase : public IDKRecordKit {
public:
    void AddRecord(const std::string& content, const OnBatchUploadCallback& callback) override;
    void UploadImmediately(const OnBatchUploadCallback& callback) override;
    // Opens the record file. A file that cannot be opened is reported and the kit goes on
    // without one (it then drops its records); a damaged one is set aside for a new ring.
    virtual void Init();

    virtual int RecordEstimateSize() = 0;
    virtual int MaxRecordCount() = 0;
    virtual std::string CombineBatch(const std::vector<std::string>& recordItems) = 0;
    virtual const HeaderDict* RequestHeaderDict() { return nullptr; }
    virtual std::string Url() = 0;
    virtual bool ShouldRecord() { return true; }
    virtual int BatchCount() = 0;

    FileRecordQueue* Recorder() const { return recorder_.get(); }

private:
    bool CanRecord();
    void BatchRecord(const OnBatchUploadCallback& callback, const std::string& recordItemJsonStr);

    std::unique_ptr<FileRecordQueue> recorder_;
};

// Analytics events ("PmKit"), batched by the provider's batch count.
class PmRecordKit : public DKRecordKitBase {
public:
    static constexpr const char* ModuleName = "PmKit";

    explicit PmRecordKit(std::shared_ptr<Interface::IDroskConfigProvider> provider)
        : ConfigProvider(std::move(provider)) {}

    // Copies `param`, adds "action", "log_time" and "event_id" and queues the record. Any thread.
    static void Log(const std::string& action, const Logic::Dictionary& param);
    static void UploadImmediately();
    using DKRecordKitBase::UploadImmediately;

    void Init() override;
    std::string Id() override { return ModuleName; }
    int RecordEstimateSize() override { return DKConfigs::kKiloBytes; }
    int MaxRecordCount() override { return DKConfigs::kMaxPmRecordCount; }
    std::string CombineBatch(const std::vector<std::string>& recordItems) override;
    std::string Url() override;
    std::string Key() override;
    int BatchCount() override;

    std::shared_ptr<Interface::IDroskConfigProvider> ConfigProvider;

private:
    Logic::Dictionary _BatchCommonHead;
};

// The base of developer-report kits.
class DevRecordBase : public DKRecordKitBase {
public:
    explicit DevRecordBase(std::shared_ptr<Interface::IDroskConfigProvider> provider)
        : ConfigProvider(std::move(provider)) {}

    void Init() override;
    std::string Id() override { return "DevReportKit"; }
    int RecordEstimateSize() override { return DKConfigs::kKiloBytes; }
    int MaxRecordCount() override { return DKConfigs::kMaxPmRecordCount; }
    std::string CombineBatch(const std::vector<std::string>& recordItems) override;
    std::string Url() override;
    std::string Key() override;
    int BatchCount() override { return DKConfigs::kBatchCount; }

    std::shared_ptr<Interface::IDroskConfigProvider> ConfigProvider;

private:
    Logic::Dictionary _BatchCommonHead;
};

// Fatal-error records ("DevErrorKit"): each record is a batch of its own, sent at once.
class DevErrorKit final : public DevRecordBase {
public:
    static constexpr const char* ModuleName = "DevErrorKit";

    using DevRecordBase::DevRecordBase;

    // Copies `param`, adds "action" "fatal_error", "log_time" and "event_id" and queues it. Any thread.
    static void LogError(const Logic::Dictionary& param);
    // A readable listing without the entries whose name contains "stack".
    static std::string FormatLogContent(const Logic::Dictionary* dictionary);

    std::string Id() override { return ModuleName; }
    int BatchCount() override { return 1; }
};

}  // namespace Infrastructure::Drosk::ArchCode::Kits
