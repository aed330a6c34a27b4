#pragma once
// The analytics and crash-report SDK as the game calls it: the dependency check, the settings
// of the two collections, the app-instance id and events.
//
// There is no such SDK on this platform: AnalyticsSdkStandIn reports its dependencies available
// at once, appends every call to its local file and hands out an app-instance id that it makes
// once and keeps in the preferences. Any thread.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"

namespace Infrastructure::Analytics {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    // `done` may run later and on any thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCrashUserId(const std::string& id) = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    virtual void ReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    // `done` may run later and on any thread.
    virtual void GetAnalyticsInstanceId(std::function<void(std::string)> done) = 0;
    virtual void LogEvent(const std::string& eventName, const Logic::Dictionary& params) = 0;
};

class AnalyticsSdkStandIn final : public IAnalyticsSdk,
                                  public QxLib::Basic::Pattern::Singleton<AnalyticsSdkStandIn> {
public:
    static constexpr const char* InstanceIdKey = "LocalAnalyticsSdk_InstanceId";

    AnalyticsSdkStandIn() = default;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& id) override;
    void SetCrashUserId(const std::string& id) override;
    void SetCrashCollectionEnabled(bool enabled) override;
    void ReportUncaughtExceptionsAsFatal(bool fatal) override;
    void GetAnalyticsInstanceId(std::function<void(std::string)> done) override;
    void LogEvent(const std::string& eventName, const Logic::Dictionary& params) override;

    // "SetUserId <id>", "SetAnalyticsCollectionEnabled true", ...
    std::vector<std::string> Calls() const;

private:
    void Record(std::string call);

    mutable std::mutex lock_;
    std::vector<std::string> calls_;
};

class AnalyticsSdk {
public:
    static IAnalyticsSdk& Instance();
    // Tests only: another SDK (null: back to the stand-in).
    static void SetForTests(IAnalyticsSdk* sdk);

    AnalyticsSdk() = delete;
};

}  // namespace Infrastructure::Analytics
