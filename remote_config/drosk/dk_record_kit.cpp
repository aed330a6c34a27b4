/*
 * Turns single log records into batches for a collector. The static Log and LogError calls stamp a
 * copy of the fields and queue it on DKLoopThread under the kit's name. AddRecord wraps a record's
 * text, keeps it in the kit's file until a batch is full, and hands the combined batch to a
 * callback; UploadImmediately empties the file early. Init has to run first: without an open file
 * both of these return without effect.
 */
#include "remote_config/drosk/dk_record_kit.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "core/log/log_manager.h"
#include "engine/uuid.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "remote_config/drosk/dk_utils.h"
#include "remote_config/drosk/mock_app_info.h"
#include "remote_config/server_logs/server_log_helper.h"

namespace Infrastructure::Drosk::ArchCode::Kits {
namespace {

using Basic::Log::LogManager;

constexpr const char* kModule = "ArchDrosk";

Logic::Dictionary Stamped(const Logic::Dictionary& param, const char* action) {
    Logic::Dictionary record = param;
    record.Set("action", action);
    // Taken on the caller's thread at the moment of the call, so it can be earlier than the
    // logtime that AddRecord puts on the same record.
    record.Set("log_time", DKUtils::UtcNowText(true));
    record.Set("event_id", engine::NewUuid());
    return record;
}

}  // namespace

std::string DKRecordItem::ToJson() const {
    nlohmann::ordered_json item;
    item["logtime"] = logtime;
    // The content is stored as a JSON string inside the JSON item, so CombineRecords has to parse
    // twice to get the record back.
    item["content"] = content;
    return item.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void DKRecordKitBase::Init() {
    try {
        recorder_ = std::make_unique<FileRecordQueue>(DKUtils::GetFileRecordPath(Id()), RecordEstimateSize(),
                                                      MaxRecordCount());
    } catch (...) {
        // Drops a queue left from an earlier Init too, so that CanRecord turns records away after
        // a failure here.
        recorder_.reset();
        LogManager::LogFatal("drosk-" + Id() + " record file", std::current_exception(), kModule, "P1");
    }
}

bool DKRecordKitBase::CanRecord() {
    // Url is asked anew on each call, so a kit without an address starts to record as soon as its
    // provider gives one.
    return ShouldRecord() && recorder_ && !Url().empty();
}

void DKRecordKitBase::AddRecord(const std::string& content, const OnBatchUploadCallback& callback) {
    try {
        if (!CanRecord()) return;
        const std::string item = DKRecordItem{DKUtils::UtcNowText(false), content}.ToJson();
        // A count of 1, as in DevErrorKit, passes the file by and sends the record as a batch of
        // one.
        if (BatchCount() >= 2) {
            BatchRecord(callback, item);
            return;
        }
        callback(Url(), Key(), RequestHeaderDict(), CombineBatch({item}));
    } catch (...) {
        LogManager::LogFatal("temp_error DKRecordKitBase.AddRecord", std::current_exception(), kModule, "P1");
    }
}

void DKRecordKitBase::BatchRecord(const OnBatchUploadCallback& callback,
                                  const std::string& recordItemJsonStr) {
    const int held = recorder_->RecordCount();
    recorder_->WriteRecord(recordItemJsonStr);
    // With a batch count of 10, eight held records plus this one stop here; nine held plus this
    // one make the batch.
    if (held + 1 < BatchCount()) return;
    auto records = recorder_->FetchRecord(BatchCount(), false);
    if (!records || records->empty()) {
        LogManager::LogFatal("drosk-" + Id() + " 读取：, 异常", nullptr, kModule, "P1");
        return;
    }
    // Removes as many as were really fetched, not as many as were asked for. They go before the
    // callback runs, so a callback that throws cannot bring the same records into a second batch.
    recorder_->RemoveRecord(static_cast<int>(records->size()));
    callback(Url(), Key(), RequestHeaderDict(), CombineBatch(*records));
}

void DKRecordKitBase::UploadImmediately(const OnBatchUploadCallback& callback) {
    try {
        if (!CanRecord()) return;
        const int held = recorder_->RecordCount();
        if (held < 1) return;
        // Takes everything held, whatever the batch count: 7 records waiting for a batch of 10 go
        // out as one batch of 7.
        auto records = recorder_->FetchRecord(held, false);
        if (!records || records->empty()) return;
        recorder_->RemoveRecord(static_cast<int>(records->size()));
        callback(Url(), Key(), RequestHeaderDict(), CombineBatch(*records));
    } catch (...) {
        LogManager::LogFatal("DKRecordKitBase.UploadImmediately", std::current_exception(), kModule, "P1");
    }
}

void PmRecordKit::Log(const std::string& action, const Logic::Dictionary& param) {
    DKLoopThread::Instance().AddRecordMsg(ModuleName, Stamped(param, action.c_str()));
}

void PmRecordKit::UploadImmediately() {
    DKLoopThread::Instance().UploadImmediately(ModuleName);
}

void PmRecordKit::Init() {
    DKRecordKitBase::Init();
    _BatchCommonHead = TmpMock::MockAppInfo::GetReportEsCommonFields();
}

std::string PmRecordKit::CombineBatch(const std::vector<std::string>& recordItems) {
    return DKUtils::CombineRecords(_BatchCommonHead, "events", recordItems);
}

std::string PmRecordKit::Url() {
    // Without a provider the address is empty, and CanRecord then refuses the record before
    // BatchCount or Key is asked.
    return ConfigProvider ? ConfigProvider->GetEsUrl() : std::string();
}

std::string PmRecordKit::Key() {
    return ConfigProvider ? ConfigProvider->GetEsSecret() : std::string();
}

int PmRecordKit::BatchCount() {
    return ConfigProvider ? ConfigProvider->GetEsBatchCount() : 10;
}

void DevRecordBase::Init() {
    DKRecordKitBase::Init();
    _BatchCommonHead = TmpMock::MockAppInfo::GetReportEsCommonFields();
}

std::string DevRecordBase::CombineBatch(const std::vector<std::string>& recordItems) {
    return DKUtils::CombineRecords(_BatchCommonHead, "events", recordItems);
}

std::string DevRecordBase::Url() {
    return ConfigProvider ? ConfigProvider->GetEsUrl() : std::string();
}

std::string DevRecordBase::Key() {
    return ConfigProvider ? ConfigProvider->GetEsSecret() : std::string();
}

void DevErrorKit::LogError(const Logic::Dictionary& param) {
    DKLoopThread::Instance().AddRecordMsg(ModuleName, Stamped(param, "fatal_error"));
}

std::string DevErrorKit::FormatLogContent(const Logic::Dictionary* dictionary) {
    if (!dictionary || dictionary->Count() == 0) return "NO Params!";
    Logic::Dictionary shown;
    // The match is case-sensitive and finds the word anywhere in the name: "stack_trace" and
    // "callstack" are left out, "Stack" stays.
    for (const auto& entry : *dictionary)
        if (entry.key.find("stack") == std::string::npos) shown.Set(entry.key, entry.value);
    return ServerLogs::ServerLogHelper::GetParamContent(&shown);
}

}  // namespace Infrastructure::Drosk::ArchCode::Kits
