/*
 * Fetches device identifiers from a replaceable platform object and turns its text answers into
 * typed results. A getter picks the platform through Ensure, calls it, and passes the raw pair to
 * ToCUID or ToID, which parse the enumeration names with the two tables. The mutex guards the
 * platform pointer and the init flag, and is released before the platform is called. Getters work
 * without Init, but a CUID can only be set before it.
 */
#include "remote_config/analytics/ids.h"

#include <stdexcept>

#include "core/platform/qx_f_app_info.h"
#include "core/platform/qx_preferences.h"
#include "engine/platform/device_info.h"

namespace ids {
namespace {

// Each table must list every name a platform may answer with: ByName compares exactly, case
// included, and throws for a name that is not found.
constexpr std::pair<const char*, CUIDType> kTypes[] = {{"GAID", CUIDType::GAID},
                                                       {"UUID", CUIDType::UUID},
                                                       {"IDFA", CUIDType::IDFA},
                                                       {"IDFV", CUIDType::IDFV},
                                                       {"NULL", CUIDType::Null}};
constexpr std::pair<const char*, IDsError> kErrors[] = {{"NOT_ERR", IDsError::NOT_ERR},
                                                        {"NOT_INIT", IDsError::NOT_INIT},
                                                        {"NOT_GOT", IDsError::NOT_GOT},
                                                        {"INIT_ERR", IDsError::INIT_ERR},
                                                        {"AF_ERR", IDsError::AF_ERR}};

template <class T, std::size_t N>
T ByName(const std::pair<const char*, T> (&names)[N], const std::string& text, const char* what) {
    for (const auto& [name, value] : names)
        if (text == name) return value;
    throw std::invalid_argument(std::string("unknown ") + what + " name: " + text);
}

// An unknown type or error name throws from here, so it reaches the caller of GetCUIDPair
// directly, and in the asynchronous form passes through the platform's code that runs the answer.
CUIDResult ToCUID(const PlatformCUID& raw) {
    return {{raw.first.first, IDsExtentions::ToCUIDType(raw.first.second)},
            IDsExtentions::ToIDsError(raw.second)};
}

IDResult ToID(const PlatformPair& raw) {
    return {raw.first, IDsExtentions::ToIDsError(raw.second)};
}

// An all-zero id and a failed lookup both become empty text, so callers have a single test for "no
// advertising id".
std::string DeviceAdvertisingId() {
    try {
        std::string id = engine::DeviceInfo::AdvertisingId();
        return QxFramework::QxFAppInfo::IsIdAllZero(id) ? std::string() : id;
    } catch (...) {
        return {};
    }
}

}  // namespace

template <>
CUIDType IDsExtentions::ToEnum<CUIDType>(const std::string& text) {
    return ByName(kTypes, text, "CUIDType");
}

template <>
IDsError IDsExtentions::ToEnum<IDsError>(const std::string& text) {
    return ByName(kErrors, text, "IDsError");
}

CUIDType IDsExtentions::ToCUIDType(const std::string& text) {
    return ToEnum<CUIDType>(text);
}

IDsError IDsExtentions::ToIDsError(const std::string& text) {
    return ToEnum<IDsError>(text);
}

void LocalIdsPlatform::setCUID(const std::string& cuid) {
    QxFramework::QxPreferences::SetString(SetCuidKey, cuid);
}

// The first source that has an id wins: the stored one, then the advertising id, then the app's
// UUID. With nothing stored and no advertising id, the answer is {{uuid, "UUID"}, "NOT_ERR"}; this
// method never answers "NOT_GOT".
PlatformCUID LocalIdsPlatform::getCUID() {
    const std::string set = QxFramework::QxPreferences::GetString(SetCuidKey);
    // A stored id is reported as "UUID" whatever kind of id was passed to setCUID.
    if (!set.empty()) return {{set, "UUID"}, "NOT_ERR"};
    const std::string gaid = DeviceAdvertisingId();
    if (!gaid.empty()) return {{gaid, "GAID"}, "NOT_ERR"};
    return {{QxFramework::QxFAppInfo::GetUUid(), "UUID"}, "NOT_ERR"};
}

PlatformPair LocalIdsPlatform::getGAID() {
    const std::string gaid = DeviceAdvertisingId();
    return gaid.empty() ? PlatformPair{{}, "NOT_GOT"} : PlatformPair{gaid, "NOT_ERR"};
}

void LocalIdsPlatform::getCUIDAsync(std::function<void(const PlatformCUID&)> onComplete) {
    if (onComplete) onComplete(getCUID());
}

void LocalIdsPlatform::getGAIDAsync(std::function<void(const PlatformPair&)> onComplete) {
    if (onComplete) onComplete(getGAID());
}

IDs& IDs::Instance() {
    return *Shared();
}

std::shared_ptr<IDs> IDs::Shared() {
    // The heap-held pointer is never deleted, so its reference keeps the object alive through exit
    // even after other holders let go.
    static auto* ids = new std::shared_ptr<IDs>(std::make_shared<IDs>());  // left alive on purpose
    return *ids;
}

void IDs::SetPlatformForTests(std::shared_ptr<IIdsPlatform> platform) {
    IDs& ids = Instance();
    std::lock_guard guard(ids.lock_);
    ids._androidIDs = platform ? std::move(platform) : std::make_shared<LocalIdsPlatform>();
    // Clearing the flag lets SetCUID take effect again until the next Init.
    ids._context = false;
}

void IDs::Init() {
    std::shared_ptr<IIdsPlatform> platform;
    {
        std::lock_guard guard(lock_);
        if (!_androidIDs) _androidIDs = std::make_shared<LocalIdsPlatform>();
        _context = true;
        // A copy of the pointer is taken under the lock and used after it, so the platform may
        // call back into this object without deadlock and stays alive if it is swapped meanwhile.
        platform = _androidIDs;
    }
    platform->init();
}

bool IDs::IsInit() const {
    std::lock_guard guard(lock_);
    return _context;
}

IDs& IDs::SetCUID(const std::string& cuid) {
    std::shared_ptr<IIdsPlatform> platform;
    {
        std::lock_guard guard(lock_);
        // After Init the call is silently ignored; it still returns the object, so chained calls
        // go on.
        if (_context) return *this;
        if (!_androidIDs) _androidIDs = std::make_shared<LocalIdsPlatform>();
        platform = _androidIDs;
    }
    platform->setCUID(cuid);
    return *this;
}

namespace {

// Makes the local platform on first use. The references are to the members themselves, so the
// check and the assignment happen under the lock, while the returned copy is used outside it.
std::shared_ptr<IIdsPlatform> Ensure(std::mutex& lock, std::shared_ptr<IIdsPlatform>& platform) {
    std::lock_guard guard(lock);
    if (!platform) platform = std::make_shared<LocalIdsPlatform>();
    return platform;
}

}  // namespace

CUIDResult IDs::GetCUIDPair() {
    return ToCUID(Ensure(lock_, _androidIDs)->getCUID());
}

IDResult IDs::GetGAIDPair() {
    return ToID(Ensure(lock_, _androidIDs)->getGAID());
}

void IDs::GetCUIDAsync(const std::shared_ptr<Callback<CUIDResult>>& callback) {
    // The captured shared pointer keeps the callback alive until the answer comes. With a null
    // callback the platform is still asked, but its answer is dropped unparsed.
    Ensure(lock_, _androidIDs)->getCUIDAsync([callback](const PlatformCUID& raw) {
        if (callback) callback->OnComplete(ToCUID(raw));
    });
}

void IDs::GetGAIDAsync(const std::shared_ptr<Callback<IDResult>>& callback) {
    Ensure(lock_, _androidIDs)->getGAIDAsync([callback](const PlatformPair& raw) {
        if (callback) callback->OnComplete(ToID(raw));
    });
}

QxFramework::CUIDResult IDs::GetCUID() {
    const CUIDResult r = GetCUIDPair();
    return {r.first.first, r.first.second, r.second};
}

QxFramework::IDResult IDs::GetGAID() {
    const IDResult r = GetGAIDPair();
    return {r.first, r.second};
}

// An empty id and an exception give the same result, empty text with AF_ERR, so callers need not
// catch anything from the helper.
IDResult IDs::GetAppsFlyerId() {
    try {
        std::string id = ::Infrastructure::Analytics::AppsFlyerHelper::AppsFlyerId();
        if (!id.empty()) return {std::move(id), IDsError::NOT_ERR};
    } catch (...) {
    }
    return {{}, IDsError::AF_ERR};
}

void IDs::onConversionDataSuccess(const std::string& conversionData) {
    ::Infrastructure::Analytics::AppsFlyerHelper::UpdateCache(conversionData);
}

void IDs::onAppOpenAttribution(const std::string& attributionData) {
    ::Infrastructure::Analytics::AppsFlyerHelper::UpdateCache(attributionData);
}

}  // namespace ids
