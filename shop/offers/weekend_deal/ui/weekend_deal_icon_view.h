#pragma once
// The weekend deal's home entrance icon: shown while the offer is there, with its discount and
// the loop's countdown; pressed, it opens the popup (or says there is no offer). Three variants
// differ only in whether they may be placed: the plain icon not with the UI type "3", the second
// never, the third always.
#include <vector>

#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Shop::Offers {

class WeekendDealIconView : public Activity::Entrance::Ui::BaseActivityIconView {
public:
    static constexpr float NoGiftTipSeconds = 3;

    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::Text> stateShadowText;
    engine::Ref<engine::ui::Text> discountLeftText;
    engine::Ref<engine::ui::Text> discountRightText;
    engine::Ref<Activity::Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::GameObject> tagLeft;
    engine::Ref<engine::GameObject> tagRight;

    void Init() override;
    void UpdateUi() override;
    std::vector<Activity::Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;
    bool IconEnabled() override;
    bool IconEnabledAb() override;
    void IconPressed();
};

class WeekendDealIconViewV2 final : public WeekendDealIconView {
public:
    bool IconEnabledAb() override { return false; }
};

class WeekendDealIconViewV3 final : public WeekendDealIconView {
public:
    bool IconEnabledAb() override { return true; }
};

// The three icons' components, for view assets. Once, at start-up.
void RegisterWeekendDealIconViews();

}  // namespace Corvane::Shop::Offers
