#pragma once
// The ad-event helper's front. AdHelper::Init starts it once: the tracked-ad register, the
// device and attribution facts, the HTTP workers, the trackers on the mediation port's
// callbacks (unless in manual mode), the session watcher on the app's foreground and background
// moves, and the device event two seconds later. Records are built on the serial thread and
// posted to the ad-event collector.
//
//   auto config = AdHelperConfigParam::AdHelperConfigParamBuild().SetAppInstanceId(id).Build();
//   AdHelper::Init(config, /*useManualMode=*/false, /*testMode=*/false);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/events/ad_event_port.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/event_param_utils.h"

namespace com::plovra::helper {

enum class AdChance : std::int32_t {
    bnr_bottom = 0,
    bnr_top = 1,
    int_levelstart = 2,
    int_levelcomplete = 3,
    int_partcomplete = 4,
    int_sessionstart = 5,
    rwd_extracoin = 6,
    rwd_extrabooster = 7,
    rwd_freecoin = 8,
    rwd_freebooster = 9,
    rwd_replay = 10,
    rwd_extrastep = 11,
    rwd_limitedfeature = 12,
    nat_bnr = 13,
    nat_card = 14,
};

// The value's name; a value outside the list as its decimal number.
std::string ToString(AdChance chance);

// A value record: a reader on another thread holds its own copy.
struct AdHelperConfigParam {
    std::string AppInstanceId;
    std::string AppId;
    std::string DatabaseName = "adeventinfos";
    std::string VerveAppName;
    std::string MintegralAppId;
    std::map<std::string, std::string> AmazonSlotIds;

    std::string GetAmazonSlotId(const std::string& placement) const;

    class AdHelperConfigParamBuild;
};

class AdHelperConfigParam::AdHelperConfigParamBuild {
public:
    AdHelperConfigParamBuild() = default;
    explicit AdHelperConfigParamBuild(const AdHelperConfigParam& from) : param_(from) {}
    AdHelperConfigParamBuild& SetAppInstanceId(std::string v);
    AdHelperConfigParamBuild& SetAppId(std::string v);
    AdHelperConfigParamBuild& SetDatabaseName(std::string v);
    AdHelperConfigParamBuild& SetVerveAppName(std::string v);
    AdHelperConfigParamBuild& SetMintegralAppId(std::string v);
    // A placement already listed keeps its first slot id.
    AdHelperConfigParamBuild& AddAmazonSlotId(const std::string& placementId,
                                              const std::string& amazonSlotId);
    AdHelperConfigParam Build() const { return param_; }

private:
    AdHelperConfigParam param_;
};

class AdHelper {
public:
    using ParseMaxAdInfoDelegate = std::function<std::string(const MaxAdInfo&)>;

    // Only the first call has an effect. Test mode is refused in release builds.
    static void Init(const AdHelperConfigParam& configParam, bool useManualMode, bool testMode);
    static bool HasInit();

    static bool IsTestModeEnabled();
    // Release builds keep test mode off: it sends over plain HTTP and dumps whole records.
    static void SetTestModeEnabled(bool on);
    static bool IsManualMode();
    static void SetManualMode(bool on);

    static AdHelperConfigParam GetConfigParam();
    static void SetConfigParam(const AdHelperConfigParam& param);

    static void SetConsoleLogLevel(AdHelperLogLevel level);
    static void AddLogger(AdHelperLogLevel level, const AdHelperLog::Logger& logger);

    static void LogAdChance(AdChance adChance, const std::string& placementName,
                            const std::string& placementId, AdFormat adFormat);
    static void LogSlotEvent(std::int32_t slotId, float value);

    static void SetParseMaxCallBackIdDelegate(ParseMaxAdInfoDelegate d);
    static ParseMaxAdInfoDelegate GetParseMaxCallBackIdDelegate();
    static void SetParseMaxAdInfoIdDelegate(ParseMaxAdInfoDelegate d);
    static ParseMaxAdInfoDelegate GetParseMaxAdInfoIdDelegate();

    static void InitAttribution();

    // Tests only: not started, switches off, default configuration, no parsers.
    static void ResetForTests();

    AdHelper() = delete;
};

// Turns the app's foreground and background moves into session starts and ends: the
// session-duration event, the return from a clicked ad and the retry of the device event.
class AdHelperCallbacks {
public:
    static AdHelperCallbacks& Instance();

    // Follows the engine's foreground and background moves (the phone's activity start and stop).
    void InitAndroidLifecycleCallback();
    void TryReportDeviceInfo();
    bool ShouldReportDeviceDeviceInfo() const;
    void SetShouldReportDeviceDeviceInfo(bool on);

    static void OnSessionStart();
    static void OnSessionEnd(double duration);
    static void TryReportAdReturn(std::int64_t lastSessionEndTime, std::int64_t sessionStartTime,
                                  std::int64_t delayReport);
    static void RemoveRemainingClickAd();
    // Builds and uploads the device event; its outcome sets the retry flag.
    static void ReportDeviceInfo();

    // The activity count and session start of the lifecycle listener.
    class AndroidActivityLifecycleCallbacks {
    public:
        AndroidActivityLifecycleCallbacks();
        void onActivityStarted();
        void onActivityStopped();
        std::int32_t ActivityCount() const { return activityCount_; }

    private:
        std::int32_t activityCount_ = 1;
        std::int64_t sessionStartedTime_;
    };

    // Tests only: the listener removed, the flag and session end cleared.
    void ResetForTests();

private:
    AdHelperCallbacks() = default;
    struct State;
    State& S() const;
};

class AdHeplerChanceUtils {
public:
    static void RecordChance(const std::string& adChanceName, const std::string& key);
    static std::string GetAdChance(const std::string& key);
    static void ResetForTests();

    AdHeplerChanceUtils() = delete;
};

}  // namespace com::plovra::helper
