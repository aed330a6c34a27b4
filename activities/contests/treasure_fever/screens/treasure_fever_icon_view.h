#pragma once
// The Zaverovo Dodoz home entrance icon: shown while the chain's loop runs, with the loop's
// countdown; a tap opens the chain popup, or says the event is closed.
#include <memory>
#include <vector>

#include "activities/contests/treasure_fever/treasure_fever_system.h"
#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Activity::Systems::TreasureFever {

class TreasureFeverIconView : public Entrance::Ui::BaseActivityIconView {
public:
    static constexpr float ClosedTipSeconds = 3;

    engine::Ref<engine::ui::Text> stateText, stateShadowText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::GameObject> tagLeft, tagRight;

    void Init() override;
    void UpdateUi() override { UpdateView(); }
    bool IconEnabled() override;
    std::vector<Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;
    void IconPressed();

private:
    void UpdateView();

    std::shared_ptr<
        ::Corvane::ServerData::Requests::ActivityRelated::Systems::TreasureFever::ITreasureFeverSystem>
        _system;
};

void RegisterTreasureFeverIconViews();

}  // namespace Corvane::Activity::Systems::TreasureFever
