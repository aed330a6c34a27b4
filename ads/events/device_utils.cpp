#include "ads/events/device_utils.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/ad_helper_main_loom.h"
#include "ads/events/c_http_utils.h"
#include "engine/exception_text.h"
#include "engine/platform/device_info.h"
#include "remote_config/analytics/ids.h"

namespace com::plovra::helper {

namespace {

struct Facts {
    bool hasPreparedFields = false;
    std::vector<std::function<void()>> onPrepared;
    std::optional<std::string> gaid;
    std::optional<std::string> idfa;
    std::optional<std::string> idfv;
    std::string appVersionName;
    std::int32_t appVersionCode = -1;
    std::string appBundle;
    std::string productName;
    std::string countryCode;
    std::string countrySource;
    std::string deviceModel;
    std::string deviceType;
    std::string deviceBrand;
    std::string buildModel;
    std::string buildId;
    std::string osVersion;
    std::string platform;
    std::string language;
    std::string carrierId;
    std::string ua;
    std::string sdkVersion = "1.4.3";
    std::string globalIP;
    std::string echoUrl;
};

struct Attribution {
    std::string appsflyerID;
    bool isLoadingAppsflyerID = false;
    std::string cuid;
    bool isLoadingCuid = false;
    std::string cuidType;
    std::string unityGameID;
};

std::mutex& Lock() {
    static auto* lock = new std::mutex();
    return *lock;
}
Facts& F() {
    static auto* facts = new Facts();
    return *facts;
}
Attribution& A() {
    static auto* attribution = new Attribution();
    return *attribution;
}

template <class T>
T Read(T Facts::*field) {
    std::lock_guard guard(Lock());
    return F().*field;
}

std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ValidGaid(const std::optional<std::string>& id) {
    return id && !id->empty() && *id != "0000-0000" && *id != DeviceUtils::kZeroAdvertisingId;
}

// The locale's two-letter language ("de_DE.UTF-8" gives "de"); the plain C locale is English.
std::string LanguageOf(const std::string& locale) {
    if (locale.size() >= 2 && std::isalpha(static_cast<unsigned char>(locale[0])) &&
        std::isalpha(static_cast<unsigned char>(locale[1])) && locale != "C" &&
        locale.rfind("POSIX", 0) != 0) {
        std::string out = locale.substr(0, 2);
        for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    return "en";
}

class GaidCallback final : public ids::IGAIDCallback {
public:
    void OnComplete(const std::string& advertisingId, QxFramework::IDsError error) override {
        if (error == QxFramework::IDsError::NOT_ERR) {
            std::lock_guard guard(Lock());
            F().gaid = advertisingId;
        }
        DeviceUtils::FinishPreparedFields();
    }
};

}  // namespace

bool DeviceUtils::HasPreparedFields() {
    return Read(&Facts::hasPreparedFields);
}

void DeviceUtils::AddOnDeviceIdPreparedAction(std::function<void()> action) {
    {
        std::lock_guard guard(Lock());
        if (!F().hasPreparedFields) {
            F().onPrepared.push_back(std::move(action));
            return;
        }
    }
    if (action) action();
}

void DeviceUtils::PrepareFieldsAsync() {
    AdHelperMainLoom::QueueOnMainThread(
        [](std::any) {
            LoadGaid();
            {
                std::lock_guard guard(Lock());
                F().idfa = std::string();
                F().idfv = std::string();
                F().appVersionName = engine::DeviceInfo::AppVersion();
                F().appBundle = engine::DeviceInfo::PackageName();
                F().productName = engine::DeviceInfo::PackageName();
                F().deviceModel = engine::DeviceInfo::DeviceModel();
                F().language = LanguageOf(engine::DeviceInfo::Locale());
            }
            LoadDeviceType();
            LoadAndroidAttrTogether();
            LoadAndroidAttr2Together();
            if (HasValidGaid()) FinishPreparedFields();
        },
        {});
}

void DeviceUtils::FinishPreparedFields() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard guard(Lock());
        F().hasPreparedFields = true;
        actions.swap(F().onPrepared);
    }
    for (auto& a : actions)
        if (a) a();
}

void DeviceUtils::LoadGaid() {
    ids::IDResult result{{}, QxFramework::IDsError::NOT_GOT};
    try {
        result = ids::IDs::Instance().GetGAIDPair();
    } catch (...) {
        AdHelperLog::E("Failed to retrieve advertising id: " +
                       engine::ExceptionMessage(std::current_exception()));
    }
    if (result.second != QxFramework::IDsError::NOT_ERR) {
        try {
            ids::IDs::Instance().GetGAIDAsync(std::make_shared<GaidCallback>());
        } catch (...) {
            AdHelperLog::E("Failed to retrieve advertising id: " +
                           engine::ExceptionMessage(std::current_exception()));
        }
        return;
    }
    std::lock_guard guard(Lock());
    F().gaid = result.first;
}

std::string DeviceUtils::DeviceTypeOf(std::int32_t width, std::int32_t height, float dpi) {
    const std::int32_t squares = width * width + height * height;
    const float diagonal = std::sqrt(static_cast<float>(squares)) / dpi;
    return diagonal < 7.0f ? "Phone" : "Pad";
}

void DeviceUtils::LoadDeviceType() {
    auto type = DeviceTypeOf(engine::DeviceInfo::ScreenWidth(), engine::DeviceInfo::ScreenHeight(),
                             engine::DeviceInfo::ScreenDpi());
    std::lock_guard guard(Lock());
    F().deviceType = std::move(type);
}

void DeviceUtils::LoadAndroidAttrTogether() {
    std::int32_t versionCode = -1;
    std::string country;
    try {
        versionCode = engine::DeviceInfo::VersionCode();
        country = Upper(engine::DeviceInfo::SimCountryCode());
    } catch (...) {
        AdHelperLog::E("Failed to retrieve Android version, country code or carrier: " +
                       engine::ExceptionMessage(std::current_exception()));
    }
    std::string source = "sim";
    if (country.empty()) {
        try {
            country = Upper(engine::DeviceInfo::SettingsCountryCode());
        } catch (...) {
            AdHelperLog::E("Failed to retrieve Android country code by setting: " +
                           engine::ExceptionMessage(std::current_exception()));
            country.clear();
        }
        source = "setting";
    }
    std::lock_guard guard(Lock());
    F().appVersionCode = versionCode;
    F().countryCode = std::move(country);
    F().countrySource = std::move(source);
}

void DeviceUtils::LoadAndroidAttr2Together() {
    try {
        // The desktop's stand-ins: the system's name as the brand, its model, and the kernel
        // release as both build id and OS release.
        auto os = engine::DeviceInfo::OperatingSystem();
        auto brand = os.substr(0, os.find(' '));
        auto model = engine::DeviceInfo::DeviceModel();
        auto release = engine::DeviceInfo::OSVersion();
        std::lock_guard guard(Lock());
        F().deviceBrand = std::move(brand);
        F().buildModel = std::move(model);
        F().buildId = release;
        F().osVersion = std::move(release);
    } catch (...) {
        AdHelperLog::E("Failed to retrieve Android device info: " +
                       engine::ExceptionMessage(std::current_exception()));
    }
}

void DeviceUtils::LoadCarrierId() {
    // A desktop has neither network nor SIM operator.
    std::lock_guard guard(Lock());
    F().carrierId.clear();
}

std::string DeviceUtils::CreateFakeAndroidUA() {
    std::string os, model, buildId, sdk;
    {
        std::lock_guard guard(Lock());
        os = F().osVersion.empty() ? "10" : F().osVersion;
        model = F().buildModel;
        buildId = F().buildId;
        sdk = F().sdkVersion;
    }
    static const std::pair<const char*, const char*> tokens[] = {
        {"13", "Chrome/108.0.5359.128"}, {"12", "Chrome 104.0.5112.79"}, {"11", "Chrome/88.0.4324.93"},
        {"10", "Chrome/87.0.4280.101"},  {"9", "Chrome/83.0.4103.106"},  {"8.1", "Chrome/78.0.3904.62"},
        {"8", "Chrome/77.0.3865.120"},   {"7.1", "Chrome/76.0.3809.89"}, {"7", "Chrome/74.0.3729.186"},
    };
    std::string token = "Chrome/57.0.2987.108";
    for (const auto& [prefix, t] : tokens) {
        if (os.rfind(prefix, 0) == 0) {
            token = t;
            break;
        }
    }
    return "Mozilla/5.0 (Linux; Android " + os + "; " + model + " Build/" + buildId +
           " ) AppleWebKit/537.36 (KHTML, like Gecko) Version/4.0 CD/" + sdk + " " + token +
           " Mobile Safari/537.36";
}

void DeviceUtils::LoadUserAgent() {
    auto ua = CreateFakeAndroidUA();
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D("CreateFakeAndroidUA UA : " + ua);
    std::lock_guard guard(Lock());
    F().ua = std::move(ua);
}

void DeviceUtils::RefreshGlobalIP(std::function<void()> completeAction) {
    const auto url = Read(&Facts::echoUrl);
    if (url.empty()) {
        if (completeAction) completeAction();
        return;
    }
    CHttpUtils::HttpAsyncRequest(
        url, "GET",
        [completeAction](const std::string& resp, std::int32_t status, const std::string&) {
            if (status == 200) {
                {
                    std::lock_guard guard(Lock());
                    F().globalIP = resp;
                }
                if (AdHelperLog::CanDebugLog())
                    AdHelperLog::D("refreshIP success " + AdHelperLog::MaskId(resp));
            } else if (AdHelperLog::CanDebugLog()) {
                AdHelperLog::D("refreshIP failed " + resp);
            }
            if (completeAction) completeAction();
        },
        {}, std::nullopt);
}

std::string DeviceUtils::GetGaid() {
    std::lock_guard guard(Lock());
    return ValidGaid(F().gaid) ? *F().gaid : std::string();
}
std::string DeviceUtils::GetIdfa() {
    std::lock_guard guard(Lock());
    const auto& id = F().idfa;
    return (id && !id->empty() && *id != kZeroAdvertisingId) ? *id : std::string();
}
std::string DeviceUtils::GetIdfv() {
    std::lock_guard guard(Lock());
    return F().idfv.value_or(std::string());
}
bool DeviceUtils::HasValidGaid() {
    std::lock_guard guard(Lock());
    return ValidGaid(F().gaid);
}
bool DeviceUtils::HasValidIdfa() {
    return !GetIdfa().empty();
}
std::string DeviceUtils::GetAppVersionName() {
    return Read(&Facts::appVersionName);
}
std::int32_t DeviceUtils::GetAppVersionCode() {
    return Read(&Facts::appVersionCode);
}
std::string DeviceUtils::GetAppBundle() {
    return Read(&Facts::appBundle);
}
std::string DeviceUtils::GetProductName() {
    return Read(&Facts::productName);
}
std::string DeviceUtils::GetCountryCode() {
    return Read(&Facts::countryCode);
}
std::string DeviceUtils::GetCountrySource() {
    return Read(&Facts::countrySource);
}
std::string DeviceUtils::GetDeviceModel() {
    return Read(&Facts::deviceModel);
}
std::string DeviceUtils::GetDeviceType() {
    return Read(&Facts::deviceType);
}
std::string DeviceUtils::GetDeviceBrand() {
    return Read(&Facts::deviceBrand);
}
std::string DeviceUtils::GetBuildModel() {
    return Read(&Facts::buildModel);
}
std::string DeviceUtils::GetBuildId() {
    return Read(&Facts::buildId);
}
std::string DeviceUtils::GetOsVersion() {
    return Read(&Facts::osVersion);
}
std::string DeviceUtils::GetPlatform() {
    std::lock_guard guard(Lock());
    if (F().platform.empty()) F().platform = "Android";
    return F().platform;
}
std::string DeviceUtils::GetLanguage() {
    return Read(&Facts::language);
}
std::string DeviceUtils::GetCarrierId() {
    return Read(&Facts::carrierId);
}
std::string DeviceUtils::GetUserAgent() {
    return Read(&Facts::ua);
}
std::string DeviceUtils::GetSdkVersion() {
    return Read(&Facts::sdkVersion);
}
std::string DeviceUtils::GetGlobalIP() {
    return Read(&Facts::globalIP);
}

std::int32_t DeviceUtils::GetTimezone() {
    // The smaller of the January and July offsets is the zone's standard one, north or south.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    auto offsetIn = [&](int month) {
        std::tm probe{};
        probe.tm_year = local.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 1;
        probe.tm_hour = 12;
        probe.tm_isdst = -1;
        const std::time_t t = std::mktime(&probe);
        std::tm out{};
        localtime_r(&t, &out);
        return static_cast<std::int32_t>(out.tm_gmtoff);
    };
    return std::min(offsetIn(0), offsetIn(6));
}

void DeviceUtils::SetGlobalIpEchoUrl(std::string url) {
    std::lock_guard guard(Lock());
    F().echoUrl = std::move(url);
}

void DeviceUtils::ResetForTests() {
    std::lock_guard guard(Lock());
    F() = Facts();
}

void DeviceUtils::SetOsVersionForTests(std::string os, std::string buildModel, std::string buildId) {
    std::lock_guard guard(Lock());
    F().osVersion = std::move(os);
    F().buildModel = std::move(buildModel);
    F().buildId = std::move(buildId);
}

std::string AttributionUtils::GetCuid() {
    {
        std::lock_guard guard(Lock());
        if (!A().cuid.empty()) return A().cuid;
    }
    LoadCuidAndType();
    std::lock_guard guard(Lock());
    return A().cuid;
}

void AttributionUtils::LoadCuidAndType() {
    {
        std::lock_guard guard(Lock());
        if (A().isLoadingCuid) return;
        A().isLoadingCuid = true;
    }
    AdHelperMainLoom::QueueOnMainThread(
        [](std::any) {
            std::string id, type;
            bool ok = false;
            try {
                const auto result = ids::IDs::Instance().GetCUIDPair();
                if (result.second == QxFramework::IDsError::NOT_ERR) {
                    ok = true;
                    id = result.first.first;
                    switch (result.first.second) {
                        case QxFramework::CUIDType::GAID:
                            type = "GAID";
                            break;
                        case QxFramework::CUIDType::UUID:
                            type = "UUID";
                            break;
                        case QxFramework::CUIDType::IDFA:
                            type = "IDFA";
                            break;
                        case QxFramework::CUIDType::IDFV:
                            type = "IDFV";
                            break;
                        default:
                            type = "NULL";
                            break;
                    }
                }
            } catch (...) {
                AdHelperLog::E("Failed to retrieve the customer user id: " +
                               engine::ExceptionMessage(std::current_exception()));
            }
            // A failure clears the flag too, so a later getter tries again.
            std::lock_guard guard(Lock());
            if (ok) {
                A().cuid = std::move(id);
                A().cuidType = std::move(type);
            }
            A().isLoadingCuid = false;
        },
        {});
}

std::string AttributionUtils::GetCuidType() {
    std::lock_guard guard(Lock());
    return A().cuidType;
}

std::string AttributionUtils::GetAppsflyerId() {
    {
        std::lock_guard guard(Lock());
        if (!A().appsflyerID.empty()) return A().appsflyerID;
    }
    LoadAppsflyerID();
    std::lock_guard guard(Lock());
    return A().appsflyerID;
}

void AttributionUtils::LoadAppsflyerID() {
    {
        std::lock_guard guard(Lock());
        if (A().isLoadingAppsflyerID) return;
        A().isLoadingAppsflyerID = true;
    }
    AdHelperMainLoom::QueueOnMainThread(
        [](std::any) {
            std::string id;
            try {
                id = ids::IDs::Instance().GetAppsFlyerId().first;
            } catch (...) {
                if (AdHelperLog::CanDebugLog())
                    AdHelperLog::D("SLoadAppsflyerID  fail: " +
                                   engine::ExceptionMessage(std::current_exception()));
            }
            std::lock_guard guard(Lock());
            if (!id.empty()) A().appsflyerID = std::move(id);
            A().isLoadingAppsflyerID = false;
        },
        {});
}

std::string AttributionUtils::GetAppInstanceId() {
    return AdHelper::GetConfigParam().AppInstanceId;
}

void AttributionUtils::SaveUnityGameId(std::string gameId) {
    std::lock_guard guard(Lock());
    A().unityGameID = std::move(gameId);
}

std::string AttributionUtils::GetUnityGameId() {
    std::lock_guard guard(Lock());
    return A().unityGameID;
}

void AttributionUtils::ResetForTests() {
    std::lock_guard guard(Lock());
    A() = Attribution();
}

bool AttributionUtils::IsLoadingCuidForTests() {
    std::lock_guard guard(Lock());
    return A().isLoadingCuid;
}

}  // namespace com::plovra::helper
