#pragma once
// The boat race's home entrance icon (classic look): the player's rank while a race has begun,
// "Finished" or "OPEN" once it ended, the loop's countdown; a tap opens the window of the state
// (without a network only the toast).
#include <vector>

#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::WaterRace {

class WaterRaceIconView : public Entrance::Ui::BaseActivityIconView {
public:
    static constexpr float NoNetworkTipSeconds = 3;

    engine::Ref<engine::GameObject> exclamationLeft, exclamationRight, rankTextBg, finishBg, openBg;
    engine::Ref<engine::ui::Text> rankText, finishText, finishShadowText, openText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    std::vector<Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;
    void IconPressed();

private:
    void UpdateRank();
};

// The countdown goes on while a finished race waits for its claim.
class WaterRaceTimerView final : public Entrance::Ui::ActivityTimerView {
public:
    bool HasTimer() override;
};

void RegisterWaterRaceIconViews();

}  // namespace Corvane::Activity::Systems::WaterRace
