/*
 * Asks the AB service which comb each feature should have and brings the answer into use in two
 * stages, through a waiting file and an applied file. AbLogic gathers the known comb ids,
 * AbRequester posts them signed and merges the answer into the waiting file, and the stored status
 * tells whether that file is to be offered. GetAbConfig turns the chosen set into records; once
 * the caller confirms them, SaveUpdateData writes the confirmed features to the applied file and
 * resets the status. Both classes share one AbUserData and so see the same cached copies.
 */
#include "remote_config/ab/ab_logic.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/platform/file_utils.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/atomic_file.h"
#include "engine/platform/web_request.h"
#include "remote_config/ab/ab_test_utils.h"
#include "remote_config/brindex/brindex_event_log.h"
#include "remote_config/brindex/brindex_log.h"
#include "remote_config/brindex/brindex_server_info.h"
#include "remote_config/brindex/http_request_info.h"
#include "remote_config/brindex/network_report_helper.h"
#include "remote_config/brindex/qx_brindex.h"
#include "remote_config/drosk/dk_utils.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

namespace fs = std::filesystem;
using Basic::Log::Interface::FatalLevel::P2;
using Brindex::BrindexFatal;

namespace {

// An empty file gives an empty string, while one that cannot be opened or read throws, so callers
// wrap the call in a try block.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return text.str();
}

// The first value of an override parameter as text.
std::string GetCsvSupportValue(const Support& support) {
    // A number or boolean becomes its JSON text: [3, 4] gives "3" and [true] gives "true". An
    // empty list, a null or a nested object ends in the handler below, which reports it and yields
    // an empty string, so the caller still gets an entry for that parameter.
    try {
        if (!support.values.is_array() || support.values.empty()) throw std::runtime_error("no value");
        const Json& value = support.values.front();
        if (value.is_string()) return value.get<std::string>();
        if (value.is_number() || value.is_boolean()) return value.dump();
        throw std::runtime_error("the value is not a text");
    } catch (const std::exception&) {
        BrindexFatal("Parse support value error", std::current_exception(), P2);
        return {};
    }
}

}  // namespace

// ---- AbUserData ----

AbUserData::AbUserData() {
    const std::string root = QxFramework::FileUtils::InternalPersistentDataPath();
    _unAppliedDataDirectory = root + "/AbTestConfig/UnApplied/";
    _appliedDataDirectory = root + "/AbTestConfig/Applied/";
}

std::string AbUserData::FilePath(bool isAppliedFile) const {
    return (isAppliedFile ? _appliedDataDirectory : _unAppliedDataDirectory) + AbConfigJsonName;
}

// Returns a copy so that callers can edit it, as HandleResponse does, without touching the cache.
// A missing file is cached as an empty map until SaveFeaturesToDisk replaces it.
FeatureMap AbUserData::GetSavedFeatureDict(bool isAppliedFile) {
    std::optional<FeatureMap>& cache = isAppliedFile ? _appliedFeatureModel : _unAppliedFeatureModel;
    if (!cache) {
        const std::string path = FilePath(isAppliedFile);
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            cache = FeatureMap{};
        } else {
            try {
                std::optional<FeatureMap> read = FeatureMapFromText(ReadWhole(path));
                if (!read) BrindexFatal("AB GetSavedFeatureDict failed", nullptr, P2);
                cache = read ? std::move(*read) : FeatureMap{};
            } catch (const std::exception&) {
                BrindexFatal("AB GetSavedFeatureDict failed", std::current_exception(), P2);
                // The cache stays unset here, so the next call tries the file again; a file
                // holding just null is reported too but cached as empty.
                return {};
            }
        }
    }
    return *cache;
}

bool AbUserData::SaveFeaturesToDisk(const FeatureMap& featureModelDict, bool isAppliedFile) {
    try {
        const fs::path path = FilePath(isAppliedFile);
        fs::create_directories(path.parent_path());
        // The write comes before the cache update, so a throw here leaves the cached copy as it
        // was.
        engine::WriteFileAtomically(path, FeatureMapToText(featureModelDict));
        (isAppliedFile ? _appliedFeatureModel : _unAppliedFeatureModel) = featureModelDict;
        return true;
    } catch (const std::exception&) {
        BrindexFatal("SaveUpdatedFeatureToDisk failed", std::current_exception(), P2);
        return false;
    }
}

const FeatureMap& AbUserData::GetAssetsFeatureConfig() {
    if (_assetFeatureData) return *_assetFeatureData;
    // Set before any reading, so a missing, empty or broken file also counts as read and is not
    // tried again.
    _assetFeatureData = FeatureMap{};
    const fs::path path = engine::AppPaths::ContentPath() / (std::string(AssetsAbConfigName) + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return *_assetFeatureData;
    try {
        std::string text = ReadWhole(path);
        if (text.empty()) return *_assetFeatureData;
        std::optional<RootModel> root = RootModelFromText(text);
        if (!root) return *_assetFeatureData;
        QxFramework::QxPreferences::SetInt(AbTestUtils::AbtestCodeKey, root->AbtestCode);
        QxFramework::QxPreferences::SetString(AbTestUtils::AbconfigIdKey, root->AbconfigId);
        for (FeatureModel& feature : root->Features)
            if (!feature.CombId.empty()) {
                // The id is copied first, because the feature is moved into Put's parameter and a
                // reference into it could already be emptied.
                const std::string id = feature.FeatureId;
                _assetFeatureData->Put(id, std::move(feature));
            }
    } catch (const std::exception&) {
        // The build's own file; a broken one means no default features.
        BrindexFatal("AB packaged features unreadable", std::current_exception(), P2);
    }
    return *_assetFeatureData;
}

std::vector<AbRecordInfo> AbUserData::GetCsvDataByFeatures(const FeatureMap& features) {
    std::vector<AbRecordInfo> records;
    const FeatureMap& packaged = GetAssetsFeatureConfig();
    // Features without parameters yield no record. Among the rest, just parameters of type
    // "string" whose name starts with "x_" contribute a value, in stored order: x_a ["1"], y_b
    // ["2"] and x_c ["3"] give the Records "1" and "3". A feature with no such parameter still
    // gets a record.
    for (const auto& [id, feature] : features) {
        if (feature.Supports.empty()) continue;
        AbRecordInfo record;
        record.FeatureId = id;
        if (const FeatureModel* known = packaged.Find(id)) record.FeatureName = known->FeatureName;
        record.CombId = feature.CombId;
        for (const auto& [name, support] : feature.Supports)
            if (name.starts_with("x_") && support.type == "string")
                record.Records.push_back(GetCsvSupportValue(support));
        records.push_back(std::move(record));
    }
    return records;
}

// ---- AbRequester ----

AbRequester::AbRequester(bool isFirstInstall, bool isUpgradeUser, std::shared_ptr<AbUserData> userData)
    : _isFirstInstall(isFirstInstall), _isUpgradeUser(isUpgradeUser), _userData(std::move(userData)) {}

std::string AbRequester::GetRequestParams(const AbData& abData) {
    Json data = Json::object();
    // The pairs ("A", "c1") and ("B", "c2") give {"A":"c1","B":"c2"}. A repeated id would
    // overwrite the earlier one, which DoRequest prevents with its has check.
    for (const auto& [id, comb] : abData) data[id] = comb;
    Json request = Json::object();
    request["AbtestProperty"] = AbTestUtils::GetAbtestPropertyToRequest();
    request["DeviceProperty"] = AbTestUtils::GetDevicePropertyToRequest();
    request["AppProperty"] = AbTestUtils::GetAppProperty();
    request["UserProperty"] = AbTestUtils::GetUserProperty();
    request["Armour"] = AbAudienceHelper::GetCustomAudience();
    request["AbtestData"] = std::move(data);
    return request.dump();
}

std::string AbRequester::GetEncryptHsa256String(const std::string& text) {
    return AbTestUtils::HmacSha256Hex(Brindex::BrindexServerInfo::ABTestSecret(), text);
}

void AbRequester::RequestWithAllFeatures(const AbData& abData, Report report) {
    // Nothing is sent for an empty list: the callback runs before this call returns, and the
    // stored status is left alone.
    if (abData.empty()) {
        report(InitStatus::Fail, 0);
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    auto fail = [report](std::int64_t time) {
        AbStatusHelper::SaveAbStatus(InitStatus::Fail);
        report(InitStatus::Fail, time);
    };
    engine::WebRequestSpec spec;
    spec.method = "POST";
    spec.url = Brindex::BrindexServerInfo::ABTestConfigUrl();
    // The same string is signed and sent, so the signature covers exactly the bytes in the body.
    const std::string json = GetRequestParams(abData);
    spec.body = Infrastructure::Drosk::ArchCode::DKUtils::SignedFormBody(json, GetEncryptHsa256String(json));
    spec.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"},
                    {"Connection", "close"},
                    {"Cache-Control", "no-cache"}};
    AbTestUtils::LogLongString("AbRequest", json);
    // Kept until it ends: a request that is let go is aborted.
    request_ = engine::WebRequests::Send(std::move(spec));
    request_->OnCompleted([this, alive = std::weak_ptr<char>(alive_), started, report,
                           fail](engine::WebRequest& done) {
        // alive_ is destroyed with the requester, so an expired token means that this is gone and
        // no member may be touched. The weak pointer itself does not keep the token alive.
        if (alive.expired()) return;
        const std::int64_t time =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count();
        Brindex::HttpRequestInfo info = Brindex::RequestInfoOf(done);
        std::optional<Brindex::HttpResponseInfo> response = Brindex::ResponseInfoOf(done);
        Brindex::NetworkReportHelper::EnqueueRequestResult(
            &info, response ? &*response : nullptr, "ab_test_config.json", _isFirstInstall, _isUpgradeUser);
        if (!Brindex::RequestSucceeded(&info, response ? &*response : nullptr)) {
            fail(time);
            return;
        }
        InitStatus status = InitStatus::Fail;
        try {
            AbTestUtils::LogLongString("AbResponse", done.Body());
            std::optional<ResponseRootModel> answer = ResponseFromText(done.Body());
            // A successful transfer is not enough: the body must carry meta with code 200. With
            // code 500, or with no meta, the run ends as Fail and HandleResponse is not reached.
            if (!answer || !answer->hasMeta || answer->code != 200) {
                fail(time);
                return;
            }
            status = HandleResponse(*answer);
        } catch (const std::exception&) {
            fail(time);
            BrindexFatal("AB Handle response failed", std::current_exception(), P2);
            return;
        }
        // Stands outside the try, so an exception from the callback is not mistaken for a bad
        // answer and reported a second time.
        report(status, time);
    });
}

InitStatus AbRequester::HandleResponse(const ResponseRootModel& response) {
    if (response.ServerTimestamp != 0) AbTestUtils::SaveServerTimeStampOffset(response.ServerTimestamp);
    if (!response.Features) {
        AbStatusHelper::SaveAbStatus(InitStatus::Fail);
        return InitStatus::Fail;
    }
    // The merge starts from the applied set, not from an earlier waiting one. With A:c1 and B:c2
    // applied, an answer of B:c3 and D:c4 makes the waiting set A:c1, B:c3, D:c4; features that
    // the answer omits stay as applied.
    FeatureMap features = _userData->GetSavedFeatureDict(true);
    bool changed = false;
    for (const FeatureModel& feature : *response.Features) {
        if (feature.CombId.empty() || feature.FeatureId.empty()) continue;
        const FeatureModel* applied = features.Find(feature.FeatureId);
        // Only the comb id decides: an equal one keeps the applied copy even if the name or
        // parameters differ.
        if (applied && applied->CombId == feature.CombId) continue;
        features.Put(feature.FeatureId, feature);
        changed = true;
    }
    InitStatus status = InitStatus::SuccessNotUpdate;
    // A file that cannot be written must not be announced as waiting.
    if (changed)
        status =
            _userData->SaveFeaturesToDisk(features, false) ? InitStatus::SuccessUpdated : InitStatus::Fail;
    AbStatusHelper::SaveAbStatus(status);
    return status;
}

// ---- AbLogic ----

AbLogic::AbLogic(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate)
    : _userData(std::make_shared<AbUserData>()),
      _requester(std::make_unique<AbRequester>(isFirstInstall, isUpgradeUser, _userData)),
      _dontUpdate(dontUpdate),
      _isFirstInstall(isFirstInstall),
      _isUpgradeUser(isUpgradeUser) {}

void AbLogic::RequestForNewOrUpgradeUser(std::function<void(InitStatus)> initFinishAction) {
    if (_dontUpdate) {
        if (initFinishAction) initFinishAction(InitStatus::SuccessNotUpdate);
        return;
    }
    DoRequest(std::move(initFinishAction));
}

void AbLogic::DoRequest(std::function<void(InitStatus)> initFinishAction) {
    AbRequester::AbData abData;
    auto has = [&abData](const std::string& id) {
        for (const auto& [known, comb] : abData)
            if (known == id) return true;
        return false;
    };
    for (const auto& [id, feature] : _userData->GetSavedFeatureDict(true))
        if (!feature.CombId.empty() && !has(id)) abData.emplace_back(id, feature.CombId);
    // Applied combs win because they were added first: applied A:c2 with packaged A:c1 and B:c1
    // gives A:c2, B:c1. An applied feature with an empty comb id was skipped above, so its
    // packaged entry can take its place.
    for (const auto& [id, feature] : _userData->GetAssetsFeatureConfig())
        if (!has(id)) abData.emplace_back(id, feature.CombId);
    // Capturing this relies on ownership: the requester is destroyed with this object, and its
    // completion handler returns early once it is gone.
    _requester->RequestWithAllFeatures(abData,
                                       [this, initFinishAction](InitStatus status, std::int64_t time) {
                                           ReportRequestFinish2Es(time);
                                           if (initFinishAction) initFinishAction(status);
                                       });
}

void AbLogic::ReportRequestFinish2Es(std::int64_t time) const {
    Brindex::BrindexEventLog::LogAppAction(
        "brindex_request",
        {{"brindex_start_type", Brindex::QxBrindex::StartType(_isFirstInstall, _isUpgradeUser)},
         {"brindex_request_time", AbTestUtils::RoundRequestTime(time)},
         {"brindex_request_type", std::string("ab")}});
}

// A waiting set is offered on a first install and on later starts alike. Without one, a first
// install gets nullopt, while later starts get the applied features; hence the negated flag, where
// waiting selects the unapplied file.
std::optional<std::vector<AbRecordInfo>> AbLogic::GetAbConfig() {
    const bool waiting = AbStatusHelper::GetAbUpdateStatus() == InitStatus::SuccessUpdated;
    if (_isFirstInstall) {
        if (!waiting) return std::nullopt;
        return _userData->GetCsvDataByFeatures(_userData->GetSavedFeatureDict(false));
    }
    return _userData->GetCsvDataByFeatures(_userData->GetSavedFeatureDict(!waiting));
}

// A second confirm does nothing, since the first apply resets the status from SuccessUpdated.
void AbLogic::SaveUpdateData(bool save, const std::vector<AbRecordInfo>& succRecords) {
    if (save && AbStatusHelper::GetAbUpdateStatus() == InitStatus::SuccessUpdated)
        ApplyConfigData(succRecords);
}

void AbLogic::ApplyConfigData(const std::vector<AbRecordInfo>& succRecords) {
    const FeatureMap applied = _userData->GetSavedFeatureDict(true);
    const FeatureMap waiting = _userData->GetSavedFeatureDict(false);
    _updatedFeatureIdList.clear();
    for (const AbRecordInfo& record : succRecords) {
        const FeatureModel* before = applied.Find(record.FeatureId);
        if (!before || before->CombId != record.CombId) _updatedFeatureIdList.push_back(record.FeatureId);
    }
    FeatureMap next;
    // Only confirmed features move over, taken whole from the waiting set; an id not found there
    // is skipped, and an applied feature without a record is not carried on.
    for (const AbRecordInfo& record : succRecords)
        if (const FeatureModel* feature = waiting.Find(record.FeatureId))
            next.Put(record.FeatureId, *feature);
    // The size test catches removals, which the loop cannot see: with A and B applied and only A
    // in next, A matches but the sizes are 1 and 2.
    bool same = next.Size() == applied.Size();
    for (const auto& [id, feature] : next) {
        const FeatureModel* old = applied.Find(id);
        // A feature that replaced another under an equal count is a change as well.
        if (!old || old->CombId != feature.CombId) same = false;
    }
    if (!same) _userData->SaveFeaturesToDisk(next, true);
    // Reset even when nothing differed, so that the same waiting set is not offered again.
    AbStatusHelper::SaveAbStatus(InitStatus::SuccessNotUpdate);
}

}  // namespace Infrastructure::Brindex::ArchCode::ABTest
