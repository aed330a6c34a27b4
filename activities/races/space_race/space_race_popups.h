#pragma once
// The Space Race's start and rank popups and the home flow item "ShowSpaceRaceStatusPopup" that
// opens them: the start popup once per race while it is joinable (its button joins), the rank
// popup once the race has ended with something to settle (the held rank's reward in the reward
// popup, then the next race's start popup). Both are generated views of the race's look, which
// read the race as they open; the shopping look's rank popup adds tracks that show one after
// another and grade markers. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/races/space_race/space_race_tracks.h"
#include "engine/routine.h"
#include "home/popup_stack/home_services.h"

namespace ActivitySpaceRace {

class SpaceRaceSystem;

struct SpaceRacePopupConst {
    static constexpr const char* FlowName = "ShowSpaceRaceStatusPopup";
};

// The race's texts; the shopping look takes the second id of each pair.
struct SpaceRaceTexts {
    static std::string Title(const SpaceRaceSystem& race);
    static std::string JoinDesc(const SpaceRaceSystem& race);
    static std::string JoinButton();
    // What the icon tells after a lost level.
    static std::string LostProgress(const SpaceRaceSystem& race);
    static std::string LostProgress(bool shoppingRace);
    // By the race's state and the held rank's reward.
    static std::string Desc(SpaceRaceSystem& race);
    // "{0}" replaced by `value`.
    static std::string Format(std::string text, const std::string& value);
    // Whole seconds to the loop's end (negative once past it); 0 without a loop.
    static std::int32_t CountdownTime(SpaceRaceSystem& race);
    static std::string CountdownFinish();
    // The first rank's reward, what the box's bubble shows; empty without reward rows.
    static std::string BoxReward(SpaceRaceSystem& race);
};

// The shopping look pays its reward from a box whose art follows the race's grade.
struct ShoppingRaceBox {
    static Corvane::Home::AssetPopupData Data(std::int32_t grade, const std::string& reward);
};

// The start popups of both looks, the generated views of the package: the race's texts and the
// countdown go into the view's keys, and its actions are answered (the close reports and closes;
// the start joins, and the rank popup follows with the player at the start, to which `finishCb` is
// handed on). `finishCb` runs when the flow is over, also when the view does not open;
// `openFinishCb` once the view has opened or failed to.
class SpaceRaceArtHelper {
public:
    SpaceRaceArtHelper() = delete;
    // The start popup of the race's look.
    static engine::Routine OpenStart(bool isUserClick, std::function<void()> finishCb,
                                     std::function<void()> openFinishCb);
    static engine::Routine OpenSpaceRaceStart(bool isUserClick, std::function<void()> finishCb,
                                              std::function<void()> openFinishCb);
    static engine::Routine OpenSoppingRaceStart(bool isUserClick, std::function<void()> finishCb,
                                                std::function<void()> openFinishCb);
    // OpenStart started on the frame loop.
    static void StartStart(bool isUserClick, std::function<void()> finishCb);
    // The rank popup of the race's look.
    static engine::Routine OpenPopup(bool isUserClick, std::function<void()> finishCb,
                                     std::function<void()> openFinishCb);
    static engine::Routine OpenSpaceRacePopup(bool isUserClick, std::function<void()> finishCb,
                                              std::function<void()> openFinishCb);
    static engine::Routine OpenShoppingRacePopup(bool isUserClick, std::function<void()> finishCb,
                                                 std::function<void()> openFinishCb);
    // OpenPopup started on the frame loop.
    static void StartPopup(bool isUserClick, std::function<void()> finishCb);
    // Settles an ended race from its rank popup: a held reward shows in the reward popup, whose tap
    // pays it (the shopping look's box over the rank popup, which `closeRank` closes with the
    // claim), then the next race's start popup, to which `finishCb` is handed on; a race that
    // still runs only closes.
    static void Settle(bool shopping, std::int32_t grade, std::function<void()> closeRank,
                       std::function<void()> finishCb);
};

class SpaceRacePopupFlow final : public Corvane::Activity::IActivityPopupFlow {
public:
    std::vector<Corvane::Activity::ActivityFlowItem> GetFlowItems() override;
    static bool CanShowJoinPopup();
    static bool CanShowRankPopup();
    static bool CanShow() { return CanShowJoinPopup() || CanShowRankPopup(); }
    static void DoShow(std::function<void()> finishCb);
    // The next race's start popup when it can show; finishCb when it closes or does not open.
    static void TryAutoShowStartPopup(std::function<void()> finishCb);
};

// The popups' components and the race's flow.
void RegisterSpaceRacePopups();

}  // namespace ActivitySpaceRace
