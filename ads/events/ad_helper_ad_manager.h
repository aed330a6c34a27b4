#pragma once
// The register of tracked ads: one list per ad format, oldest first, and the last clicked ad.
// Later callbacks of the same ad find its entry, so its records share one request id. Each list
// keeps its newest kNewestKept entries, so ads that are loaded and never closed do not pile up.
// Any thread (the trackers call it on the serial thread).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/events/ad_event_port.h"
#include "ads/events/event_param_utils.h"
#include "ads/events/wrap_ad.h"

namespace com::plovra::helper {

class AdHelperAdManager {
public:
    static constexpr std::size_t kNewestKept = 100;
    using Ad = std::shared_ptr<WrapAd>;

    static void Init();
    // Throws in test mode when the entry is already listed.
    static void AddAd(const Ad& geAd, AdFormat adFormat);
    // The newest matching entry.
    static Ad FindAd(const MaxAdInfo* info, AdFormat adFormat);
    // Removes the newest matching entry: the one a display or click of that ad updated.
    static bool RemoveMatchedAd(const MaxAdInfo* info, AdFormat adFormat);
    static void RemoveAd(const MaxAdInfo* info, AdFormat adFormat);
    static std::optional<MaxAdInfo> GetLastAdInfo(AdFormat adFormat);
    static std::string GetAdRequestId(const MaxAdInfo* info, AdFormat adFormat);
    static Ad SetAdDisplayed(const MaxAdInfo& info, AdFormat adFormat, std::int64_t eventTime);
    static Ad SetAdClicked(const MaxAdInfo& info, AdFormat adFormat, std::int64_t eventTime);
    static Ad SetAdRewarded(const MaxAdInfo& info, AdFormat adFormat, std::int64_t eventTime);
    static Ad FindClickedAd();
    static void RemoveClickedAd();
    static bool isAdInfoEqual(const MaxAdInfo& a, const MaxAdInfo& b);

    static std::size_t CountForTests(AdFormat adFormat);
    // Tests only: no lists, no clicked ad.
    static void ResetForTests();

    AdHelperAdManager() = delete;
};

}  // namespace com::plovra::helper
