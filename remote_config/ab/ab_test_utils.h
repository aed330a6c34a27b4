#pragma once
// Static parts of the AB-test client: the stored status, the audience values, the members of the
// configuration request and of the action batches, the signature and the server clock.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "remote_config/ab/ab_models.h"
#include "remote_config/brindex/ab_audience_provider.h"
#include "remote_config/brindex/i_master_submodule.h"

namespace Infrastructure::Brindex::ArchCode::ABTest {

using Brindex::InitStatus;

class AbStatusHelper {
public:
    AbStatusHelper() = delete;
    static constexpr const char* UpdateStatusCode = "QxAbTestPrefUpdateStatusCode";

    // Unknown when nothing was ever stored.
    static InitStatus GetAbUpdateStatus();
    static void SaveAbStatus(InitStatus initStatus);
};

class AbAudienceHelper {
public:
    AbAudienceHelper() = delete;
    static void SetCustomAudienceProvider(std::shared_ptr<Brindex::IAbAudienceProvider> provider);
    // "device_hardware" = "high", then the provider's pairs in order (a repeated key replaces).
    static Json GetCustomAudience();

private:
    static std::shared_ptr<Brindex::IAbAudienceProvider>& Provider();
};

class AbTestUtils {
public:
    AbTestUtils() = delete;
    static constexpr const char* Prefix = "QxAbTestPref";
    static constexpr const char* AbtestCodeKey = "AbtestCode";
    static constexpr const char* AbconfigIdKey = "AbconfigId";
    static constexpr const char* UserSegmentKey = "UserSegment";
    static constexpr const char* UpgradeUserDropDataKey = "UpgradeUserDropData";
    static constexpr const char* ServerLocalTimeStampKey = "ServerLocalTimeStamp";

    static Json GetAbtestPropertyToRequest();
    static Json GetDevicePropertyToRequest();
    static Json GetAppProperty();
    static Json GetUserProperty();
    static Json GetAbtestPropertyToReport();
    static Json GetDevicePropertyToReport();

    static std::string GetDeviceBrandForAbTest();
    static std::string GetXabVersion() { return "3.0.0.qx"; }
    // Drawn once (0..99) and kept.
    static std::int32_t GetApSegment();
    static bool GetUpgradeUserDropData();
    // Written once: 0 on a first install, 1 otherwise.
    static void SaveUpgradeUserDropData(bool isFirstInstall);
    // A hook for long texts; writes nothing.
    static void LogLongString(std::string_view tag, std::string_view message);

    // Screen pixels over (dpi / 160), rounded half to even; none without a usable screen.
    static std::optional<std::int16_t> DensityIndependent(std::int32_t pixels, std::int32_t width,
                                                          std::int32_t height, float dpi);
    // HMAC-SHA256 of `text` under `secret`, 64 lower-case hex digits.
    static std::string HmacSha256Hex(std::string_view secret, std::string_view text);
    // Milliseconds rounded to 500, at most 20000.
    static std::int64_t RoundRequestTime(std::int64_t ms);

    // Server time minus device time, stored.
    static void SaveServerTimeStampOffset(std::int64_t serverTimeStamp);
    // Device Unix milliseconds corrected by the stored server offset.
    static std::int64_t GetFixedTimestamp();
    // Tests: the offset is read from the preferences again.
    static void ResetForTests();
};

}  // namespace Infrastructure::Brindex::ArchCode::ABTest
