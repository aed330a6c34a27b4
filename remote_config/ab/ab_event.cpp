/*
 * Turns app and feature actions of A/B tests into JSON records and passes them on for batched
 * upload. AbEvent builds a record, AbActionKit hands it to the recorder held in one process-wide
 * slot, and the loop-thread recorder converts it for DKLoopThread. The kit also supplies what a
 * batch needs: header, address, key and size. A recorder has to be set before kits are registered
 * or actions logged, because with an empty slot those calls do nothing.
 */
#include "remote_config/ab/ab_event.h"

#include "core/logic/value.h"
#include "core/platform/qx_preferences.h"
#include "engine/uuid.h"
#include "remote_config/ab/ab_test_utils.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/brindex_server_info.h"
#include "remote_config/drosk/dk_loop_thread.h"
#include "remote_config/drosk/dk_utils.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

namespace {

// Allocated once and not deleted, so the slot stays usable while other statics are being destroyed
// at exit.
std::shared_ptr<IAbActionRecorder>& RecorderSlot() {
    static auto* recorder = new std::shared_ptr<IAbActionRecorder>();
    return *recorder;
}

// An empty value leaves ActionValue out of the record altogether, so a missing value differs from
// a logged 0.
void PutValue(Json& record, const Brindex::AbActionValue& value) {
    if (!value) return;
    if (const auto* number = std::get_if<std::int32_t>(&*value))
        record["ActionValue"] = *number;
    else
        record["ActionValue"] = std::get<float>(*value);
}

}  // namespace

void LoopThreadAbActionRecorder::AddKit(std::shared_ptr<AbActionKit> kit) {
    ::Infrastructure::Drosk::ArchCode::DKLoopThread::Instance().AddKit(std::move(kit));
}

// The record goes through JSON text to become a Logic dictionary. If the parsed result is not a
// dictionary, an empty one is queued in its place.
void LoopThreadAbActionRecorder::AddRecordMsg(const std::string& kitId, Json record) {
    Logic::Object map = Logic::Value::FromJson(record.dump());
    auto* dictionary = map.As<Logic::Dictionary>();
    ::Infrastructure::Drosk::ArchCode::DKLoopThread::Instance().AddRecordMsg(
        kitId, dictionary ? *dictionary : Logic::Dictionary());
}

void LoopThreadAbActionRecorder::UploadImmediately(const std::string& kitId) {
    ::Infrastructure::Drosk::ArchCode::DKLoopThread::Instance().UploadImmediately(kitId);
}

// Both properties are read once here, and CombineBatch puts this stored header on its batches.
void AbActionKit::Init() {
    DKRecordKitBase::Init();
    header_ = Json::object();
    header_["AbtestProperty"] = AbTestUtils::GetAbtestPropertyToReport();
    header_["DeviceProperty"] = AbTestUtils::GetDevicePropertyToReport();
    header_["AbeventMeta"] = Json::object();
}

std::string AbActionKit::CombineBatch(const std::vector<std::string>& recordItems) {
    Logic::Object head = Logic::Value::FromJson(header_.dump());
    auto* dictionary = head.As<Logic::Dictionary>();
    return ::Infrastructure::Drosk::ArchCode::DKUtils::CombineRecords(
        dictionary ? *dictionary : Logic::Dictionary(), "Actions", recordItems);
}

std::string AbActionKit::Url() {
    return Brindex::BrindexServerInfo::ABTestActionUrl();
}

std::string AbActionKit::Key() {
    return Brindex::BrindexServerInfo::ABTestSecret();
}

int AbActionKit::BatchCount() {
    return Brindex::BrindexServerInfo::ABTestBatchCount();
}

// Passing null empties the slot, which turns Register, LogAction and UploadImmediately into
// no-ops.
void AbActionKit::SetRecorder(std::shared_ptr<IAbActionRecorder> recorder) {
    RecorderSlot() = std::move(recorder);
}

std::shared_ptr<IAbActionRecorder> AbActionKit::ActionRecorder() {
    return RecorderSlot();
}

void AbActionKit::Register(std::shared_ptr<AbActionKit> kit) {
    if (auto recorder = RecorderSlot()) recorder->AddKit(std::move(kit));
}

// The local shared_ptr keeps the recorder alive through the call even if the slot is replaced
// meanwhile.
void AbActionKit::LogAction(Json param) {
    if (auto recorder = RecorderSlot()) recorder->AddRecordMsg(ModuleName, std::move(param));
}

void AbActionKit::UploadImmediately() {
    if (auto recorder = RecorderSlot()) recorder->UploadImmediately(ModuleName);
}

namespace Core {

// Counting resumes from the stored number, or from 0 when none is stored.
AbEvent::AbEvent(std::string sessionId, bool dontUpdate)
    : _sessionId(std::move(sessionId)), _dontUpdate(dontUpdate) {
    _actionCount = QxFramework::QxPreferences::GetInt(ActionCountKey, 0);
    if (_sessionId.empty())
        Brindex::BrindexFatal("Session id is null when AbEventsHelper init", nullptr,
                              Basic::Log::Interface::FatalLevel::P2);
}

std::string AbEvent::GetEventId() {
    return engine::NewUuid(true);
}

std::int32_t AbEvent::GetActionCount() {
    ++_actionCount;
    // Writes to preferences on multiples of 5 only: starting from 0, calls return 1, 2, 3, 4
    // without saving, and the fifth stores 5. SaveActionCount stores the numbers in between.
    if (_actionCount % 5 == 0) SaveActionCount();
    return _actionCount;
}

void AbEvent::SaveActionCount() const {
    QxFramework::QxPreferences::SetInt(ActionCountKey, _actionCount);
}

// Each call uses up an action number, so callers make their early returns first and dropped
// actions leave no gap in the count.
Json AbEvent::BaseRecord(const char* type, const std::string& name) {
    Json record = Json::object();
    record["ActionId"] = GetEventId();
    record["Timestamp"] = AbTestUtils::GetFixedTimestamp();
    record["ActionCount"] = GetActionCount();
    record["ActionType"] = type;
    if (!_sessionId.empty()) record["SessionId"] = _sessionId;
    record["ActionName"] = name;
    return record;
}

void AbEvent::AddAppAction(const std::string& appActionName, const Brindex::AbActionValue& actionValue) {
    // An app action is recorded only while at least one feature is applied.
    if (_dontUpdate || _appliedFeaturesDict.Empty()) return;
    Json record = BaseRecord("App", appActionName);
    PutValue(record, actionValue);
    if (!_combIdList.empty()) record["Combs"] = _combIdList;
    AbActionKit::LogAction(std::move(record));
    // Comes after LogAction so that the open action is already queued when the upload is
    // requested.
    if (appActionName == "main_app_open") AbActionKit::UploadImmediately();
}

void AbEvent::AddFeatureAction(const std::string& featureId, const std::string& featureActionName,
                               const Brindex::AbActionValue& actionValue) {
    if (_dontUpdate) return;
    const FeatureModel* feature = _appliedFeaturesDict.Find(featureId);
    // A feature that is not currently applied produces no record.
    if (!feature) return;
    const std::string combId = feature->CombId;
    Json record = BaseRecord("Feature", featureActionName);
    PutValue(record, actionValue);
    record["FeatureId"] = featureId;
    record["FeatureType"] = "permanent";
    if (!combId.empty()) record["CombId"] = combId;
    AbActionKit::LogAction(std::move(record));
}

// Replaces both the list and the map rather than merging, so features absent from the new map stop
// being recorded.
void AbEvent::UpdateAppliedFeatures(std::vector<std::string> combIdList, FeatureMap appliedFeatures) {
    _combIdList = std::move(combIdList);
    _appliedFeaturesDict = std::move(appliedFeatures);
}

}  // namespace Core
}  // namespace Infrastructure::Brindex::ArchCode::ABTest
