#pragma once
// The flower festival's screens: the golden cup's design with one badge, counts raised to the
// next multiple of 3, no pinned own row, a result popup only under its client switch, and a list
// measured between two points of its view (lower while Expired), with its own countdown.
//
//   RegisterFlowerFestivalScreens();   // once, at start-up
//
// Main thread only.
#include <cstdint>

#include "activities/contests/golden_cup/screens/ranking_icon_view.h"
#include "activities/contests/golden_cup/screens/ranking_popup.h"
#include "activities/contests/golden_cup/screens/ranking_popup_flow.h"
#include "activities/entrance/activity_timer_view.h"
#include "engine/ref.h"

namespace Infrastructure::Layout {
class AutoLayout;
}

namespace Corvane::Activity::Systems::FlowerFestival {

using FlowerFestivalPopupParam = Contests::FlowerFestivalPopupParam;

class FlowerFestivalIconView final : public Contests::RankingIconView {
public:
    FlowerFestivalIconView() : RankingIconView(Contests::FlowerFestivalScreens()) {}
};

// The list's measure between the top and bottom points (world units): its height and the
// mask's scale, one unit taller while Expired.
struct FlowerListLayout {
    float height = 0;
    engine::Vector3 maskScale{};
    static FlowerListLayout Of(float topY, float bottomY, bool expired);
};

class FlowerFestivalPopup final : public Contests::RankingPopup<FlowerFestivalPopupParam> {
public:
    static constexpr float ExpiredBottomY = -9.5f;

    engine::Ref<Infrastructure::Layout::AutoLayout> bottomLayout;
    engine::Ref<engine::GameObject> scrollViewSize, topPointTransform, bottomPointTransform, maskTransform;

    FlowerFestivalPopup() : RankingPopup(Contests::FlowerFestivalScreens()) {}

protected:
    void AutoLayout() override;
};

// The countdown to the player's own end; while the festival can be joined, to its loop's end.
class FlowerFestivalTimerView final : public Entrance::Ui::ActivityTimerView {
public:
    void ResetTimerEndDateTime() override;
};

class FlowerFestivalPopupFlow final : public Contests::RankingPopupFlow {
public:
    FlowerFestivalPopupFlow() : RankingPopupFlow(Contests::FlowerFestivalScreens()) {}
};

// The icon, popup, list and timer components, the popup's pusher and the flow. Once.
void RegisterFlowerFestivalScreens();

}  // namespace Corvane::Activity::Systems::FlowerFestival
