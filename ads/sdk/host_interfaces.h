#pragma once
// What the host hands the ad layer: its services (main-thread queue, frame-clock timers,
// routines, ids, focus, the fatal log), its preference store and its remote-configuration
// lookups. The ad layer reaches the app through these alone.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_type.h"
#include "core/delegate.h"
#include "engine/routine.h"

namespace QxSdk::App {

// A timer's action; two are equal when they name the same operation of the same object, so
// dispatching one again replaces the pending run.
using AdAction = core::Delegate<void()>;
using RoutineId = std::uint64_t;

struct AdTypeDynamicConfig {
    float requestPriceMax = 0;
    float requestPriceMin = 0;
    float requestPriceMiddle = 0;
    float floorLength = 0;
    float ceilingLength = 0;
    float priceDownInterval = 0;
};

class IBasicAdProvider {
public:
    virtual ~IBasicAdProvider() = default;
    // Any thread: runs `action` once on the main thread in a later frame, in queue order.
    virtual void QueueOnMainThread(std::function<void()> action) = 0;
    // After `seconds` of the game's frame clock; an equal pending action is cancelled first.
    virtual void DispatchAfter(float seconds, const AdAction& action, const std::string& tag) = 0;
    virtual void CancelDispatchByTag(const AdAction& action, const std::string& tag) = 0;
    virtual std::optional<std::string> GetAFID() = 0;
    virtual std::string GetCUID() = 0;
    virtual std::string GetCUIDType() = 0;
    virtual std::string GetAppVer() = 0;
    virtual std::string GetFirstLoginAppVer() = 0;
    virtual std::string GetNetworkReachabilityType() = 0;
    virtual std::string GetUnityGameId() = 0;
    virtual std::string GetVerveId2() = 0;
    virtual std::string GetVerveId3() = 0;
    virtual int GetDaysAfterInstall() = 0;
    virtual std::string GetAttAlertStatus() = 0;
    virtual std::string GetBundleId() = 0;
    virtual void LogFatal(const std::string& message, const std::exception_ptr& exception) = 0;
    // Runs `routine` on the host's frame runner, resumed after each wait it yields.
    virtual RoutineId StartCoroutine(engine::Routine routine) = 0;
    virtual void StopCoroutine(RoutineId routine) = 0;
    virtual std::vector<int> GetMatchCountryBoundEcpm(AdType adType) = 0;
    virtual AdTypeDynamicConfig GetAdTypeDynamicConfig(AdType adType) = 0;
    virtual void ProcessApplicationFocus(bool focus) = 0;
};

class IBasicPreferences {
public:
    virtual ~IBasicPreferences() = default;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

class IBrindex {
public:
    virtual ~IBrindex() = default;
    virtual bool GetGameBoolValue(const std::string& key, bool defaultValue) = 0;
    virtual int GetGameIntValue(const std::string& key, int defaultValue) = 0;
    virtual std::vector<int> GetGameIntArrayValue(const std::string& key,
                                                  const std::vector<int>& defaultValue) = 0;
    virtual float GetGameFloatValue(const std::string& key, float defaultValue) = 0;
    virtual std::vector<float> GetGameFloatArrayValue(const std::string& key,
                                                      const std::vector<float>& defaultValue) = 0;
    virtual std::string GetGameStringValue(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::vector<std::string> GetGameStringArrayValue(
        const std::string& key, const std::vector<std::string>& defaultValue) = 0;
};

}  // namespace QxSdk::App
