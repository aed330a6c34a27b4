/*
 * Supplies the values an AB-test client sends and remembers: JSON groups describing device, app,
 * user and test, a request signature, and a clock corrected to server time. Most state lives in
 * the preferences; the process itself holds only the audience provider and a cached clock offset.
 * Saving a server time updates both the stored offset and the cache, and GetFixedTimestamp adds
 * that offset to the device clock. Some getters also write: reading the user segment draws and
 * stores one when none is valid.
 */
#include "remote_config/ab/ab_test_utils.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "core/logic/convert.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_ids.h"
#include "core/platform/qx_preferences.h"
#include "engine/platform/device_info.h"
#include "launch/framework/consent/qx_gdpr.h"
#include "remote_config/analytics/apps_flyer_info.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

namespace {

using QxFramework::QxFAppInfo;
using QxFramework::QxPreferences;

constexpr const char* kUnknown = QxFAppInfo::UNKNOWN;
// One past the highest segment, so as the default for a missing preference it cannot be mistaken
// for a drawn value.
constexpr std::int32_t kSegmentNotDrawn = 100;

std::int64_t& OffsetCache() {
    // -1 means the preferences have not been read yet. A true offset of -1 still gives correct
    // times; it is merely read again on each call.
    static std::int64_t offset = -1;
    return offset;
}

}  // namespace

InitStatus AbStatusHelper::GetAbUpdateStatus() {
    std::int32_t value = QxPreferences::GetInt(UpdateStatusCode, -1);
    // The bounds must follow the values of InitStatus: a stored number outside -1..2, such as 3,
    // comes back as Unknown instead of being cast.
    if (value < -1 || value > 2) return InitStatus::Unknown;
    return static_cast<InitStatus>(value);
}

void AbStatusHelper::SaveAbStatus(InitStatus initStatus) {
    QxPreferences::SetInt(UpdateStatusCode, static_cast<std::int32_t>(initStatus));
}

std::shared_ptr<Brindex::IAbAudienceProvider>& AbAudienceHelper::Provider() {
    // Allocated once and not deleted, so the provider is not torn down by static destruction at
    // exit.
    static auto* provider = new std::shared_ptr<Brindex::IAbAudienceProvider>();
    return *provider;
}

void AbAudienceHelper::SetCustomAudienceProvider(std::shared_ptr<Brindex::IAbAudienceProvider> provider) {
    Provider() = std::move(provider);
}

Json AbAudienceHelper::GetCustomAudience() {
    Json audience = Json::object();
    audience["device_hardware"] = "high";
    // Each value is turned into JSON text and parsed again, so that it is nested as a real JSON
    // value rather than as a quoted string. A provider key "device_hardware" replaces the "high"
    // set above.
    if (const auto& provider = Provider())
        for (const auto& [key, value] : provider->GetCustomAudience())
            audience[key] = Json::parse(RuvelConvert::Convert::ToJson(value));
    return audience;
}

Json AbTestUtils::GetAbtestPropertyToRequest() {
    return Json{{"AbtestCode", QxPreferences::GetInt(AbtestCodeKey, 0)},
                {"AbconfigId", QxPreferences::GetString(AbconfigIdKey, "")},
                {"XabVersion", GetXabVersion()}};
}

Json AbTestUtils::GetDevicePropertyToRequest() {
    Json device = Json::object();
    auto known = [](const std::string& value) { return value != kUnknown; };
    device["UF"] = QxFAppInfo::GetUUid();
    // The remote configuration is asked before the consent dialog can show: the device and
    // advertising ids go only with an answer given before. The server expects the attribution
    // field in every request.
    const bool idsAllowed = Basic::Consent::QxGdpr::StoredStateAllowsIds();
    // The customer id falls back to the advertising id.
    std::string customer = QxFAppInfo::GetCustomerUserId();
    // Without permission, a customer id equal to the advertising id would disclose it under
    // another name, so the app's own id is sent instead.
    if (!idsAllowed && customer == QxFramework::QxIDs::GetGAID()) customer = QxFAppInfo::GetUUid();
    device["AFId"] = customer;
    if (std::string idfv = QxFramework::QxIDs::GetIDFV(); idsAllowed && known(idfv) && !idfv.empty())
        device["Idfv"] = idfv;
    if (std::string gaid = QxFramework::QxIDs::GetGAID(); idsAllowed && known(gaid) && !gaid.empty())
        device["AdvertisingId"] = gaid;
    device["appsflyer_id"] = idsAllowed ? QxLib::appsflyer::AppsFlyerInfo::flyerId() : std::string();
    // Leaves the field out when the value is the unknown marker; an empty string is still sent.
    auto optional = [&](const char* name, const std::string& value) {
        if (known(value)) device[name] = value;
    };
    optional("DeviceType", QxFAppInfo::GetDeviceType());
    optional("DeviceBrand", GetDeviceBrandForAbTest());
    optional("DeviceModel", QxFAppInfo::GetDeviceModel());
    optional("DeviceCountry", QxFAppInfo::GetCountryCodeFromSettings());
    optional("DialCountry", QxFAppInfo::GetCountryCodeFromSim());
    device["OSLanguage"] = QxFAppInfo::GetSystemLanguageInTwoLetterCode();
    optional("OSVersion", QxFAppInfo::GetOSVersion());
    device["TimeZone"] = static_cast<std::int64_t>(QxFAppInfo::GetTimeZoneOffset());
    device["OriginInstalledVersion"] = QxFAppInfo::GetFirstLoginAppVersion();
    const std::int32_t width = engine::DeviceInfo::ScreenWidth();
    const std::int32_t height = engine::DeviceInfo::ScreenHeight();
    const float dpi = engine::DeviceInfo::ScreenDpi();
    auto land = DensityIndependent(width, width, height, dpi);
    auto portrait = DensityIndependent(height, width, height, dpi);
    // Both sizes are sent or neither. A 1080 x 1920 screen at 480 dpi gives 360 and 640, because
    // 480 / 160 = 3.
    if (land && portrait) {
        device["DeviceLand"] = *land;
        device["DevicePortrait"] = *portrait;
    }
    device["SysFont"] = QxFAppInfo::GetFontScale();
    return device;
}

Json AbTestUtils::GetAppProperty() {
    return Json{{"AppName", QxFAppInfo::GetAppIdentifier()},
                {"AppPlatform", QxFAppInfo::GetSystemPlatform() == "ios" ? "iOS" : "Android"},
                {"AppVersion", QxFAppInfo::GetAppVersion()}};
}

Json AbTestUtils::GetUserProperty() {
    // May write to the preferences, since GetApSegment stores a segment on first use.
    return Json{{"UserSegment", GetApSegment()}, {"UpgradeUserDropData", GetUpgradeUserDropData()}};
}

Json AbTestUtils::GetAbtestPropertyToReport() {
    return Json{{"AbtestCode", QxPreferences::GetInt(AbtestCodeKey, 0)}, {"XabVersion", GetXabVersion()}};
}

Json AbTestUtils::GetDevicePropertyToReport() {
    return Json{{"UF", QxFAppInfo::GetUUid()}};
}

std::string AbTestUtils::GetDeviceBrandForAbTest() {
    return QxFAppInfo::GetDeviceBrand();
}

std::int32_t AbTestUtils::GetApSegment() {
    std::int32_t segment = QxPreferences::GetInt(UserSegmentKey, kSegmentNotDrawn);
    // A missing, negative or too large value leads to a new draw, which is stored before it is
    // returned so that later calls agree with this one.
    if (segment >= 0 && segment < kSegmentNotDrawn) return segment;
    std::random_device seed;
    std::mt19937 random(seed());
    segment = std::uniform_int_distribution<std::int32_t>(0, kSegmentNotDrawn - 1)(random);
    QxPreferences::SetInt(UserSegmentKey, segment);
    return segment;
}

bool AbTestUtils::GetUpgradeUserDropData() {
    return QxPreferences::GetInt(UpgradeUserDropDataKey, 0) == 1;
}

void AbTestUtils::SaveUpgradeUserDropData(bool isFirstInstall) {
    // Only the first call counts. A later start that is no longer a first install must not turn
    // the stored 0 into 1.
    if (!QxPreferences::HasKey(UpgradeUserDropDataKey))
        QxPreferences::SetInt(UpgradeUserDropDataKey, isFirstInstall ? 0 : 1);
}

void AbTestUtils::LogLongString(std::string_view, std::string_view) {}

std::optional<std::int16_t> AbTestUtils::DensityIndependent(std::int32_t pixels, std::int32_t width,
                                                            std::int32_t height, float dpi) {
    // Written as !(dpi > 0) so that a NaN density is refused too.
    if (!(dpi > 0) || width <= 0 || height <= 0) return std::nullopt;
    double value = std::nearbyint(static_cast<double>(pixels) / (static_cast<double>(dpi) / 160.0));
    // Checked before the cast because the result must fit 16 bits: at 160 dpi 32767 pixels pass
    // and 32768 do not.
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string AbTestUtils::HmacSha256Hex(std::string_view secret, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC returns null on failure; throwing keeps an unfilled digest from being turned into a
    // signature.
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x0a becomes "0a" and each byte takes exactly two digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

std::int64_t AbTestUtils::RoundRequestTime(std::int64_t ms) {
    // Adding half a step before the integer division rounds to the nearest step: 1249 gives 1000
    // and 1250 gives 1500. From 19750 on, q reaches 40 and the cap applies.
    std::int64_t q = (ms + 250) / 500;
    return q < 40 ? q * 500 : 20000;
}

void AbTestUtils::SaveServerTimeStampOffset(std::int64_t serverTimeStamp) {
    // Both times must be in the same unit. The offset is positive when the device clock is behind:
    // server 1000500 against device 1000000 gives 500, which GetFixedTimestamp adds back.
    std::int64_t offset = serverTimeStamp - QxFramework::DateTimeUtils::GetUtcTimestamp();
    QxPreferences::SetString(ServerLocalTimeStampKey, std::to_string(offset));
    OffsetCache() = offset;
}

std::int64_t AbTestUtils::GetFixedTimestamp() {
    std::int64_t& offset = OffsetCache();
    if (offset == -1) {
        // Set before parsing, so an absent or unreadable preference leaves the device time
        // uncorrected and is not read again on the next call.
        offset = 0;
        std::string stored = QxPreferences::GetString(ServerLocalTimeStampKey, "");
        try {
            if (!stored.empty()) offset = std::stoll(stored);
        } catch (const std::exception&) {
            offset = 0;
        }
    }
    return QxFramework::DateTimeUtils::GetUtcTimestamp() + offset;
}

void AbTestUtils::ResetForTests() {
    OffsetCache() = -1;
}

}  // namespace Infrastructure::Brindex::ArchCode::ABTest
