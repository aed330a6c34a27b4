/*
 * Sends milestone events when a measure reaches configured thresholds and remembers in the
 * preferences what was sent. The CheckToReport methods fetch their thresholds and pass them with
 * the measure to CheckThenReport or CheckThenReportRepeated. Purchase value arrives through a
 * store observer that Init adds, play time through OnLevelScreenClosed.
 */
#include "remote_config/key_data/key_data_report.h"

#include <cmath>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "remote_config/key_data/active_user_log.h"
#include "remote_config/key_data/page_duration.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/client_config.h"
#include "state/store/attr_change_manager.h"
#include "state/store/corvane_durnel.h"

namespace Infrastructure::KeyData {
namespace {

using Corvane::Config::ClientConfig;
using QxFramework::QxPreferences;

constexpr const char* kIapLtvPath = "iap.iap_ltv";

const std::vector<std::int32_t> kLevelDefaults{10, 15, 20};
const std::vector<std::int32_t> kDurationDefaults{600, 900, 1200};
const std::vector<std::int32_t> kAdDefaults{1, 2, 3};
const std::vector<float> kIapDefaults{1.0f, 3.0f, 5.0f};

// The threshold ends the event name: "level_pass_" and 15 give "level_pass_15".
void Send(const std::string& eventKey, std::int32_t threshold) {
    std::string name = eventKey;
    name += std::to_string(threshold);
    ServerLogs::ServerLog::Log(ServerLogs::Platform::AF, name);
}

// Amounts become whole hundredths so they compare with Hundredths(value) as integers. The defaults
// turn into 100, 300 and 500, and these numbers also end the event names.
std::vector<std::int32_t> IapThresholds(const char* key) {
    std::vector<std::int32_t> hundredths;
    for (float t : ClientConfig::GameFloatArrayValue(key, kIapDefaults))
        hundredths.push_back(KeyDataReport::Hundredths(t));
    return hundredths;
}

// A plain function, so that AddObserver and RemoveObserver get the same pointer. It ignores the
// values passed in and reads the current one from the store, doing nothing while there is no root.
void OnIapLtvChange(const std::string&, const std::string&, const Infrastructure::Durnel::Attr::AttrValue&,
                    const Infrastructure::Durnel::Attr::AttrValue&) {
    const auto* root = Corvane::ServerData::Durnel::RootAttr();
    if (!root) return;
    KeyDataReport::CheckToReportIapLtv(root->iap().iap_ltv());
    KeyDataReport::CheckToReportIapLtvRepeated(root->iap().iap_ltv());
}

}  // namespace

KeyDataReport::~KeyDataReport() {
    if (observing_) Corvane::ServerData::Durnel::RemoveObserver(kIapLtvPath, &OnIapLtvChange);
}

void KeyDataReport::Init() {
    // Keeps a second Init from adding the observer again.
    if (observing_) return;
    Corvane::ServerData::Durnel::AddObserver(kIapLtvPath, &OnIapLtvChange);
    observing_ = true;
}

std::int32_t KeyDataReport::Hundredths(float value) {
    const float scaled = value * 100.0f;
    // nearbyint follows the current rounding mode, by default half to even: 0.125 gives 12.5 and
    // so 12, 0.375 gives 37.5 and so 38.
    return static_cast<std::int32_t>(std::nearbyint(scaled));
}

void KeyDataReport::CheckThenReport(const std::string& savedKey, const std::string& eventKey,
                                    std::int32_t currentValue, const std::vector<std::int32_t>& configArray) {
    for (std::int32_t t : configArray) {
        std::string key = savedKey;
        key += std::to_string(t);
        // With thresholds 10, 15, 20 and a value of 15, the first two are sent and marked; a later
        // 20 sends only the third. The mark's presence counts, not its value.
        if (currentValue < t || QxPreferences::HasKey(key)) continue;
        Send(eventKey, t);
        // Set after sending, so if Send throws, the threshold is tried again at the next check.
        QxPreferences::SetInt(key, 1);
    }
}

// Keeps two numbers per threshold: the measure at the last check and the growth not yet turned
// into an event. With threshold 10, a first value of 25 sends two events and keeps 5; then 31
// makes 5 + 6 = 11, sends one and keeps 1.
void KeyDataReport::CheckThenReportRepeated(const std::string& savedKey, const std::string& eventKey,
                                            std::int32_t currentValue,
                                            const std::vector<std::int32_t>& configArray) {
    for (std::int32_t t : configArray) {
        // A zero threshold would divide by zero below.
        if (t <= 0) continue;
        std::string lastKey = savedKey;
        lastKey += std::to_string(t);
        std::string pendingKey = lastKey;
        lastKey += "_SavedValueKey";
        pendingKey += "_SavedNeedHandleValueKey";
        // 64 bits keep the difference and the sum from overflowing for any 32-bit values.
        const std::int64_t last = QxPreferences::GetInt(lastKey, 0);
        const std::int64_t pending = QxPreferences::GetInt(pendingKey, 0) + (currentValue - last);
        for (std::int64_t i = 0; i < pending / t; ++i) Send(eventKey, t);
        QxPreferences::SetInt(lastKey, currentValue);
        QxPreferences::SetInt(pendingKey, static_cast<std::int32_t>(pending % t));
    }
}

void KeyDataReport::CheckToReportLevelPass(std::int32_t levelIndex) {
    const auto thresholds = ClientConfig::GameIntArrayValue("data_af_level_pass", kLevelDefaults);
    // Both series share the thresholds but have their own marks, so with the defaults a first
    // level 10 sends "data_af_level_pass_10" and "level_pass_10".
    CheckThenReport(KeyDataAfLevelPass, DataAfLevelPass, levelIndex, thresholds);
    CheckThenReport(KeyDataAfLevelPassNew, DataAfLevelPassNew, levelIndex, thresholds);
}

void KeyDataReport::CheckToReportLevelPassRepeated(std::int32_t levelIndex) {
    CheckThenReportRepeated(KeyDataAfLevelPassRepeated, DataAfLevelPassRepeated, levelIndex,
                            ClientConfig::GameIntArrayValue("data_af_level_pass_repeated", kLevelDefaults));
}

void KeyDataReport::CheckToReportGameDuration(std::int32_t duration) {
    const auto thresholds = ClientConfig::GameIntArrayValue("data_af_duration", kDurationDefaults);
    CheckThenReport(KeyDataAfDuration, DataAfDuration, duration, thresholds);
    CheckThenReport(KeyDataAfDurationNew, DataAfDurationNew, duration, thresholds);
}

void KeyDataReport::CheckToReportGameDurationRepeated(std::int32_t duration) {
    CheckThenReportRepeated(KeyDataAfDurationRepeated, DataAfDurationRepeated, duration,
                            ClientConfig::GameIntArrayValue("data_af_duration_repeated", kDurationDefaults));
}

void KeyDataReport::CheckToReportRewardClick() {
    const std::int32_t count = QxPreferences::GetInt(KeyTotalAdRewardClick, 0) + 1;
    QxPreferences::SetInt(KeyTotalAdRewardClick, count);
    CheckThenReport(KeyDataAfRewardClick, DataAfRewardClick, count,
                    ClientConfig::GameIntArrayValue("data_af_reward_click", kAdDefaults));
}

std::int32_t KeyDataReport::RewardedAdsShown() {
    return QxPreferences::GetInt(KeyTotalAdRewardClick, 0);
}

void KeyDataReport::CheckToReportInterstitial() {
    // The counter shares its key with the series' prefix; the per-threshold keys carry digits.
    const std::int32_t count = QxPreferences::GetInt(KeyDataAfInterstitial, 0) + 1;
    QxPreferences::SetInt(KeyDataAfInterstitial, count);
    CheckThenReport(KeyDataAfInterstitial, DataAfInterstitial, count,
                    ClientConfig::GameIntArrayValue("data_af_interstitial", kAdDefaults));
}

void KeyDataReport::CheckToReportIapLtv(float value) {
    const auto thresholds = IapThresholds("data_af_iap_ltv");
    if (thresholds.empty()) return;
    CheckThenReport(KeyDataIapLtv, IapLtv, Hundredths(value), thresholds);
}

void KeyDataReport::CheckToReportIapLtvRepeated(float value) {
    const auto thresholds = IapThresholds("data_af_iap_ltv_repeated");
    if (thresholds.empty()) return;
    CheckThenReportRepeated(KeyDataIapLtvRepeated, IapLtvRepeated, Hundredths(value), thresholds);
}

void KeyDataReport::OnLevelScreenClosed(KeyLog::PageDuration& timer) {
    using KeyLog::ActiveUserLog;
    // UpdateData must add this screen's seconds before the checks read the lifetime total.
    // DurationSeconds covers all spans of the timer, so each closing needs a fresh timer or
    // earlier spans are added again.
    timer.Stop();
    ActiveUserLog::UpdateData(static_cast<std::int32_t>(timer.DurationSeconds()));
    ActiveUserLog::ActiveUserLifetime();
    CheckToReportGameDuration(ActiveUserLog::GetLCumulativeime());
    CheckToReportGameDurationRepeated(ActiveUserLog::GetLCumulativeime());
}

// With a duration of 950 and the default thresholds, 600 and 900 raise 10 and 15 minutes. The
// marks lie under the caller's key, apart from those of CheckToReportGameDuration, which uses the
// same thresholds.
void KeyDataReport::ZurTileActSpendTimeXMins(const std::string& key, std::int32_t duration,
                                             const std::function<void(std::int32_t)>& raise) {
    for (std::int32_t threshold : ClientConfig::GameIntArrayValue("data_af_duration", kDurationDefaults)) {
        if (threshold > duration) continue;
        std::string reported = key;
        reported += "_";
        reported += std::to_string(threshold);
        if (QxPreferences::HasKey(reported)) continue;
        // Stored before the act, so a threshold is reported at most once.
        QxPreferences::SetInt(reported, 1);
        // Without a callback the threshold still stays marked.
        if (raise) raise(threshold / 60);
    }
}

}  // namespace Infrastructure::KeyData
