#pragma once
// The bridge to the app's platform-side id class: the customer user id (CUID) with its type,
// the advertising id (GAID), both also asynchronously, and the cached install-attribution
// fields. It is the device-identifier component behind QxIDs.
//
//   QxIDs::SetComponent(ids::IDs::Shared());       // by the basic launch module
//   ids::IDs::Instance().GetGAIDAsync(std::make_shared<MyGaidCallback>());
//
// The platform side answers with enumeration names ("GAID", "NOT_GOT", ...), parsed here; a name
// this side does not know throws std::invalid_argument to the caller. On this platform the
// platform side is LocalIdsPlatform. Synchronous calls run on the caller's thread; the
// asynchronous answers arrive on the platform's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/platform/ids_component.h"
#include "remote_config/analytics/apps_flyer_helper.h"

namespace ids {

using QxFramework::CUIDType;
using QxFramework::IDsError;

// ((id, type), error) and (id, error).
using CUIDResult = std::pair<std::pair<std::string, CUIDType>, IDsError>;
using IDResult = std::pair<std::string, IDsError>;

template <class T>
class Callback {
public:
    virtual ~Callback() = default;
    virtual void OnComplete(const T& result) = 0;
};

// The advertising-id callback in its two-value form.
class IGAIDCallback : public Callback<IDResult> {
public:
    void OnComplete(const IDResult& result) final { OnComplete(result.first, result.second); }
    virtual void OnComplete(const std::string& advertisingId, IDsError error) = 0;
};

// The platform side's answers as it shapes them: pairs whose members are "first" and "second",
// enumerations by name.
struct PlatformPair {
    std::string first;
    std::string second;
};
struct PlatformCUID {
    PlatformPair first;
    std::string second;
};

class IIdsPlatform {
public:
    virtual ~IIdsPlatform() = default;
    virtual void init() = 0;
    virtual void setCUID(const std::string& cuid) = 0;
    virtual PlatformCUID getCUID() = 0;
    virtual PlatformPair getGAID() = 0;
    virtual void getCUIDAsync(std::function<void(const PlatformCUID&)> onComplete) = 0;
    virtual void getGAIDAsync(std::function<void(const PlatformPair&)> onComplete) = 0;
};

// The platform side of this platform: the CUID is the advertising id when the device has one,
// else the app's UUID (made once and kept in the preferences), unless one was set before init;
// asynchronous answers come at once on the calling thread.
class LocalIdsPlatform final : public IIdsPlatform {
public:
    static constexpr const char* SetCuidKey = "LocalIds_CUID";

    void init() override {}
    void setCUID(const std::string& cuid) override;
    PlatformCUID getCUID() override;
    PlatformPair getGAID() override;
    void getCUIDAsync(std::function<void(const PlatformCUID&)> onComplete) override;
    void getGAIDAsync(std::function<void(const PlatformPair&)> onComplete) override;
};

class IDsExtentions {
public:
    IDsExtentions() = delete;
    // By name ("GAID" ... "NULL"); std::invalid_argument for any other text.
    template <class T>
    static T ToEnum(const std::string& text);
    static CUIDType ToCUIDType(const std::string& text);
    static IDsError ToIDsError(const std::string& text);
};

template <>
CUIDType IDsExtentions::ToEnum<CUIDType>(const std::string& text);
template <>
IDsError IDsExtentions::ToEnum<IDsError>(const std::string& text);

class IDs final : public QxFramework::IIDsComponent {
public:
    static IDs& Instance();
    static std::shared_ptr<IDs> Shared();

    // Calls the platform's "init"; from then on IsInit holds.
    void Init() override;
    bool IsInit() const;
    // Only before Init; afterwards nothing.
    IDs& SetCUID(const std::string& cuid);

    CUIDResult GetCUIDPair();
    IDResult GetGAIDPair();
    void GetCUIDAsync(const std::shared_ptr<Callback<CUIDResult>>& callback);
    void GetGAIDAsync(const std::shared_ptr<Callback<IDResult>>& callback);

    // The component's view of the same answers.
    QxFramework::CUIDResult GetCUID() override;
    QxFramework::IDResult GetGAID() override;
    QxFramework::IDResult GetIDFA() override { return {{}, IDsError::NOT_GOT}; }
    QxFramework::IDResult GetIDFV() override { return {{}, IDsError::NOT_GOT}; }

    IDResult GetAppsFlyerId();
    static std::string GetAFChannel() { return ::Infrastructure::Analytics::AppsFlyerHelper::Channel(); }
    static std::string GetAFMediaSource() {
        return ::Infrastructure::Analytics::AppsFlyerHelper::MediaSource();
    }
    static std::string GetAFCampaign() { return ::Infrastructure::Analytics::AppsFlyerHelper::Campaign(); }
    static std::string GetAFCampaignId() {
        return ::Infrastructure::Analytics::AppsFlyerHelper::CampaignId();
    }
    static std::string GetAFAdSet() { return ::Infrastructure::Analytics::AppsFlyerHelper::AdSet(); }
    static std::string GetAFAdSetId() { return ::Infrastructure::Analytics::AppsFlyerHelper::AdSetId(); }
    static std::string GetAFAgency() { return ::Infrastructure::Analytics::AppsFlyerHelper::Agency(); }
    static std::int64_t GetAFInstallTimeInMs() {
        return ::Infrastructure::Analytics::AppsFlyerHelper::InstallTimeInMs();
    }
    static std::string GetAFSiteId() { return ::Infrastructure::Analytics::AppsFlyerHelper::AfSiteId(); }
    static std::string GetAFAccount() { return ::Infrastructure::Analytics::AppsFlyerHelper::Account(); }
    static std::string GetAFAdId() { return ::Infrastructure::Analytics::AppsFlyerHelper::AdId(); }
    template <class T>
    static T GetAttributionValue(const std::string& key, T def) {
        return ::Infrastructure::Analytics::AppsFlyerHelper::GetAttributionValue<T>(key, std::move(def));
    }

    void onConversionDataSuccess(const std::string& conversionData);
    void onAppOpenAttribution(const std::string& attributionData);

    // Tests only: another platform side (null: the local one), not yet initialised.
    static void SetPlatformForTests(std::shared_ptr<IIdsPlatform> platform);

private:
    mutable std::mutex lock_;
    std::shared_ptr<IIdsPlatform> _androidIDs;
    bool _context = false;
};

}  // namespace ids
