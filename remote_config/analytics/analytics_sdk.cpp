#include "remote_config/analytics/analytics_sdk.h"

#include <atomic>
#include <utility>

#include "core/logic/value.h"
#include "core/platform/qx_preferences.h"
#include "engine/uuid.h"
#include "remote_config/analytics/local_sdk_file.h"

namespace Infrastructure::Analytics {
namespace {

std::string Flag(bool on) {
    return on ? "true" : "false";
}

// A function-local static is ready at first use, even during static initialisation, and the atomic
// lets the pointer be swapped while other threads read it.
std::atomic<IAnalyticsSdk*>& Override() {
    static std::atomic<IAnalyticsSdk*> sdk{nullptr};
    return sdk;
}

}  // namespace

// The override is looked up on each call, so a reference kept from earlier does not follow a later
// SetForTests.
IAnalyticsSdk& AnalyticsSdk::Instance() {
    if (IAnalyticsSdk* sdk = Override().load()) return *sdk;
    return AnalyticsSdkStandIn::Instance();
}

// The pointer is not owned: the object must outlive its use here.
void AnalyticsSdk::SetForTests(IAnalyticsSdk* sdk) {
    Override().store(sdk);
}

void AnalyticsSdkStandIn::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Record("CheckAndFixDependencies");
    if (done) done(DependencyStatus::Available);
}

void AnalyticsSdkStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    Record("SetAnalyticsCollectionEnabled " + Flag(enabled));
}

void AnalyticsSdkStandIn::SetUserId(const std::string& id) {
    Record("SetUserId " + id);
}

void AnalyticsSdkStandIn::SetCrashUserId(const std::string& id) {
    Record("SetCrashUserId " + id);
}

void AnalyticsSdkStandIn::SetCrashCollectionEnabled(bool enabled) {
    Record("SetCrashCollectionEnabled " + Flag(enabled));
}

void AnalyticsSdkStandIn::ReportUncaughtExceptionsAsFatal(bool fatal) {
    Record("ReportUncaughtExceptionsAsFatal " + Flag(fatal));
}

void AnalyticsSdkStandIn::GetAnalyticsInstanceId(std::function<void(std::string)> done) {
    std::string id;
    {
        // Holding the lock over read and write makes concurrent first callers get the same id.
        std::lock_guard guard(lock_);
        using QxFramework::QxPreferences;
        id = QxPreferences::GetString(InstanceIdKey);
        if (id.empty()) {
            id = engine::NewUuid(false);
            QxPreferences::SetString(InstanceIdKey, id);
        }
    }
    // Called after the lock is released: std::mutex is not recursive, so a callback that came back
    // into Record or Calls would otherwise deadlock.
    if (done) done(std::move(id));
}

void AnalyticsSdkStandIn::LogEvent(const std::string& eventName, const Logic::Dictionary& params) {
    std::string line = "event ";
    line += eventName;
    line += " ";
    line += Logic::Value::ToJson(Logic::Object(params));
    LocalSdkFile::Append(LocalSdkFile::AnalyticsSdk, line);
}

std::vector<std::string> AnalyticsSdkStandIn::Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

void AnalyticsSdkStandIn::Record(std::string call) {
    // The file is written before `call` is moved from. It happens outside the lock, so concurrent
    // calls may stand in a different order in the list.
    LocalSdkFile::Append(LocalSdkFile::AnalyticsSdk, call);
    std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
}

}  // namespace Infrastructure::Analytics
