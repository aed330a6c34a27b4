#pragma once
// Registers the events' home popups with the home screen's flow registry and fixes the order in
// which the icons' collect animations play: the top row first, then the right column, then the
// left, each from its first slot down. Each event subsystem adds its popup flow to the factory.
//
//   ActivityViewFlowHelper::RegisterPopupFlow(6, [] { return std::make_unique<WaterRaceFlow>(); });
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/base_activity_icon_view.h"

namespace Corvane::Activity {

struct ActivityFlowItem {
    std::string FlowName;
    std::function<void(std::function<void()> complete)> FlowAction;
    std::function<bool()> CanDoFlow;
    bool NeedInteract = false;
};

class IActivityPopupFlow {
public:
    virtual ~IActivityPopupFlow() = default;
    virtual std::vector<ActivityFlowItem> GetFlowItems() = 0;
};

class ActivityViewFlowHelper {
public:
    static constexpr std::int32_t TopActivityIconPlayOrderBase = 0;
    static constexpr std::int32_t RightActivityIconPlayOrderBase = 100;
    static constexpr std::int32_t LeftActivityIconPlayOrderBase = 200;

    using FlowFactory = std::function<std::unique_ptr<IActivityPopupFlow>()>;
    // The popup flow of an activity type; a second registration replaces the first.
    static void RegisterPopupFlow(std::int32_t activityType, FlowFactory factory);
    // The flow appended after those of the activity types.
    static void RegisterLastPopupFlow(FlowFactory factory);
    static void ClearPopupFlowsForTests();

    // The flows of the activity types in the enumeration's unsigned value order, then the last
    // one; each item replaces an earlier one of its name.
    void Init();
    void RegisterIconCollectAnim(std::function<void(std::function<void()>)> doShow,
                                 std::function<bool()> canShow);
    static std::int32_t GetIconCollectAnimPlayOrder(Entrance::Ui::ActivityEntranceLocation location,
                                                    std::int32_t activityEntranceIndex);
    // The activity types in the order Init visits them.
    static std::vector<std::int32_t> FlowOrder();
};

}  // namespace Corvane::Activity

namespace Corvane::Activity::Entrance::Ui {
using Corvane::Activity::ActivityViewFlowHelper;
}
