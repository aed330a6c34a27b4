/*
 * Joins the ad layer to the game in a single shared object that implements the layer's host,
 * analytics, ad-log, preference and game-value interfaces. Control enters through InitQxAdSDK and
 * later flows back through the overrides, when the layer or one of its reporters needs an
 * identifier, a stored number, a timer or an event channel. The start-up flags, the launch
 * callback and the running routines are kept per object, while the ES common fields are reached
 * through static functions. Start-up may stretch over a consent step, so the object has to tell
 * having begun from having finished.
 */
#pragma once
// The game's start-up object for advertising and the ad layer's host: decides whether ads run,
// builds the layer's start configuration (interceptor chains, reporters, host services), runs the
// consent step in consent regions, registers the game's listeners once the layer is up and starts
// the ad-event helper. It answers the layer's host interfaces from the app's services. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_analysis_report.h"
#include "ads/sdk/ge_ad_report_host.h"
#include "ads/sdk/host_interfaces.h"
#include "ads/sdk/qx_ad_black_list_interceptor.h"
#include "ads/sdk/qx_ad_listeners.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "launch/framework/manager/i_launch_module.h"
#include "state/config/client_tables.h"

namespace Corvane::Ad {

// Each reporter in ad_analysis_report.h takes its kit as a shared_ptr, so this one object can
// serve as the kit of all of them and stays alive while any reporter holds it. Because of
// enable_shared_from_this the object must already be owned by a shared_ptr before shared_from_this
// is called; on a stack object that call throws std::bad_weak_ptr.
class QxSDKModule final : public QxSdk::App::IBasicAdProvider,
                          public QxSdk::AdReport::IESKitReporter,
                          public QxSdk::AdReport::IAFKitReporter,
                          public QxSdk::AdReport::IFlurryKitReporter,
                          public QxSdk::AdReport::GE::IGEAdReportParamsProvider,
                          public QxSdk::AdReport::GE::IGEAdLogKitReporter,
                          public QxSdk::App::IBasicPreferences,
                          public QxSdk::AdReport::IABTestKitReporter,
                          public QxSdk::AdReport::IFireBaseKitReporter,
                          public QxSdk::App::IBrindex,
                          public QxSdk::AdListener::QxAdWillShowListener,
                          public std::enable_shared_from_this<QxSDKModule> {
public:
    using LaunchCallback = std::function<void(Basic::Launch::LaunchState)>;

    static constexpr const char* cmpKey = "AD_CMP_Key";
    static constexpr const char* CMPRetryShowKey = "AD_CMP_RETRY_Key";
    // The constants come in pairs, one pair per ad type: the Key text is the Field text behind the
    // prefix "UploadUserInfo_". A value stored under one name is therefore not found under the
    // other.
    static constexpr const char* FieldInterstitialBaseId = "interstitial_base_id";
    static constexpr const char* FieldRewardBaseId = "reward_base_id";
    static constexpr const char* KeyUploadUserInfoInterstitialBaseId = "UploadUserInfo_interstitial_base_id";
    static constexpr const char* KeyUploadUserInfoRewardBaseId = "UploadUserInfo_reward_base_id";
    static constexpr int ConsentRenewDays = 90;

    // Starts advertising once; `callback` is called exactly once (Success or Fail).
    void InitQxAdSDK(const LaunchCallback& callback);
    void InitGESDK();
    // The callback comes in by const reference, so code that runs it after this call has returned
    // must keep its own copy.
    void OnCMPEnableInitEvent(const std::string& prePurposesString,
                              const std::function<void()>& initFinishCallback);
    void ReportCMP(const std::string& source);
    // The stored purpose text grants consent (its first purpose is "1").
    static bool ConsentGranted();
    // The flag starts false, so a caller that asks before start-up has set it gets the same answer
    // as one for whom the consent step is off.
    bool CmpEnable() const { return cmpEnable_; }

    // --- IBasicAdProvider ---
    void QueueOnMainThread(std::function<void()> action) override;
    // CancelDispatchByTag takes the same action and tag, so a caller that may want to withdraw a
    // delayed call has to keep both.
    void DispatchAfter(float seconds, const QxSdk::App::AdAction& action, const std::string& tag) override;
    void CancelDispatchByTag(const QxSdk::App::AdAction& action, const std::string& tag) override;
    // An empty optional means there is no id. The ES and attribution reporters then leave their id
    // field out of the event instead of sending an empty one.
    std::optional<std::string> GetAFID() override;
    std::string GetCUID() override;
    std::string GetCUIDType() override;
    std::string GetAppVer() override;
    // Sent by FlurryAdReporter with will-show events of every ad type except banners.
    std::string GetFirstLoginAppVer() override;
    std::string GetNetworkReachabilityType() override;
    std::string GetUnityGameId() override;
    std::string GetVerveId2() override;
    std::string GetVerveId3() override;
    // ESAdReporter stores this number beside today's reward count and restarts the count whenever
    // the two differ, so the answer must stay the same throughout one day.
    int GetDaysAfterInstall() override;
    std::string GetAttAlertStatus() override;
    std::string GetBundleId() override;
    void LogFatal(const std::string& message, const std::exception_ptr& exception) override;
    // The returned id is the caller's only hold on the routine and is what StopCoroutine expects;
    // routines_ maps it to the engine's handle.
    QxSdk::App::RoutineId StartCoroutine(engine::Routine routine) override;
    void StopCoroutine(QxSdk::App::RoutineId routine) override;
    std::vector<int> GetMatchCountryBoundEcpm(QxSdk::AdType adType) override;
    QxSdk::App::AdTypeDynamicConfig GetAdTypeDynamicConfig(QxSdk::AdType adType) override;
    void ProcessApplicationFocus(bool focus) override;

    // --- analytics kits ---
    void ESReport(const std::string& eventName, const QxSdk::AdReport::ReportParams& params) override;
    // ESAdReporter calls this after every paid ad with the new show count and revenue total of
    // that ad type. The same key comes again with a newer value, so a later value has to replace
    // the earlier one.
    void SetESCommonParams(const std::string& key, const QxSdk::AdReport::ReportValue& value) override;
    void AFReport(const std::string& eventName, const QxSdk::AdReport::ReportParams& params) override;
    void FlurryReport(const std::string& eventName, const QxSdk::AdReport::ReportParams& params) override;
    void Report(const std::string& eventName) override;
    // The AB-test reporter uses this overload for the revenue of a paid ad and the one without a
    // value for will-show events.
    void Report(const std::string& eventName, float eventValue) override;
    // Reached when revenue for an ad is paid, not when the ad is displayed.
    void FireBaseReportAdImpression(const QxSdk::Ad::QxAdInfo& info) override;
    // The interface declares this pure virtual, so it needs a body for the class to be
    // instantiable; events sent here are dropped.
    void FireBaseReport(const std::string&, const QxSdk::AdReport::ReportParams&) override {}

    // --- ad-log facts and channel (no GE ad reporter is installed; ad events go to the ad-event
    // helper instead) ---
    std::string GetUUid() override;
    std::string GetCountryCode(std::string& countrySource) override;
    std::int64_t GetTimeZoneOffset() override;
    std::string GetAppVersionName() override;
    int GetVersionCode() override;
    std::string GetAppInstanceId() override;
    std::string GetAppsFlyerID() override;
    std::string GetIdfa() override;
    std::string GetIdfv() override;
    std::string GetGaid() override;
    std::string GetAppIdFromAppAppStore() override;
    std::string GetMemSizeWithMB() override;
    std::string GetOSVersion() override;
    std::string GetDeviceType() override;
    std::string GetDeviceBrand() override;
    std::string GetDeviceModel() override;
    std::string GetSystemLanguage() override;
    void OnAdReturn(std::function<void()> action) override;
    void OnDeviceInfoLog(std::function<void()> action) override;
    void ReportAdEvent(const QxSdk::AdReport::GE::GEMap&) override {}
    void LogDeviceInfo(const QxSdk::AdReport::GE::GEMap&) override {}

    // --- IBasicPreferences ---
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    // The default matters on a first run: the reporters count with GetInt(key, 0) + 1, so a
    // missing key must give 0 for the first show to be stored as 1. A value just written must also
    // be readable at once, because the reward counter writes 0 and reads it back in the same call.
    int GetInt(const std::string& key, int defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;

    // --- IBrindex ---
    bool GetGameBoolValue(const std::string& key, bool defaultValue) override;
    int GetGameIntValue(const std::string& key, int defaultValue) override;
    std::vector<int> GetGameIntArrayValue(const std::string& key,
                                          const std::vector<int>& defaultValue) override;
    float GetGameFloatValue(const std::string& key, float defaultValue) override;
    std::vector<float> GetGameFloatArrayValue(const std::string& key,
                                              const std::vector<float>& defaultValue) override;
    std::string GetGameStringValue(const std::string& key, const std::string& defaultValue) override;
    std::vector<std::string> GetGameStringArrayValue(const std::string& key,
                                                     const std::vector<std::string>& defaultValue) override;

    // --- will-show: the app event "GESDKWillShow" ---
    void OnAdWillShow(QxSdk::AdType adType, const std::string& adPlacement) override;

    // The common fields the ES reporter handed over.
    static Logic::Dictionary EsCommonParams();
    static Logic::Dictionary GetUploadUserInfoDict();
    static std::string AppIdFromAppleAppStore();
    static std::string InitOSVersionInfo();
    static std::vector<QxSdk::AdLoad::QxAdBlackDeviceData> GetDeviceData();
    static std::vector<QxSdk::AdLoad::QxAdBlackOsVersionData> GetOsDeviceData();
    // The device's country code as recorded ("other" when none).
    static std::string DeviceCountry();
    // The table's row for `country`, ignoring letter case, else the last "other" row.
    template <class Row>
    static std::shared_ptr<const Row> MatchCountryRow(const std::vector<std::shared_ptr<const Row>>& rows,
                                                      const std::string& country);
    // Tests: forgets the common fields.
    static void ResetForTests();
    ~QxSDKModule() override;

private:
    void InitFinish(bool result);

    // A copy of what InitQxAdSDK received by reference, so that it can still be called after that
    // function has returned. It is empty until then, and calling an empty std::function throws
    // std::bad_function_call.
    LaunchCallback callback_;
    bool started_ = false;
    bool initFinished_ = false;
    bool shouldInitSuccessRequest_ = false;
    bool cmpEnable_ = false;
    std::string prePurposesString_;
    // Shared ownership keeps these listeners alive for at least as long as this object, whatever
    // the code they are registered with does.
    std::shared_ptr<QxSdk::AdListener::QxAdListener> intervalListener_;
    std::shared_ptr<QxSdk::AdListener::QxAdWillShowListener> intervalWillShow_;
    std::shared_ptr<QxSdk::AdListener::QxAdListener> showCountListener_;
    // Null until a row is set. Sharing ownership keeps the row valid even if the table it came
    // from is replaced, and const prevents changes to it from here.
    std::shared_ptr<const Config::ConfigAdunitEcpmRawMeta> matchBoundEcpm;
    std::shared_ptr<const Config::ConfigClientRequestEcpmRawMeta> matchAdTypeDynamicConfig;
    // The ad layer knows a routine only by its number; the handle needed to stop it stays on this
    // side.
    std::map<QxSdk::App::RoutineId, engine::RoutineHandle> routines_;
    QxSdk::App::RoutineId lastRoutine_ = 0;
    // Plain numbers rather than objects, so keeping them extends no listener's life.
    std::vector<std::size_t> focusListeners_;
};

}  // namespace Corvane::Ad
