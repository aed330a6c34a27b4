/*
 * Keeps one list of tracked ads per format, plus the last clicked ad, behind a single mutex.
 * Display, click and reward calls go through Entry, which returns the newest match or makes and
 * lists a new entry, and the caller then stamps that entry with the lock released. Init has to run
 * before AddAd, because only Init makes the lists. The mutex is not recursive, so no method here
 * calls another locking method while holding it.
 */
#include "ads/events/ad_helper_ad_manager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_log.h"
#include "engine/exception_text.h"

namespace com::plovra::helper {

namespace {

// lastClickAd shares ownership of its entry, so a clicked ad stays usable after it has been
// removed or trimmed from its list.
struct Register {
    std::mutex lock;
    std::map<AdFormat, std::vector<AdHelperAdManager::Ad>> adMap;
    AdHelperAdManager::Ad lastClickAd;
};

// Allocated once and never freed, so a callback that arrives during process exit still finds a
// live mutex.
Register& R() {
    static auto* r = new Register();
    return *r;
}

// Either test is enough: equal ids, or equal info when the ids differ or are missing. An empty id
// is not compared, otherwise all entries without an id would match each other.
bool Matches(const WrapAd& ad, const std::string& id, const MaxAdInfo& info) {
    return (!id.empty() && ad.GetAdInfoId() == id) || AdHelperAdManager::isAdInfoEqual(ad.GetAdInfo(), info);
}

// Runs a parser supplied through AdHelper, so FindAd and RemoveMatchedAd call it before they take
// the lock; a parser that calls back into the register then cannot deadlock. Without a parser the
// id is empty and matching rests on the info fields.
std::string IdOf(const MaxAdInfo& info) {
    const auto parser = AdHelper::GetParseMaxAdInfoIdDelegate();
    return parser ? parser(info) : std::string();
}

// A callback whose ad has no entry, for instance because it was trimmed, still gets one here;
// `from` marks the kind of callback that made it and leaves a found entry's mark alone.
AdHelperAdManager::Ad Entry(const MaxAdInfo& info, AdFormat adFormat, std::int64_t eventTime,
                            const char* from) {
    auto ad = AdHelperAdManager::FindAd(&info, adFormat);
    if (!ad) {
        ad = std::make_shared<WrapAd>(info, adFormat, eventTime);
        ad->SetBuildFrom(from);
        AdHelperAdManager::AddAd(ad, adFormat);
    }
    return ad;
}

}  // namespace

void AdHelperAdManager::Init() {
    auto& r = R();
    std::lock_guard guard(r.lock);
    // try_emplace leaves an existing list as it is, so a second Init loses no entries.
    for (auto f : {AdFormat::interstitial, AdFormat::banner, AdFormat::mrec, AdFormat::native,
                   AdFormat::rewardedvideo, AdFormat::splash})
        r.adMap.try_emplace(f);
}

void AdHelperAdManager::AddAd(const Ad& geAd, AdFormat adFormat) {
    if (!geAd) return;
    auto& r = R();
    {
        std::lock_guard guard(r.lock);
        auto it = r.adMap.find(adFormat);
        if (it == r.adMap.end())
            throw std::logic_error("AdHelperAdManager: no list for " + ToString(adFormat));
        auto& list = it->second;
        // Compares pointers, so only the same object counts as a duplicate; two entries with equal
        // info are accepted.
        if (AdHelper::IsTestModeEnabled() && std::find(list.begin(), list.end(), geAd) != list.end())
            throw std::logic_error("logic error: same ad should not add twice");
        list.push_back(geAd);
        // Drops from the front, where the oldest are: with 101 entries, end minus 100 is the
        // second one, so just the first goes.
        if (list.size() > kNewestKept) list.erase(list.begin(), list.end() - kNewestKept);
    }
    if (AdHelperLog::CanDebugLog())
        AdHelperLog::D("AdHelperAdManager Holder ad : " + geAd->GetAdInfo().ToString());
}

AdHelperAdManager::Ad AdHelperAdManager::FindAd(const MaxAdInfo* info, AdFormat adFormat) {
    if (!info) return nullptr;
    if (AdHelperLog::CanDebugLog()) AdHelperLog::D("AdHelperAdManager FindAd ad : " + info->ToString());
    const auto id = IdOf(*info);
    auto& r = R();
    std::lock_guard guard(r.lock);
    auto it = r.adMap.find(adFormat);
    if (it == r.adMap.end()) return nullptr;
    for (auto ad = it->second.rbegin(); ad != it->second.rend(); ++ad)
        if (Matches(**ad, id, *info)) return *ad;
    return nullptr;
}

bool AdHelperAdManager::RemoveMatchedAd(const MaxAdInfo* info, AdFormat adFormat) {
    if (!info) return false;
    const auto id = IdOf(*info);
    auto& r = R();
    std::lock_guard guard(r.lock);
    auto it = r.adMap.find(adFormat);
    if (it == r.adMap.end()) return false;
    auto& list = it->second;
    for (auto ad = list.rbegin(); ad != list.rend(); ++ad) {
        if (Matches(**ad, id, *info)) {
            // A reverse iterator's base() is one past its element, so the next one's base() is the
            // element itself: at index 1 of 3, base() gives 2 and next(ad).base() gives 1. The
            // erase invalidates iterators, hence the immediate return.
            list.erase(std::next(ad).base());
            return true;
        }
    }
    return false;
}

// Logs exceptions raised during the removal, such as one from the id parser, instead of passing
// them to the caller.
void AdHelperAdManager::RemoveAd(const MaxAdInfo* info, AdFormat adFormat) {
    try {
        const bool removed = RemoveMatchedAd(info, adFormat);
        if (AdHelperLog::CanDebugLog())
            AdHelperLog::D(std::string("AdHelperAdManager remove ad ") + (removed ? "True" : "False"));
    } catch (...) {
        AdHelperLog::E("AdHelperAdManager remove ad error: " +
                       engine::ExceptionMessage(std::current_exception()));
    }
}

std::optional<MaxAdInfo> AdHelperAdManager::GetLastAdInfo(AdFormat adFormat) {
    auto& r = R();
    std::lock_guard guard(r.lock);
    auto it = r.adMap.find(adFormat);
    if (it == r.adMap.end() || it->second.empty()) return std::nullopt;
    return it->second.back()->GetAdInfo();
}

std::string AdHelperAdManager::GetAdRequestId(const MaxAdInfo* info, AdFormat adFormat) {
    auto ad = FindAd(info, adFormat);
    return ad ? ad->GetRequestId() : std::string();
}

AdHelperAdManager::Ad AdHelperAdManager::SetAdDisplayed(const MaxAdInfo& info, AdFormat adFormat,
                                                        std::int64_t eventTime) {
    auto ad = Entry(info, adFormat, eventTime, "imp");
    ad->SetDisplayed(eventTime);
    // Later callbacks are compared with the info seen at display: if revenue was 0.01 at load and
    // 0.02 here, 0.02 now counts. Clicks and rewards leave the info unchanged.
    ad->SetAdInfo(info);
    return ad;
}

AdHelperAdManager::Ad AdHelperAdManager::SetAdClicked(const MaxAdInfo& info, AdFormat adFormat,
                                                      std::int64_t eventTime) {
    auto ad = Entry(info, adFormat, eventTime, "click");
    {
        auto& r = R();
        std::lock_guard guard(r.lock);
        r.lastClickAd = ad;
    }
    ad->SetClicked(eventTime);
    return ad;
}

AdHelperAdManager::Ad AdHelperAdManager::SetAdRewarded(const MaxAdInfo& info, AdFormat adFormat,
                                                       std::int64_t eventTime) {
    auto ad = Entry(info, adFormat, eventTime, "reward");
    ad->SetRewarded(eventTime);
    return ad;
}

// Null when nothing was clicked or after RemoveClickedAd; a later click replaces an earlier one.
AdHelperAdManager::Ad AdHelperAdManager::FindClickedAd() {
    auto& r = R();
    std::lock_guard guard(r.lock);
    return r.lastClickAd;
}

void AdHelperAdManager::RemoveClickedAd() {
    auto& r = R();
    std::lock_guard guard(r.lock);
    r.lastClickAd.reset();
}

// Revenue is compared exactly, without a tolerance.
bool AdHelperAdManager::isAdInfoEqual(const MaxAdInfo& a, const MaxAdInfo& b) {
    return a.adUnitIdentifier == b.adUnitIdentifier && a.networkPlacement == b.networkPlacement &&
           a.networkName == b.networkName && a.revenue == b.revenue;
}

std::size_t AdHelperAdManager::CountForTests(AdFormat adFormat) {
    auto& r = R();
    std::lock_guard guard(r.lock);
    auto it = r.adMap.find(adFormat);
    return it == r.adMap.end() ? 0 : it->second.size();
}

// Removes the lists themselves, so Init must run again before the next AddAd.
void AdHelperAdManager::ResetForTests() {
    auto& r = R();
    std::lock_guard guard(r.lock);
    r.adMap.clear();
    r.lastClickAd.reset();
}

}  // namespace com::plovra::helper
