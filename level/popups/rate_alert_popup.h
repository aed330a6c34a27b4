#pragma once
// The rate prompt after chosen levels: a five-star answer leads to the store's in-app review (or
// its store page), fewer stars get a toast. It shows at most once a run and never again after a
// five-star answer. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/review.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine {
class GameObject;
}

namespace Corvane::GamePlayer::View::RateAlert {

class RateAlertHelper {
public:
    static constexpr const char* HaveFiveStarReviewKey = "HaveFiveStarReviewKey";
    static constexpr const char* RateAlertSwitchKey = "rate_alert_switch";
    static constexpr const char* RateAlertShowLevelIndexKey = "rate_alert_show_level_index";
    static constexpr const char* RateAlertInAppReviewsSwitchKey = "rate_alert_in_app_reviews_switch";
    static constexpr const char* RateAlertAndroidUrlKey = "rate_alert_android_url";

    RateAlertHelper() = delete;

    // `level` is the zero-based current level index (after a win: the levels passed).
    static bool CanShow(std::int32_t level);
    static void Show(std::int32_t level);
    static void HaveFiveStarReview(bool isReview);
    static bool GetHaveFiveStarReview();
    static void RateAlertShowLog(std::int32_t level);
    static void ResetForTests() { _isShow = false; }

private:
    static inline bool _isShow = false;
};

class RateAlertPopup : public Home::Popup::PopupBaseV2<Home::Popup::PopupNoneParam> {
public:
    static constexpr std::int32_t LowRateToastTextId = 100203;

    // One per star, the first star first; enabled one after another after a tap.
    std::vector<engine::Ref<engine::GameObject>> animatorStars;
    float interval = 0.1f;

    bool CanBeReusable() override { return false; }

    void OnClock(std::int32_t starNumber);
    void OnClose();
    std::int32_t StarNumber() const { return _starNumber; }

protected:
    void OnInit() override;

private:
    static engine::Routine StarRoutine(engine::Ref<RateAlertPopup> self, std::int32_t starNumber);
    void RunInAppReview();

    std::int32_t _starNumber = 0;
    bool _isClick = false;
    std::optional<engine::ReviewInfo> _playReviewInfo;
};

}  // namespace Corvane::GamePlayer::View::RateAlert
